/*
 * Brings a device up to the server's workspace versions: pulls them page by page, has them applied
 * together, then writes the result to disk. It is a state machine whose handlers take the download
 * by value and return it with the next command, or complete it with materials or a failure.
 * update() receives the answers and timers and turns away what does not fit the phase. Later steps
 * dereference manifest_, record_ and applied_, which on_page() and on_applied() fill, so the order
 * of phases matters. Passing faults are waited out on a timer or end the download, as
 * waits_out_passing_faults says.
 */
#include "app/core/workspace_sync/workspace_versions_download/workspace_versions_download.hpp"

#include <algorithm>
#include <limits>
#include <memory>
#include <utility>

#include "app/core/effects/document/command.hpp"
#include "app/core/effects/http/workspace_requests.hpp"
#include "app/core/effects/storage/command.hpp"
#include "app/core/effects/storage/files/upload.hpp"
#include "app/core/effects/time/command.hpp"
#include "app/core/state_machine/route.hpp"
#include "app/core/workspace_sync/refused_write_retry.hpp"
#include "app/core/workspace_sync/server_answer/server_answer.hpp"
#include "app/core/workspace_sync/workspace_versions_download/rewritten_asset_bindings.hpp"
#include "lib/log/log.hpp"
#include "lib/parallel/release.hpp"
#include "lib/variant/overloaded.hpp"

namespace orvella::workspace_sync::workspace_versions_download {

namespace {

constexpr auto download_log_target = "workspace_sync::workspace_versions_download";

// The changes kept out that the accepted record names, at most.
constexpr std::size_t kept_out_limit = 1000;

using Event = WorkspaceVersionsDownloadEvent;
using api::workspace::versions::UnparsableWorkspaceVersion;
using api::workspace::versions::WorkspaceVersionKind;
using Failure = WorkspaceVersionsDownloadFailure;
using effects::storage::response::StorageWriteResponse;

std::string version_text(RingGeneration generation) {
    return "v" + std::to_string(generation.value());
}

// Null when the write succeeded. The pointer reaches into the response, so it must not outlive it;
// the handlers keep the response as their own parameter until refused() returns.
const StorageWriteResponse::WriteError* write_error(const StorageWriteResponse& response) {
    return orvella::get_if<StorageWriteResponse::WriteError>(&response.value);
}

Failure persist_failure(PersistKind kind, const StorageWriteResponse::WriteError& error) {
    return {Failure::PersistWrite{kind, error.message, error.kind}};
}

// PendingUpload leaves the switch for the final return, which gives the function a value on every
// path without a default case that would hide a newly added kind from compiler warnings.
std::string_view persist_kind_text(PersistKind kind) {
    switch (kind) {
        case PersistKind::RingFile:
            return "ring file";
        case PersistKind::AcceptedWorkspace:
            return "accepted workspace";
        case PersistKind::PendingUpload:
            break;
    }
    return "pending upload";
}

// The cursor of the page's last version, parsed or not; none on an empty page.
std::optional<api::workspace::versions::Cursor> last_listed(
    const api::workspace::versions::GetWorkspaceVersionsResponse& listing) {
    std::optional<api::workspace::versions::Cursor> last;
    if (!listing.versions.empty()) {
        last = listing.versions.back().cursor;
    }
    // Relies on each list being in ascending cursor order, so that its back is its newest. With
    // parsed versions ending at 12 and unparsable ones at 15 the result is 15; ending at 15 and
    // 12, the first choice stands.
    if (!listing.unparsable.empty() && (!last || *last < listing.unparsable.back().cursor)) {
        last = listing.unparsable.back().cursor;
    }
    return last;
}

}  // namespace

// The texts are looked up by the variant's index, so their order must follow the order of the
// event's alternatives. update() tests the same indexes, so inserting an alternative in the middle
// means changing both places. The payload is left out of the text, and at() throws for an index
// past the table.
std::string to_string(const WorkspaceVersionsDownloadEvent& event) {
    static constexpr std::array<std::string_view, 8> texts{
        "versions pulled: PullingEvent([REDACTED])",
        "versions applied: ApplyingEvent([REDACTED])",
        "ring file written: RingFile([REDACTED])",
        "accepted workspace written: AcceptedWorkspace([REDACTED])",
        "pending upload stored: Stored([REDACTED])",
        "carried inflight upload removed: Removed([REDACTED])",
        "pull retry timer fired",
        "write retry timer fired"};
    return std::string(texts.at(event.value.index()));
}

// The last branch takes whatever the earlier ones do not, which is the refused write with its kind
// and error. A new failure case would fall into it too, and would compile only if it had members
// with those names.
std::string to_string(const WorkspaceVersionsDownloadFailure& failure) {
    return orvella::visit(
        [](const auto& value) -> std::string {
            using Case = std::remove_cvref_t<decltype(value)>;
            if constexpr (std::is_same_v<Case, Failure::PullTransient>) {
                return "pull versions transient server answer: " +
                       effects::http::types::to_string(value.error);
            } else if constexpr (std::is_same_v<Case, Failure::PullCloud>) {
                return "pull versions cloud error: " + effects::http::types::to_string(value.error);
            } else if constexpr (std::is_same_v<Case, Failure::ApplyVersionsFailed>) {
                return "apply versions (" + effects::document::to_string(value.trace) +
                       "): " + value.error.debug_string();
            } else {
                return std::string(persist_kind_text(value.kind)) + " write failed: " + value.error;
            }
        },
        failure.value);
}

// update() calls this for any event that does not fit, so it has to work in every phase. It
// dereferences manifest_ while persisting, the inflight upload while removing it, and applied_
// with its pending upload while storing that; each must be filled before phase_ is moved to the
// matching value.
std::string to_string(const WorkspaceVersionsDownload& download) {
    using Phase = WorkspaceVersionsDownload::Phase;
    const auto ring = version_text(download.inputs_.context.ring.generation);
    switch (download.phase_) {
        case Phase::Pulling:
            return "pulling versions (ring=" + ring + ")";
        case Phase::Applying:
            return "applying versions (ring=" + ring + ")";
        case Phase::Persisting:
            return "persisting accepted workspace (snapshot ring=" + ring +
                   ", manifest ring=" + version_text(download.manifest_->ring_generation) + ")";
        case Phase::RemovingCarriedInflight:
            return "removing carried inflight upload (ring=" +
                   version_text(download.inputs_.uploads.inflight->metadata.basis.ring_generation) +
                   ")";
        case Phase::StoringPendingUpload:
            break;
    }
    const auto& upload = *download.applied_->pending_upload;
    return "storing rewritten pending upload (ring=" +
           version_text(upload.metadata.basis.ring_generation) +
           ", operation=" + api::id::to_string(upload.metadata.operation_id) + ")";
}

WorkspaceVersionsDownload::WorkspaceVersionsDownload(DownloadStartInputs inputs)
    : inputs_(std::move(inputs)),
      page_retry_(
          server_answer::transient_retry_policy(std::numeric_limits<std::uint32_t>::max())) {}

// Without a cursor the first pull has no lower bound, and dispatch() takes its absence to mean
// that the download starts from the beginning.
WorkspaceVersionsDownload::Started WorkspaceVersionsDownload::start_from_snapshot(
    DownloadStartInputs inputs) {
    return dispatch(std::move(inputs), std::nullopt);
}

WorkspaceVersionsDownload::Started WorkspaceVersionsDownload::dispatch(
    DownloadStartInputs inputs, std::optional<api::workspace::versions::Cursor> after_cursor) {
    WorkspaceVersionsDownload download(std::move(inputs));
    download.after_cursor_ = after_cursor;
    // Recorded once here because after_cursor_ moves on with each page and could no longer tell
    // how the download began. start_applying() passes it on, and keep_out_unreadable() uses it to
    // decide whether the earlier list of unreadable versions still counts.
    download.from_start_ = !after_cursor;
    // The command is built from the download's own fields, so it has to be made before the
    // download is moved into the result. The handlers below keep the same order.
    auto command = download.pull();
    return Started{std::move(download), std::move(command)};
}

// Builds the request from the current state and changes nothing. The first page, the following
// pages and a retry all use it: only after_cursor_ differs, so a retry asks for the same page
// again and the versions already collected are kept.
runtime::Command<Event> WorkspaceVersionsDownload::pull() const {
    ORVELLA_LOG_INFO(
        download_log_target, "workspace versions download: pulling",
        {{"pull_ring_generation", inputs_.pull_ring_generation.value()},
         {"current_ring_generation", inputs_.context.ring.generation.value()},
         {"target_cursor", inputs_.target_cursor},
         {"after_cursor", after_cursor_ ? std::to_string(after_cursor_->value()) : std::string()},
         {"collected_versions", versions_.size()},
         {"session_id", to_string(inputs_.session_id)},
         {"sync_task_id", inputs_.task_id}});
    const auto& server = inputs_.context.server;
    return effects::http::command::workspace::pull_versions<Event>(
        server.environment, server.base, server.client, inputs_.pull_ring_generation, after_cursor_,
        effects::http::ResponseDependency::Required,
        [](effects::http::types::PullVersionsCloudResponse response) {
            return Event{Event::Pulling{std::move(response)}};
        });
}

WorkspaceVersionsDownload::Outcome WorkspaceVersionsDownload::update(
    WorkspaceVersionsDownload download, WorkspaceVersionsDownloadEvent event) {
    const auto index = event.value.index();
    // While a refused write is waited out, only its timer is taken: no answer is owed.
    const bool writing = !download.write_retry_pending_;
    // The numbers are positions in the event variant: 0 page, 1 applied versions, 2 ring file, 3
    // accepted record, 4 stored pending upload, 5 removed inflight upload, 6 pull timer, 7 write
    // timer. In the pulling phase, page_retry_pending_ decides whether 0 or 6 is taken, never
    // both. The write timer is not tied to a phase, because write_retry_pending_ is set only by
    // refused(), which is reached from the persisting and storing phases.
    const bool fits =
        (download.phase_ == Phase::Pulling && index == 0 && !download.page_retry_pending_) ||
        (download.phase_ == Phase::Pulling && index == 6 && download.page_retry_pending_) ||
        (download.phase_ == Phase::Applying && index == 1) ||
        (download.phase_ == Phase::Persisting && (index == 2 || index == 3) && writing) ||
        (download.phase_ == Phase::StoringPendingUpload && index == 4 && writing) ||
        (index == 7 && !writing) ||
        (download.phase_ == Phase::RemovingCarriedInflight && index == 5);
    // An event that does not fit leaves the state as it was: the download goes on in the same
    // phase, and only the command reporting the mismatch is issued. The text is composed before
    // the download is moved away.
    if (!fits) {
        auto command = state_machine::route::invalid<Event>("workspace versions download event " +
                                                            to_string(event) + " but phase is " +
                                                            to_string(download));
        return Outcome::Continuing{std::move(download), std::move(command)};
    }
    // The event is owned here, so the handlers may move its payload out. Just one lambda runs, so
    // the download is also moved from only once.
    return orvella::visit(
        Overloaded{
            [&](Event::Pulling& page) {
                return on_page(std::move(download), std::move(page.response));
            },
            [&](Event::PullRetryTimerFired&) -> Outcome {
                // Cleared before the new pull goes out; otherwise update() would turn away the
                // page that answers it.
                download.page_retry_pending_ = false;
                auto command = download.pull();
                return Outcome::Continuing{std::move(download), std::move(command)};
            },
            [&](Event::WriteRetryTimerFired&) { return write_again(std::move(download)); },
            [&](Event::Applying& applied) {
                return on_applied(std::move(download), std::move(applied.response));
            },
            [&](Event::RingFileWritten& ring) {
                return on_ring_written(std::move(download), std::move(ring.response));
            },
            [&](Event::AcceptedWorkspaceWritten& accepted) {
                return on_accepted_written(std::move(download), std::move(accepted.response));
            },
            [&](Event::PendingUploadStored& stored) {
                return on_pending_stored(std::move(download), std::move(stored.response));
            },
            [&](Event::CarriedInflightRemoved& removed) {
                return on_carried_inflight_removed(std::move(download),
                                                   std::move(removed.response));
            },
        },
        event.value);
}

// Checks a page in steps that each end early: a failed answer, an unparsable snapshot, then a page
// that brings nothing new. Only a page that passes all three changes the collected versions, the
// manifest and the cursor, so a page that is asked for again is not counted twice.
WorkspaceVersionsDownload::Outcome WorkspaceVersionsDownload::on_page(
    WorkspaceVersionsDownload download, effects::http::types::PullVersionsCloudResponse response) {
    if (!response) {
        auto error = std::move(response).error();
        if (server_answer::is_transient(error)) {
            return ride_out(std::move(download), std::move(error));
        }
        // An error that is not transient ends the download at once, even when
        // waits_out_passing_faults is set, as asking again is kept for transient answers.
        return failed({Failure::PullCloud{std::move(error)}});
    }
    auto listing = std::move(response).value();
    auto& versions = listing.versions;
    const auto snapshot = std::ranges::find(listing.unparsable, WorkspaceVersionKind::Snapshot,
                                            &UnparsableWorkspaceVersion::kind);
    if (snapshot != listing.unparsable.end()) {
        // The versions after a snapshot build on it: there is nothing to pass it over for.
        return failed({Failure::ApplyVersionsFailed{
            effects::document::DocumentTrace::from_task(download.inputs_.task_id,
                                                        download.inputs_.session_id),
            {effects::document::DocumentRuntimeError::Decrypt{
                "workspace snapshot at cursor " + std::to_string(snapshot->cursor.value()) +
                " is not an age file: " + snapshot->error}}}});
    }
    // Unparsable versions count towards the page's end. Otherwise a page holding nothing else
    // would look empty and be asked for again without end.
    const auto last = last_listed(listing);
    // A pull is only asked for when the server's head is past this device's: a page that ends
    // at or before the cursor it was asked after is an older answer served again (a cache, a
    // proxy, a replica behind), which passes as any transient answer does.
    if (!last || (download.after_cursor_ && *last <= *download.after_cursor_)) {
        // Asked after cursor 40, a page ending at 40 or 38 is stale, while one ending at 41 is
        // taken. An empty page is stale even on the first pull, when there is no cursor to compare
        // with.
        const std::string_view stale = !last ? "pull versions returned no versions"
                                             : "pull versions did not advance the cursor";
        ORVELLA_LOG_WARN(download_log_target, "workspace versions download: stale listing",
                         {{"reason", stale},
                          {"after_cursor", download.after_cursor_
                                               ? std::to_string(download.after_cursor_->value())
                                               : std::string()},
                          {"versions", versions.size()}});
        // The stale page is turned into a server error so that it takes the same path as a
        // transient answer, with the same choice between waiting and failing.
        return ride_out(std::move(download),
                        {effects::http::types::CloudError::ServerError{std::string(stale)}});
    }
    download.awaits_server_ = false;
    // A page that moved the cursor on ends the run of faults, so a later fault starts again from
    // the first retry delay instead of the one reached before.
    download.page_retry_.reset();
    for (const auto& unparsable : listing.unparsable) {
        ORVELLA_LOG_WARN(download_log_target,
                         "workspace version kept out: its payload is not an age file",
                         {{"cursor", unparsable.cursor.value()},
                          {"ring_generation", download.inputs_.pull_ring_generation.value()},
                          {"error", unparsable.error}});
        download.unparsable_.push_back(unparsable.cursor);
    }
    // The bindings of a version last on the page that did not parse are never read: the
    // manifest takes those of the last version that opens.
    auto manifest =
        !versions.empty() && versions.back().cursor == *last
            ? AcceptedWorkspaceVersion::from_version(versions.back())
            : AcceptedWorkspaceVersion{
                  download.inputs_.pull_ring_generation, WorkspaceVersionKind::Change, *last, {}};
    // The manifest is built above from versions.back(), so it has to come before this line, which
    // moves the elements out. Versions from all pages gather here in pull order and are applied in
    // one go after the last page.
    download.versions_.insert(download.versions_.end(), std::make_move_iterator(versions.begin()),
                              std::make_move_iterator(versions.end()));
    const auto cursor = manifest.cursor;
    download.manifest_ = std::move(manifest);
    // With a target of 120, a page ending at 100 leads to a pull after 100, and one ending at 120
    // or 125 starts the applying. The loop makes progress because the stale check above lets
    // through only pages that end past the cursor. Each page replaces the manifest, so the last
    // page's one remains.
    if (cursor.value() < download.inputs_.target_cursor) {
        download.after_cursor_ = cursor;
        auto command = download.pull();
        return Outcome::Continuing{std::move(download), std::move(command)};
    }
    return start_applying(std::move(download));
}

// The one place where a passing pull fault is either waited out or made final. A caller that does
// not wait gets PullTransient rather than PullCloud, and so can tell that the fault was a passing
// one.
WorkspaceVersionsDownload::Outcome WorkspaceVersionsDownload::ride_out(
    WorkspaceVersionsDownload download, effects::http::types::CloudError error) {
    if (download.inputs_.waits_out_passing_faults) {
        return wait_to_pull(std::move(download), error);
    }
    return failed({Failure::PullTransient{std::move(error)}});
}

WorkspaceVersionsDownload::Outcome WorkspaceVersionsDownload::wait_to_pull(
    WorkspaceVersionsDownload download, const effects::http::types::CloudError& error) {
    // The attempts are never used up: the largest count is the policy's.
    const auto attempt = download.page_retry_.next_attempt();
    // Should the policy give no further attempt, the longest transient delay is used instead, so
    // waiting never turns into a failure here. The error is passed along so that it can take part
    // in choosing the delay.
    const auto delay = server_answer::retry_delay(
        attempt ? attempt->delay : server_answer::longest_transient_delay, error);
    ORVELLA_LOG_WARN(download_log_target, "workspace versions download: waiting to pull again",
                     {{"attempt", attempt ? attempt->number : 0U},
                      {"delay_secs", delay.seconds},
                      {"error", effects::http::types::to_string(error)}});
    // The two flags end at different times. page_retry_pending_ is cleared when the timer fires,
    // but awaits_server_ stays set through the new pull until a usable page arrives, so it covers
    // the whole run of faults.
    download.awaits_server_ = true;
    download.page_retry_pending_ = true;
    // The timer takes one count of nanoseconds: a delay of 2 seconds and 500,000,000 nanoseconds
    // becomes 2,500,000,000.
    const std::uint64_t nanos =
        delay.seconds * state_machine::retry::Duration::nanos_per_second + delay.nanos;
    auto command = effects::time::command::notify_after<Event>(
        effects::time::Duration{nanos},
        [](effects::time::TimeResponse) { return Event{Event::PullRetryTimerFired{}}; });
    return Outcome::Continuing{std::move(download), std::move(command)};
}

WorkspaceVersionsDownload::Outcome WorkspaceVersionsDownload::start_applying(
    WorkspaceVersionsDownload download) {
    download.phase_ = Phase::Applying;
    auto trace = effects::document::DocumentTrace::from_task(download.inputs_.task_id,
                                                             download.inputs_.session_id);
    const auto& context = download.inputs_.context;
    ORVELLA_LOG_INFO(download_log_target, "dispatching apply_versions",
                     {{"version_count", download.versions_.size()},
                      {"ring_generation", context.ring.generation.value()},
                      {"trace", effects::document::to_string(trace)}});
    // Kept so that on_applied() can name the same trace if the apply fails.
    download.trace_ = trace;
    // versions_ is passed without a move because keep_out_unreadable() still reads its cursors and
    // asset bindings once the answer is in. Both uploads go along, so that local changes not yet
    // accepted by the server can be rewritten on top of what was pulled.
    auto command = effects::document::command::apply_versions<Event>(
        {download.versions_, encryption::recipient::Recipients(context.ring.recipients),
         context.identity, context.recovery_key, trace, download.inputs_.uploads.pending,
         download.inputs_.uploads.inflight, download.from_start_},
        [](effects::document::ApplyVersionsResponse response) {
            return Event{Event::Applying{std::move(response)}};
        });
    return Outcome::Continuing{std::move(download), std::move(command)};
}

// Returns the cursors for the accepted record and, as a side effect, may replace the manifest's
// asset bindings. It joins two groups: versions whose payload did not parse, gathered by
// on_page(), and versions the apply step could not open.
std::vector<api::workspace::versions::Cursor> WorkspaceVersionsDownload::keep_out_unreadable(
    WorkspaceVersionsDownload& download,
    const std::vector<api::workspace::versions::Cursor>& unopened) {
    for (const auto& cursor : unopened) {
        ORVELLA_LOG_WARN(download_log_target,
                         "workspace version kept out: no key of this device opens it, its bytes "
                         "do not authenticate, or what they hold is no change it can load",
                         {{"cursor", cursor.value()},
                          {"ring_generation", download.manifest_->ring_generation.value()}});
    }
    // Both kinds in the server's order.
    auto unreadable = download.unparsable_;
    // unreadable holds only what this download found. It stays apart from kept_out, which may also
    // carry cursors from earlier downloads, because only this download's finds decide below
    // whether the bindings must change.
    unreadable.insert(unreadable.end(), unopened.begin(), unopened.end());
    std::ranges::sort(unreadable);
    // A download from the start reads everything again, so the earlier list is dropped and
    // rebuilt. One that continues from a cursor never sees the older versions again and has to
    // carry their cursors over.
    auto kept_out = download.from_start_ ? std::vector<api::workspace::versions::Cursor>{}
                                         : download.inputs_.context.unreadable_versions;
    kept_out.insert(kept_out.end(), unreadable.begin(), unreadable.end());
    // A client that pushes nothing else must not grow the accepted record past what it may hold:
    // the newest are named, which is all the sidebar needs.
    if (kept_out.size() > kept_out_limit) {
        // The earlier cursors stand first and the new ones follow in ascending order, so cutting
        // from the front drops the oldest. With 1,003 entries the first 3 go and 1,000 stay.
        kept_out.erase(kept_out.begin(),
                       kept_out.end() - static_cast<std::ptrdiff_t>(kept_out_limit));
    }
    // Nothing unreadable also means that the last page ended on a parsed version, so the manifest
    // already has the bindings of a version that opened.
    if (unreadable.empty()) {
        return kept_out;
    }
    const auto is_unreadable = [&](const api::workspace::versions::WorkspaceVersion& version) {
        return std::ranges::find(unreadable, version.cursor) != unreadable.end();
    };
    // The bindings an unread version lists are as unproven as its contents: the manifest keeps
    // the cursor past it, with the bindings of the last version that opened.
    const auto& versions = download.versions_;
    // Searches from the newest version back. If 10 and 11 opened, 12 did not and 13 never parsed,
    // the bindings come from 11 while the manifest's cursor stays at 13. If none opened, the
    // bindings accepted before this download are kept.
    const auto readable = std::find_if_not(versions.rbegin(), versions.rend(), is_unreadable);
    download.manifest_->asset_bindings = readable != versions.rend()
                                             ? readable->version.asset_bindings
                                             : download.inputs_.context.accepted_asset_bindings;
    return kept_out;
}

// Turns the applied result into what has to be written: the accepted record, and a pending upload
// if local changes remain. Nothing has been written to disk before this point, so a failed apply
// leaves the stored files as they were.
WorkspaceVersionsDownload::Outcome WorkspaceVersionsDownload::on_applied(
    WorkspaceVersionsDownload download, effects::document::ApplyVersionsResponse response) {
    if (const auto* error = response.failure()) {
        return failed({Failure::ApplyVersionsFailed{*download.trace_, *error}});
    }
    auto update = std::move(orvella::get<effects::document::RemoteUpdate>(response.result));
    // Has to run before the manifest is used below: it may change the asset bindings, which go
    // into both the pending upload and the record.
    auto unreadable = keep_out_unreadable(download, update.unreadable_versions);
    const auto& manifest = *download.manifest_;
    const auto generation = download.inputs_.context.ring.generation;
    std::optional<effects::document::WorkspaceUpload> pending;
    if (update.pending_upload) {
        // The rewritten upload gets a new operation id, since its contents and basis differ from
        // those of the upload it replaces. Its basis is the manifest's ring generation and cursor,
        // the point up to which the changes were just reconciled, while the ring it is kept under
        // is that of the context.
        pending = effects::document::WorkspaceUpload{
            std::move(update.pending_upload->encrypted_changes),
            {effects::document::WorkspaceUploadPhase::Pending,
             api::id::WorkspaceVersionOperationId::generate(),
             {manifest.ring_generation, manifest.cursor},
             generation,
             std::move(update.pending_upload->heads),
             rewritten_asset_bindings(manifest.asset_bindings,
                                      download.inputs_.context.accepted_asset_bindings,
                                      download.inputs_.context.unsent_asset_bindings)}};
    }
    // base_heads is copied into the record first and moved into applied_ after. In the other order
    // the record would be written with heads that had already been moved away.
    download.record_ =
        AcceptedWorkspaceRecord{update.base_heads, std::move(update.accepted_snapshot), manifest,
                                generation, std::move(unreadable)};
    download.applied_ = Applied{std::move(update.workspace), std::move(update.base_heads),
                                std::move(pending), update.waits_for_unseen_changes};
    download.phase_ = Phase::Persisting;
    ORVELLA_LOG_INFO(
        download_log_target, "persisting downloaded workspace ring",
        {{"snapshot_ring_generation", generation.value()},
         {"manifest_ring_generation", manifest.ring_generation.value()},
         {"cursor", manifest.cursor.value()},
         {"has_rewritten_pending_upload", download.applied_->pending_upload.has_value()}});
    // The ring file goes first, and the accepted record follows only once that write has
    // succeeded, because the record names this ring generation. A stop between the two leaves the
    // accepted record on disk as it was.
    auto command = download.write(PersistKind::RingFile);
    download.ring_slot_ = WriteSlot::Pending;
    return Outcome::Continuing{std::move(download), std::move(command)};
}

// Builds the write from state the download still holds, so write_again() can repeat it unchanged.
// For that reason the ring, record_ and the pending upload must not be moved out before
// downloaded(). The slots are not touched here; each caller marks its own.
runtime::Command<Event> WorkspaceVersionsDownload::write(PersistKind kind) const {
    const auto& context = inputs_.context;
    switch (kind) {
        case PersistKind::RingFile:
            return effects::storage::command::save_to<Event>(
                context.directory.ring_file(context.ring.generation), context.ring,
                [](StorageWriteResponse written) {
                    return Event{Event::RingFileWritten{std::move(written)}};
                });
        case PersistKind::AcceptedWorkspace:
            return effects::storage::command::save_to<Event>(
                context.directory.accepted_workspace(), *record_, [](StorageWriteResponse written) {
                    return Event{Event::AcceptedWorkspaceWritten{std::move(written)}};
                });
        case PersistKind::PendingUpload:
            break;
    }
    // Needs a pending upload to be present, which on_accepted_written() checks before asking for
    // this write. The file is chosen by the ring generation of the upload's basis, which can
    // differ from the generation of the context's ring.
    const auto& upload = *applied_->pending_upload;
    return effects::storage::command::save_to<Event>(
        context.directory.pending_upload(upload.metadata.basis.ring_generation),
        effects::storage::files::upload::WorkspaceUploadRecord{upload},
        [](StorageWriteResponse written) {
            return Event{Event::PendingUploadStored{std::move(written)}};
        });
}

// Common end of the failed writes. Without waiting, the applied document is given up and the
// download fails; with waiting, the phase stays the same, so that the answer to the repeated write
// still fits it.
WorkspaceVersionsDownload::Outcome WorkspaceVersionsDownload::refused(
    WorkspaceVersionsDownload download, PersistKind kind,
    const StorageWriteResponse::WriteError& error) {
    if (!download.inputs_.waits_out_passing_faults) {
        download.release_applied();
        return failed(persist_failure(kind, error));
    }
    ORVELLA_LOG_WARN(download_log_target, "workspace versions download: waiting to write again",
                     {{"write", persist_kind_text(kind)},
                      {"cause", effects::storage::to_string(error.kind)},
                      {"error", error.message}});
    // Serves as both flag and memory: while it is set update() takes only the timer, and its value
    // tells write_again() which write to repeat. refused_by_disk_ lasts longer, until a write
    // succeeds.
    download.write_retry_pending_ = kind;
    download.refused_by_disk_ = error.kind;
    auto command = effects::time::command::notify_after<Event>(
        refused_write_retry_interval,
        [](effects::time::TimeResponse) { return Event{Event::WriteRetryTimerFired{}}; });
    return Outcome::Continuing{std::move(download), std::move(command)};
}

WorkspaceVersionsDownload::Outcome WorkspaceVersionsDownload::write_again(
    WorkspaceVersionsDownload download) {
    // update() lets the write timer through only while a kind is set, so the dereference holds.
    // Emptying it in the same step lets update() accept the answer to the repeated write.
    const auto kind = *std::exchange(download.write_retry_pending_, std::nullopt);
    ORVELLA_LOG_INFO(download_log_target, "workspace versions download: writing again",
                     {{"write", persist_kind_text(kind)}});
    // A failed slot becomes pending again together with its write. The pending upload has no slot,
    // as its phase alone tells where it stands.
    if (kind == PersistKind::RingFile) {
        download.ring_slot_ = WriteSlot::Pending;
    } else if (kind == PersistKind::AcceptedWorkspace) {
        download.accepted_slot_ = WriteSlot::Pending;
    }
    auto command = download.write(kind);
    return Outcome::Continuing{std::move(download), std::move(command)};
}

WorkspaceVersionsDownload::Outcome WorkspaceVersionsDownload::on_ring_written(
    WorkspaceVersionsDownload download, StorageWriteResponse response) {
    const auto* error = write_error(response);
    download.ring_slot_ = error != nullptr ? WriteSlot::Failed : WriteSlot::Succeeded;
    // Once the accepted record has been dispatched, a further ring answer only updates ring_slot_.
    // Going on would send the accepted record a second time.
    if (download.accepted_slot_ != WriteSlot::NotDispatched) {
        return Outcome::continuing(std::move(download));
    }
    if (error != nullptr) {
        return refused(std::move(download), PersistKind::RingFile, *error);
    }
    download.refused_by_disk_.reset();
    const auto& record = *download.record_;
    ORVELLA_LOG_INFO(download_log_target, "committing accepted workspace",
                     {{"snapshot_ring_generation", record.snapshot_ring_generation.value()},
                      {"manifest_ring_generation", record.manifest.ring_generation.value()},
                      {"cursor", record.manifest.cursor.value()}});
    auto command = download.write(PersistKind::AcceptedWorkspace);
    download.accepted_slot_ = WriteSlot::Pending;
    return Outcome::Continuing{std::move(download), std::move(command)};
}

WorkspaceVersionsDownload::Outcome WorkspaceVersionsDownload::on_accepted_written(
    WorkspaceVersionsDownload download, StorageWriteResponse response) {
    const auto& record = *download.record_;
    // Both writes share the persisting phase, so update() cannot tell an early answer from an
    // expected one; the slot can. Such an answer is dropped without a new command, and the ring
    // file's answer still moves the download on.
    if (download.accepted_slot_ == WriteSlot::NotDispatched) {
        ORVELLA_LOG_WARN(download_log_target,
                         "ignoring accepted workspace response before commit dispatch",
                         {{"snapshot_ring_generation", record.snapshot_ring_generation.value()},
                          {"manifest_ring_generation", record.manifest.ring_generation.value()}});
        return Outcome::continuing(std::move(download));
    }
    if (const auto* error = write_error(response)) {
        download.accepted_slot_ = WriteSlot::Failed;
        return refused(std::move(download), PersistKind::AcceptedWorkspace, *error);
    }
    download.accepted_slot_ = WriteSlot::Succeeded;
    download.refused_by_disk_.reset();
    ORVELLA_LOG_INFO(download_log_target, "persisted accepted workspace",
                     {{"snapshot_ring_generation", record.snapshot_ring_generation.value()},
                      {"manifest_ring_generation", record.manifest.ring_generation.value()},
                      {"cursor", record.manifest.cursor.value()}});
    if (!download.applied_->pending_upload) {
        return after_writes(std::move(download));
    }
    // The pending upload is stored after the accepted record because its basis names the cursor
    // which that record has just put on disk. The phase changes before the write goes out, since
    // update() takes the stored answer only in this phase.
    download.phase_ = Phase::StoringPendingUpload;
    const auto& upload = *download.applied_->pending_upload;
    const auto basis = upload.metadata.basis.ring_generation;
    ORVELLA_LOG_INFO(download_log_target, "storing rewritten pending upload",
                     {{"ring_generation", basis.value()},
                      {"pending_operation_id", api::id::to_string(upload.metadata.operation_id)}});
    auto command = download.write(PersistKind::PendingUpload);
    return Outcome::Continuing{std::move(download), std::move(command)};
}

// A refused write leaves the phase as it is and can be repeated; a successful one clears the noted
// disk fault and moves on to the old inflight upload.
WorkspaceVersionsDownload::Outcome WorkspaceVersionsDownload::on_pending_stored(
    WorkspaceVersionsDownload download, StorageWriteResponse response) {
    if (const auto* error = write_error(response)) {
        return refused(std::move(download), PersistKind::PendingUpload, *error);
    }
    download.refused_by_disk_.reset();
    return after_writes(std::move(download));
}

// Reached only after the writes have succeeded, so the old inflight file is not deleted before its
// rewritten form is on disk. With no inflight upload there is nothing to remove and the download
// completes at once.
WorkspaceVersionsDownload::Outcome WorkspaceVersionsDownload::after_writes(
    WorkspaceVersionsDownload download) {
    const auto& inflight = download.inputs_.uploads.inflight;
    if (!inflight) {
        return downloaded(std::move(download));
    }
    // Left in place, the old upload would be pushed again beside the rewritten one, which then
    // no longer fits the server's workspace.
    download.phase_ = Phase::RemovingCarriedInflight;
    const auto generation = inflight->metadata.basis.ring_generation;
    ORVELLA_LOG_INFO(download_log_target, "removing carried inflight upload",
                     {{"ring_generation", generation.value()},
                      {"operation_id", api::id::to_string(inflight->metadata.operation_id)}});
    auto command = effects::storage::command::delete_file<Event>(
        download.inputs_.context.directory.inflight_upload(generation),
        [](effects::storage::response::StorageDeleteResponse removed) {
            return Event{Event::CarriedInflightRemoved{std::move(removed)}};
        });
    return Outcome::Continuing{std::move(download), std::move(command)};
}

// Unlike the writes, a failed delete does not go through refused(): it is neither repeated nor
// made a failure, and the download completes either way.
WorkspaceVersionsDownload::Outcome WorkspaceVersionsDownload::on_carried_inflight_removed(
    WorkspaceVersionsDownload download,
    effects::storage::response::StorageDeleteResponse response) {
    using Removed = effects::storage::response::StorageDeleteResponse;
    if (const auto* error = orvella::get_if<Removed::DeleteError>(&response.value)) {
        // Nothing is lost: pushed again, the old upload only delays the rewritten one until the
        // next pull reconciles them.
        ORVELLA_LOG_WARN(download_log_target, "failed to remove carried inflight upload",
                         {{"error", error->message}});
    }
    return downloaded(std::move(download));
}

WorkspaceVersionsDownload::Outcome WorkspaceVersionsDownload::downloaded(
    WorkspaceVersionsDownload download) {
    auto& applied = *download.applied_;
    auto& context = download.inputs_.context;
    const auto cursor = download.manifest_->cursor.value();
    ORVELLA_LOG_INFO(download_log_target, "workspace versions download complete",
                     {{"ring_generation", context.ring.generation.value()},
                      {"cursor", cursor},
                      {"materials.session_id", to_string(download.inputs_.session_id)},
                      {"has_pending_upload", applied.pending_upload.has_value()},
                      {"waits_for_unseen_changes", applied.waits_for_unseen_changes}});
    // Braced initialisers run from left to right, so the ring's generation is read before the ring
    // itself is moved out. This empties record_, applied_ and the ring, so nothing may use the
    // download afterwards; completing it here is what guarantees that.
    return Outcome::completing(Completion(DownloadedMaterials{
        std::move(applied.document), context.ring.generation, cursor, download.inputs_.session_id,
        std::move(context.ring), std::move(*download.record_), std::move(applied.last_pushed_heads),
        std::move(applied.pending_upload), applied.waits_for_unseen_changes}));
}

// Hands the applied document over to be released elsewhere instead of destroying it with the
// download. The reset is needed because a moved-from optional still counts as filled; with it, a
// second call does nothing.
void WorkspaceVersionsDownload::release_applied() {
    if (applied_) {
        parallel::release_in_background(std::make_shared<Applied>(std::move(*applied_)));
        applied_.reset();
    }
}

// Every failure ends here and is logged here, so callers need not log it themselves. The failure
// is turned into text before it is moved into the completion.
WorkspaceVersionsDownload::Outcome WorkspaceVersionsDownload::failed(
    WorkspaceVersionsDownloadFailure failure) {
    ORVELLA_LOG_ERROR(download_log_target, "workspace versions download failed",
                      {{"failure", to_string(failure)}});
    return Outcome::completing(Completion(std::move(failure)));
}

}  // namespace orvella::workspace_sync::workspace_versions_download
