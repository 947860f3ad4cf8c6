/*
 * Deletes the directories of ring generations below the current one, newest first, once an audit
 * finds no upload in them that still has to be kept. The task is a state machine: start lists the
 * workspace directory, and from then on each handler returns either the completion or the next
 * state with one storage command, whose response comes back through update. For each candidate the
 * audit looks at workspace uploads first, then at asset uploads, then removes the directory. A
 * generation whose audit meets a read or list error, or an upload it cannot account for, is left
 * in place and the next one is tried. A failed removal or an event that does not fit the current
 * step ends the whole task as failed.
 */
#include "app/core/workspace_sync/conductor/scheduler/tasks/cleanup_local_ring_generation/cleanup_local_ring_generation_task.hpp"

#include <algorithm>
#include <array>
#include <utility>

#include "app/core/effects/storage/command.hpp"
#include "app/core/effects/storage/files/upload.hpp"
#include "app/core/shared/logging/panic.hpp"
#include "lib/log/log.hpp"
#include "lib/result/result.hpp"

namespace orvella::workspace_sync::conductor::scheduler::tasks::cleanup_local_ring_generation {

namespace {

constexpr auto ring_cleanup_log_target =
    "workspace_sync::conductor::scheduler::tasks::cleanup_local_ring_generation";

using Event = CleanupLocalRingGenerationTaskEvent;
using State = CleanupLocalRingGenerationTaskState;
using RingCleanupFailure = completion::TaskFailure;
using effects::document::WorkspaceUploadMetadata;
using effects::document::WorkspaceUploadPhase;
using effects::storage::path::StorageDirectoryPath;
using effects::storage::path::StorageFilePath;
using effects::storage::path::StoragePath;
using effects::storage::response::StorageDeleteResponse;
using effects::storage::response::StorageListResponse;
using effects::storage::response::StorageReadResponse;

// Null means the listing failed. The pointer borrows from the response, so the response has to
// outlive it; the handlers own theirs by value until they return.
const std::vector<StoragePath>* listed_entries(const StorageListResponse& response) {
    const auto* listed = orvella::get_if<StorageListResponse::Listed>(&response.value);
    return listed != nullptr ? &listed->entries : nullptr;
}

// Relies on the response holding ListError, so call it after listed_entries has returned null.
const std::string& list_error(const StorageListResponse& response) {
    return orvella::get<StorageListResponse::ListError>(response.value).message;
}

// Only file entries count, and the name has to match whole: a directory called "pending.upload" is
// not taken for an upload.
bool has_file(const std::vector<StoragePath>& entries, std::string_view file_name) {
    return std::ranges::any_of(entries, [&](const StoragePath& entry) {
        const auto* file = orvella::get_if<StorageFilePath>(&entry.value);
        return file != nullptr && effects::storage::path::name(file->value) == file_name;
    });
}

// The directory counterpart of has_file: a plain file called "assets" does not send the audit into
// asset directories.
bool has_directory(const std::vector<StoragePath>& entries, std::string_view directory_name) {
    return std::ranges::any_of(entries, [&](const StoragePath& entry) {
        const auto* directory = orvella::get_if<StorageDirectoryPath>(&entry.value);
        return directory != nullptr &&
               effects::storage::path::name(directory->value) == directory_name;
    });
}

// The upload metadata a read found: none when the file is missing, the reason when it cannot
// be read or parsed.
Result<std::optional<WorkspaceUploadMetadata>, std::string> upload_metadata_from_read(
    StorageReadResponse response, WorkspaceUploadFile file) {
    using Found = std::optional<WorkspaceUploadMetadata>;
    // The two kinds of file hold the same metadata at different depths: a record nests it in its
    // upload, a metadata file has it at the top. Both branches reduce their read to the same three
    // answers.
    if (file == WorkspaceUploadFile::Record) {
        using Read = effects::storage::response::FileReadResult<
            effects::storage::files::upload::WorkspaceUploadRecord>;
        auto read = Read::from_read(std::move(response));
        if (auto* found = orvella::get_if<Read::Found>(&read.value)) {
            return Found(std::move(found->record.upload.metadata));
        }
        if (auto* failed = orvella::get_if<Read::Failed>(&read.value)) {
            return Unexpected{std::move(failed->message)};
        }
        // Neither found nor failed is a success without a value, so a caller can tell a file that
        // is gone from one that cannot be read.
        return Found();
    }
    using Read = effects::storage::response::FileReadResult<
        effects::storage::files::upload::WorkspaceUploadMetadataFile>;
    auto read = Read::from_read(std::move(response));
    if (auto* found = orvella::get_if<Read::Found>(&read.value)) {
        return Found(std::move(found->record.metadata));
    }
    if (auto* failed = orvella::get_if<Read::Failed>(&read.value)) {
        return Unexpected{std::move(failed->message)};
    }
    return Found();
}

// The opening bracket is the one character the text starts with, so a size above 1 means a
// generation was already written: 2 and 3 give "[2, 3]", and an empty list gives "[]".
std::string candidates_text(const std::vector<RingGeneration>& candidates) {
    std::string text = "[";
    for (const auto& generation : candidates) {
        text += (text.size() > 1 ? ", " : "") + std::to_string(generation.value());
    }
    return text + "]";
}

std::string phase_text(WorkspaceUploadPhase phase) {
    return std::string(effects::document::to_string(phase));
}

}  // namespace

// The names are looked up by the variant's index, so they have to stay in the order of the event's
// alternatives. A ninth alternative without a name would make at() throw. The storage response
// itself is replaced by a fixed marker and does not reach the text.
std::string to_string(const CleanupLocalRingGenerationTaskEvent& event) {
    static constexpr std::array<std::string_view, 8> names{
        "WorkspaceDirectoryListed",           "RingGenerationDirectoryListed",
        "ObsoleteWorkspaceUploadRead",        "CurrentPendingWorkspaceUploadRead",
        "CurrentInflightWorkspaceUploadRead", "RingGenerationAssetsDirectoryListed",
        "RingGenerationAssetDirectoryListed", "RingGenerationRemoved"};
    return std::string(names.at(event.value.index())) + "([REDACTED])";
}

// The audited generation is named only while auditing or removing; in the two earlier stages no
// candidate has been picked yet, so the text leaves the number out.
std::string to_string(const CleanupLocalRingGenerationTaskState& task) {
    const auto audited = std::to_string(task.audited_.value());
    switch (task.stage_) {
        case State::Stage::Targeted:
            return "cleaning local ring generations (targeted)";
        case State::Stage::Discovering:
            return "cleaning local ring generations (discovering obsolete generations)";
        case State::Stage::Auditing:
            return "cleaning local ring generations (auditing obsolete generation v" + audited +
                   ")";
        case State::Stage::Removing:
            break;
    }
    return "cleaning local ring generations (removing audited obsolete generation v" + audited +
           ")";
}

// Finer than to_string: while auditing it also names the step, as in "auditing obsolete generation
// v3 (checking asset directory)".
std::string task_status(const CleanupLocalRingGenerationTaskState& task) {
    const auto audited = std::to_string(task.audited_.value());
    switch (task.stage_) {
        case State::Stage::Targeted:
            return "targeted";
        case State::Stage::Discovering:
            return "discovering obsolete generations";
        case State::Stage::Removing:
            return "removing audited obsolete generation v" + audited;
        case State::Stage::Auditing:
            // The audit step has meaning only in this stage, so it gets its own switch below.
            break;
    }
    std::string phase;
    switch (task.audit_) {
        case ObsoleteGenerationAuditPhase::CheckingWorkspaceUploadFiles:
            phase = "checking workspace upload files";
            break;
        case ObsoleteGenerationAuditPhase::CheckingObsoleteUploadMetadata:
            // This step alone reads upload_phase_, which is set just before the step is entered.
            phase = "checking obsolete " + phase_text(task.upload_phase_) +
                    " workspace upload metadata";
            break;
        case ObsoleteGenerationAuditPhase::CheckingCurrentPendingUploadMetadata:
            phase = "checking current pending workspace upload metadata";
            break;
        case ObsoleteGenerationAuditPhase::CheckingCurrentInflightUploadMetadata:
            phase = "checking current inflight workspace upload metadata";
            break;
        case ObsoleteGenerationAuditPhase::CheckingAssetDirectory:
            phase = "checking asset directory";
            break;
        case ObsoleteGenerationAuditPhase::CheckingAssetUploadFiles:
            phase = "checking asset upload files";
            break;
    }
    return "auditing obsolete generation v" + audited + " (" + phase + ")";
}

// A task can be started once: this moves it out of Targeted and no handler moves it back, so a
// second start panics instead of issuing another listing.
State::Started State::start(State task, const WorkspaceDirectoryPath& directory) {
    if (task.stage_ != Stage::Targeted) {
        shared::panic("cannot start cleanup local ring generation from " + to_string(task));
    }
    ORVELLA_LOG_INFO(ring_cleanup_log_target, "cleaning local ring generations",
                     {{"current_ring_generation", task.current_.value()}});
    auto command = effects::storage::command::list_dir<Event>(
        directory.path(), [](StorageListResponse listed) {
            return Event{Event::WorkspaceDirectoryListed{std::move(listed)}};
        });
    // The stage has to change before the state is handed back, because update accepts the
    // listing's answer only in Discovering.
    task.stage_ = Stage::Discovering;
    return Started{std::move(task), std::move(command)};
}

// An event is taken only if it belongs to the current stage and, while auditing, to the current
// step. Each step has one command outstanding, so anything else cannot be its answer: a generation
// listing that arrives during CheckingAssetDirectory, for example, ends the task as an impossible
// result.
State::Outcome State::update(State task, Event event, const WorkspaceDirectoryPath& directory) {
    using Audit = ObsoleteGenerationAuditPhase;
    const auto stage = task.stage_;
    const auto audit = task.audit_;
    if (stage == Stage::Discovering) {
        if (auto* listed = orvella::get_if<Event::WorkspaceDirectoryListed>(&event.value)) {
            return handle_workspace_directory_listed(std::move(task), std::move(listed->response),
                                                     directory);
        }
    } else if (stage == Stage::Removing) {
        if (auto* removed = orvella::get_if<Event::RingGenerationRemoved>(&event.value)) {
            return handle_ring_generation_removed(std::move(task), std::move(removed->response),
                                                  directory);
        }
    } else if (stage == Stage::Auditing) {
        if (auto* listed = orvella::get_if<Event::RingGenerationDirectoryListed>(&event.value);
            listed != nullptr && audit == Audit::CheckingWorkspaceUploadFiles) {
            return handle_ring_generation_directory_listed(std::move(task),
                                                           std::move(listed->response), directory);
        }
        if (auto* read = orvella::get_if<Event::ObsoleteWorkspaceUploadRead>(&event.value);
            read != nullptr && audit == Audit::CheckingObsoleteUploadMetadata) {
            return handle_obsolete_workspace_upload_read(std::move(task), std::move(read->response),
                                                         directory);
        }
        // The current generation's pending and inflight reads share one handler; the phase passed
        // along says which of the two files was read.
        if (auto* read = orvella::get_if<Event::CurrentPendingWorkspaceUploadRead>(&event.value);
            read != nullptr && audit == Audit::CheckingCurrentPendingUploadMetadata) {
            return handle_current_workspace_upload_read(std::move(task), std::move(read->response),
                                                        WorkspaceUploadPhase::Pending, directory);
        }
        if (auto* read = orvella::get_if<Event::CurrentInflightWorkspaceUploadRead>(&event.value);
            read != nullptr && audit == Audit::CheckingCurrentInflightUploadMetadata) {
            return handle_current_workspace_upload_read(std::move(task), std::move(read->response),
                                                        WorkspaceUploadPhase::Inflight, directory);
        }
        if (auto* listed =
                orvella::get_if<Event::RingGenerationAssetsDirectoryListed>(&event.value);
            listed != nullptr && audit == Audit::CheckingAssetDirectory) {
            return handle_assets_directory_listed(std::move(task), std::move(listed->response),
                                                  directory);
        }
        if (auto* listed = orvella::get_if<Event::RingGenerationAssetDirectoryListed>(&event.value);
            listed != nullptr && audit == Audit::CheckingAssetUploadFiles) {
            return handle_asset_directory_listed(std::move(task), std::move(listed->response),
                                                 directory);
        }
    }
    // Task and event are moved from only in branches that return, so both are still intact here
    // for the log.
    return impossible(task, event);
}

// The payload is the current generation, whatever happened to the candidates. Completed therefore
// means that every candidate was dealt with, by removal or by skipping, and not that all older
// directories are gone.
State::Outcome State::finished(RingGeneration current) {
    return Outcome::completing(
        Completion::completed(CleanupLocalRingGenerationTaskPayload{current}));
}

State::Outcome State::handle_workspace_directory_listed(State task, StorageListResponse response,
                                                        const WorkspaceDirectoryPath& directory) {
    const auto* entries = listed_entries(response);
    // Without a listing there are no candidates, so the task completes instead of failing.
    if (entries == nullptr) {
        ORVELLA_LOG_WARN(ring_cleanup_log_target, "workspace dir list error; nothing to clean",
                         {{"error", list_error(response)}});
        return finished(task.current_);
    }
    auto candidates =
        effects::storage::files::layout::ring_generations_below(*entries, task.current_);
    // Sorting puts duplicates side by side, which std::unique needs, and also sets the audit
    // order, since candidates are taken from the back: 2, 5, 2 becomes 2, 5, and generation 5 is
    // audited first. A duplicate left in would send the audit back to a generation it may already
    // have removed.
    std::ranges::sort(candidates);
    candidates.erase(std::unique(candidates.begin(), candidates.end()), candidates.end());
    if (candidates.empty()) {
        return finished(task.current_);
    }
    ORVELLA_LOG_INFO(ring_cleanup_log_target, "auditing obsolete ring generations for cleanup",
                     {{"current_ring_generation", task.current_.value()},
                      {"candidates", candidates_text(candidates)}});
    task.remaining_ = std::move(candidates);
    return audit_next_obsolete_generation(std::move(task), directory);
}

// Every skipped audit and every successful removal comes through here. Each call takes one
// candidate off the list, so the task ends after the last one.
State::Outcome State::audit_next_obsolete_generation(State task,
                                                     const WorkspaceDirectoryPath& directory) {
    if (task.remaining_.empty()) {
        return finished(task.current_);
    }
    task.audited_ = task.remaining_.back();
    task.remaining_.pop_back();
    task.stage_ = Stage::Auditing;
    task.audit_ = ObsoleteGenerationAuditPhase::CheckingWorkspaceUploadFiles;
    // What was found in the previous generation must not carry over. An audit that stops at an
    // asset with an upload, for example, leaves the ids it had not listed yet in asset_ids_.
    task.has_assets_ = false;
    task.obsolete_upload_.reset();
    task.asset_ids_.clear();
    // The command is built before the task is moved into the outcome, because its path comes from
    // audited_.
    auto command = effects::storage::command::list_dir<Event>(
        directory.ring_generation_child(task.audited_).path(), [](StorageListResponse listed) {
            return Event{Event::RingGenerationDirectoryListed{std::move(listed)}};
        });
    return Outcome::Continuing{std::move(task), std::move(command)};
}

// Sorts the generation into one of three cases: uploads in both phases keep it, none sends it on
// to the asset check, and exactly one is read so that it can be compared with the current
// generation's uploads.
State::Outcome State::handle_ring_generation_directory_listed(
    State task, StorageListResponse response, const WorkspaceDirectoryPath& directory) {
    const auto target = task.audited_.value();
    const auto* entries = listed_entries(response);
    if (entries == nullptr) {
        ORVELLA_LOG_WARN(ring_cleanup_log_target,
                         "obsolete generation workspace upload audit list error; skipping cleanup",
                         {{"target", target}, {"error", list_error(response)}});
        return audit_next_obsolete_generation(std::move(task), directory);
    }
    // Remembered in the state because the upload check can take up to three more reads before the
    // assets have their turn, and this listing is gone by then.
    task.has_assets_ = has_directory(*entries, "assets");
    // The upload drain keeps a generation's upload in "pending.upload" or "inflight.upload";
    // a bare metadata file names one too. Either kind of file is an upload to account for.
    const bool pending_record = has_file(*entries, "pending.upload");
    const bool inflight_record = has_file(*entries, "inflight.upload");
    const bool pending = pending_record || has_file(*entries, "pending.toml");
    const bool inflight = inflight_record || has_file(*entries, "inflight.toml");
    // The audit can hold and compare one obsolete upload, so a generation with both phases is
    // kept. The kinds of file mix here: "pending.upload" next to "inflight.toml" counts as both.
    if (pending && inflight) {
        ORVELLA_LOG_INFO(ring_cleanup_log_target,
                         "obsolete generation has ambiguous workspace uploads; skipping cleanup",
                         {{"target", target}});
        return audit_next_obsolete_generation(std::move(task), directory);
    }
    if (!pending && !inflight) {
        return audit_generation_assets_or_remove(std::move(task), directory);
    }
    task.upload_phase_ = pending ? WorkspaceUploadPhase::Pending : WorkspaceUploadPhase::Inflight;
    // The record wins when both files of the phase exist: with "pending.upload" and "pending.toml"
    // present, "pending.upload" is read. The choice is kept in upload_file_, because the answer
    // has to be parsed as the same kind of file.
    const bool record = pending ? pending_record : inflight_record;
    task.upload_file_ = record ? WorkspaceUploadFile::Record : WorkspaceUploadFile::Metadata;
    const auto generation = task.audited_;
    const StorageFilePath path =
        record ? (pending ? StorageFilePath(directory.pending_upload(generation))
                          : StorageFilePath(directory.inflight_upload(generation)))
               : (pending ? directory.pending_metadata(generation)
                          : directory.inflight_metadata(generation));
    // Step and event go together: update accepts ObsoleteWorkspaceUploadRead only while this step
    // is set.
    task.audit_ = ObsoleteGenerationAuditPhase::CheckingObsoleteUploadMetadata;
    auto command = effects::storage::command::read<Event>(path, [](StorageReadResponse read) {
        return Event{Event::ObsoleteWorkspaceUploadRead{std::move(read)}};
    });
    return Outcome::Continuing{std::move(task), std::move(command)};
}

// Goes on only with metadata that is readable, still there and in agreement with where it was
// found; in every other case the generation is kept.
State::Outcome State::handle_obsolete_workspace_upload_read(
    State task, StorageReadResponse response, const WorkspaceDirectoryPath& directory) {
    const auto target = task.audited_.value();
    const auto layer = phase_text(task.upload_phase_);
    auto read = upload_metadata_from_read(std::move(response), task.upload_file_);
    if (!read) {
        ORVELLA_LOG_WARN(
            ring_cleanup_log_target,
            "obsolete generation workspace upload metadata read failed; skipping cleanup",
            {{"target", target}, {"layer", layer}, {"error", read.error()}});
        return audit_next_obsolete_generation(std::move(task), directory);
    }
    // The file was in the listing one step earlier, so the directory has changed during the audit.
    // The generation is kept rather than judged on an outdated listing.
    if (!read.value()) {
        ORVELLA_LOG_INFO(ring_cleanup_log_target,
                         "obsolete generation workspace upload disappeared; skipping cleanup",
                         {{"target", target}, {"layer", layer}});
        return audit_next_obsolete_generation(std::move(task), directory);
    }
    auto metadata = std::move(*read.value());
    // The metadata has to agree with its place. A file under generation 3 whose basis names
    // generation 4, or a pending file that says inflight, does not describe the upload expected
    // here.
    if (metadata.basis.ring_generation != task.audited_ || metadata.phase != task.upload_phase_) {
        ORVELLA_LOG_WARN(ring_cleanup_log_target,
                         "obsolete generation workspace upload metadata mismatch; skipping cleanup",
                         {{"target", target},
                          {"upload_ring_generation", metadata.basis.ring_generation.value()},
                          {"upload_phase", phase_text(metadata.phase)},
                          {"expected_phase", layer}});
        return audit_next_obsolete_generation(std::move(task), directory);
    }
    // Has to be set before the current uploads are read, since their handler dereferences it
    // without a check.
    task.obsolete_upload_ = std::move(metadata);
    return read_current_upload(std::move(task), WorkspaceUploadPhase::Pending, directory);
}

// The current generation's uploads are the records the upload drain keeps.
State::Outcome State::read_current_upload(State task, WorkspaceUploadPhase phase,
                                          const WorkspaceDirectoryPath& directory) {
    const bool pending = phase == WorkspaceUploadPhase::Pending;
    // Step, path and event all follow from the one phase. If they disagreed, update would reject
    // the answer as impossible.
    task.audit_ = pending ? ObsoleteGenerationAuditPhase::CheckingCurrentPendingUploadMetadata
                          : ObsoleteGenerationAuditPhase::CheckingCurrentInflightUploadMetadata;
    const StorageFilePath path = pending
                                     ? StorageFilePath(directory.pending_upload(task.current_))
                                     : StorageFilePath(directory.inflight_upload(task.current_));
    // The flag is captured by value because the callback runs after this call has returned.
    auto command =
        effects::storage::command::read<Event>(path, [pending](StorageReadResponse read) {
            return pending ? Event{Event::CurrentPendingWorkspaceUploadRead{std::move(read)}}
                           : Event{Event::CurrentInflightWorkspaceUploadRead{std::move(read)}};
        });
    return Outcome::Continuing{std::move(task), std::move(command)};
}

// Looks for a successor of the obsolete upload in the current generation, pending file first, then
// inflight. A match clears the workspace upload and moves on to the assets; if neither file
// matches, the obsolete upload may still be needed and the generation is kept.
State::Outcome State::handle_current_workspace_upload_read(
    State task, StorageReadResponse response, WorkspaceUploadPhase phase,
    const WorkspaceDirectoryPath& directory) {
    const auto target = task.audited_.value();
    // Borrowed from the task, so each use has to come before the task is moved into the next step.
    const auto& obsolete = *task.obsolete_upload_;
    // current_workspace_upload_matches: only the phase, the basis ring and the heads count.
    auto read = upload_metadata_from_read(std::move(response), WorkspaceUploadFile::Record);
    // A read that failed or found no file counts as no match, not as an error. With current
    // generation 5 and an obsolete upload from 3, the file has to state the phase it was read for,
    // be based on ring 5 and have heads equal to the obsolete upload's; equal heads on another
    // ring do not count.
    const bool matches = read && read.value() && read.value()->phase == phase &&
                         read.value()->basis.ring_generation == task.current_ &&
                         read.value()->heads == obsolete.heads;
    if (matches) {
        ORVELLA_LOG_INFO(ring_cleanup_log_target,
                         "obsolete generation workspace upload has current-ring successor",
                         {{"target", target},
                          {"current_ring_generation", task.current_.value()},
                          {"obsolete_phase", phase_text(obsolete.phase)}});
        return audit_generation_assets_or_remove(std::move(task), directory);
    }
    // Inflight is tried after pending and has nothing after it, so at most two reads are made for
    // each obsolete upload.
    if (phase == WorkspaceUploadPhase::Pending) {
        return read_current_upload(std::move(task), WorkspaceUploadPhase::Inflight, directory);
    }
    ORVELLA_LOG_INFO(ring_cleanup_log_target,
                     "obsolete generation has live or unmatched workspace upload; skipping cleanup",
                     {{"target", target}, {"obsolete_phase", phase_text(obsolete.phase)}});
    return audit_next_obsolete_generation(std::move(task), directory);
}

// Entered once the workspace upload is out of the way: there was none, or the current generation
// has its successor. Without an assets directory nothing is left to check.
State::Outcome State::audit_generation_assets_or_remove(State task,
                                                        const WorkspaceDirectoryPath& directory) {
    if (!task.has_assets_) {
        return remove_generation(std::move(task), directory);
    }
    task.audit_ = ObsoleteGenerationAuditPhase::CheckingAssetDirectory;
    auto command = effects::storage::command::list_dir<Event>(
        directory.assets(task.audited_).path(), [](StorageListResponse listed) {
            return Event{Event::RingGenerationAssetsDirectoryListed{std::move(listed)}};
        });
    return Outcome::Continuing{std::move(task), std::move(command)};
}

State::Outcome State::handle_assets_directory_listed(State task, StorageListResponse response,
                                                     const WorkspaceDirectoryPath& directory) {
    const auto* entries = listed_entries(response);
    if (entries == nullptr) {
        ORVELLA_LOG_WARN(ring_cleanup_log_target,
                         "obsolete generation assets directory audit list error; skipping cleanup",
                         {{"target", task.audited_.value()}, {"error", list_error(response)}});
        return audit_next_obsolete_generation(std::move(task), directory);
    }
    // The id's text is kept beside it so that sorting and dropping duplicates work on the text and
    // ask no ordering of the id type.
    std::vector<std::pair<std::string, api::id::WorkspaceAssetDocumentId>> ids;
    for (const auto& entry : *entries) {
        const auto* asset_directory = orvella::get_if<StorageDirectoryPath>(&entry.value);
        // Plain files, and directories whose name does not parse as an asset id, are passed over:
        // they are not audited and do not hold back the removal.
        if (asset_directory == nullptr) {
            continue;
        }
        const auto name = effects::storage::path::name(asset_directory->value);
        if (auto id = api::id::WorkspaceAssetDocumentId::from_str(name)) {
            ids.emplace_back(api::id::to_string(*id), *id);
        }
    }
    std::ranges::sort(ids, {}, &std::pair<std::string, api::id::WorkspaceAssetDocumentId>::first);
    ids.erase(
        std::unique(ids.begin(), ids.end(),
                    [](const auto& left, const auto& right) { return left.first == right.first; }),
        ids.end());
    // list_next_asset_directory needs at least one id, so an assets directory without any goes
    // straight to removal.
    if (ids.empty()) {
        return remove_generation(std::move(task), directory);
    }
    task.asset_ids_.clear();
    for (auto& [text, id] : ids) {
        task.asset_ids_.push_back(std::move(id));
    }
    return list_next_asset_directory(std::move(task), directory);
}

// Needs a non-empty asset_ids_, since back() on an empty vector is undefined; both callers check
// first. Ids are taken from the back, so in reverse order of their text.
State::Outcome State::list_next_asset_directory(State task,
                                                const WorkspaceDirectoryPath& directory) {
    // Copied out, because pop_back destroys the element that the path is built from below.
    const auto id = task.asset_ids_.back();
    task.asset_ids_.pop_back();
    task.audit_ = ObsoleteGenerationAuditPhase::CheckingAssetUploadFiles;
    auto command = effects::storage::command::list_dir<Event>(
        directory.asset_document(task.audited_, id).path(), [](StorageListResponse listed) {
            return Event{Event::RingGenerationAssetDirectoryListed{std::move(listed)}};
        });
    return Outcome::Continuing{std::move(task), std::move(command)};
}

// One asset with an upload keeps the whole generation, and the remaining assets are not listed.
// Unlike a workspace upload, an asset upload is not compared with the current generation: its file
// being there is enough.
State::Outcome State::handle_asset_directory_listed(State task, StorageListResponse response,
                                                    const WorkspaceDirectoryPath& directory) {
    const auto target = task.audited_.value();
    const auto* entries = listed_entries(response);
    if (entries == nullptr) {
        ORVELLA_LOG_WARN(ring_cleanup_log_target,
                         "obsolete generation asset upload audit list error; skipping cleanup",
                         {{"target", target}, {"error", list_error(response)}});
        return audit_next_obsolete_generation(std::move(task), directory);
    }
    if (has_file(*entries, "pending.upload") || has_file(*entries, "inflight.upload")) {
        ORVELLA_LOG_INFO(
            ring_cleanup_log_target,
            "obsolete generation has asset pending or inflight upload; skipping cleanup",
            {{"target", target}});
        return audit_next_obsolete_generation(std::move(task), directory);
    }
    // Removal has to wait for the last asset: with three ids, the first two clean listings each
    // lead to another listing and the third leads to the removal.
    if (!task.asset_ids_.empty()) {
        return list_next_asset_directory(std::move(task), directory);
    }
    return remove_generation(std::move(task), directory);
}

// Takes away the generation's whole directory, including entries the audit passed over, so it may
// be called only at the end of an audit that found nothing to keep.
State::Outcome State::remove_generation(State task, const WorkspaceDirectoryPath& directory) {
    task.stage_ = Stage::Removing;
    auto command = effects::storage::command::remove_dir<Event>(
        directory.ring_generation_child(task.audited_).path(), [](StorageDeleteResponse removed) {
            return Event{Event::RingGenerationRemoved{std::move(removed)}};
        });
    return Outcome::Continuing{std::move(task), std::move(command)};
}

State::Outcome State::handle_ring_generation_removed(State task, StorageDeleteResponse response,
                                                     const WorkspaceDirectoryPath& directory) {
    const auto target = task.audited_.value();
    // Stricter than the audit, where an error skips one generation: a failed delete fails the
    // task, and the candidates still waiting are not looked at.
    if (const auto* error = orvella::get_if<StorageDeleteResponse::DeleteError>(&response.value)) {
        ORVELLA_LOG_WARN(ring_cleanup_log_target,
                         "failed to remove audited obsolete ring generation; failing cleanup",
                         {{"target", target}, {"error", error->message}});
        return Outcome::completing(
            Completion::failed(RingCleanupFailure{RingCleanupFailure::Storage{
                SyncStorageOperation::DeleteRingGeneration, error->message}}));
    }
    ORVELLA_LOG_INFO(ring_cleanup_log_target, "removed audited obsolete ring generation",
                     {{"target", target}});
    return audit_next_obsolete_generation(std::move(task), directory);
}

// Names the kind of result by the event that arrived, not by the step that was waiting: a removal
// is reported as StorageDelete, and every listing or read as StorageMetadataRead. The log gives
// the task and that kind, but not the event's content.
State::Outcome State::impossible(const State& task, const Event& event) {
    const auto result = orvella::holds_alternative<Event::RingGenerationRemoved>(event.value)
                            ? SyncTaskResultKind::StorageDelete
                            : SyncTaskResultKind::StorageMetadataRead;
    ORVELLA_LOG_WARN(ring_cleanup_log_target,
                     "sync task failed on impossible local ring generation cleanup result",
                     {{"task", to_string(task)},
                      {"result", std::string(to_string(result))},
                      {"reason", "unexpected cleanup local ring generation task event"}});
    return Outcome::completing(
        Completion::failed(RingCleanupFailure{RingCleanupFailure::ImpossibleResult{result}}));
}

}  // namespace orvella::workspace_sync::conductor::scheduler::tasks::cleanup_local_ring_generation
