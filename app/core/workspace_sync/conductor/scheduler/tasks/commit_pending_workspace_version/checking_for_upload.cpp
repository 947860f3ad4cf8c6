/*
 * Reads the in-flight and the pending upload record of one ring generation together and turns the
 * two answers into a single decision on what the drain does next. Each answer is tagged with the
 * slot it belongs to, is checked against the place it was read from and fills that slot once.
 * Nothing is decided, and no failure reported, until both slots are filled. The in-flight record
 * then takes precedence, unless the pending one was made on a later basis.
 */
#include "app/core/workspace_sync/conductor/scheduler/tasks/commit_pending_workspace_version/checking_for_upload.hpp"

#include <utility>

#include "app/core/effects/storage/command.hpp"
#include "app/core/effects/storage/files/upload.hpp"
#include "lib/log/log.hpp"

namespace orvella::workspace_sync::conductor::scheduler::tasks {
namespace commit_pending_workspace_version {
namespace checking_for_upload {

namespace {

constexpr auto checking_log_target =
    "workspace_sync::conductor::scheduler::tasks::commit_pending_workspace_version";

using Transition = CheckingForUploadTransition;
using effects::storage::files::upload::WorkspaceUploadRecord;

// Gives log text for a slot. Of a found record it shows the operation id alone, so heads, bindings
// and payload stay out of the log.
std::string slot_text(const UploadSlot& slot) {
    const auto* result = slot.result();
    if (result == nullptr) {
        return "InProgress";
    }
    // A filled slot has two layers: an error, or an optional record. An empty optional is a good
    // answer that means there is no file, so it reads Missing and not Failed.
    if (!*result) {
        return "Failed(" + completion::to_string(result->error()) + ")";
    }
    const auto& upload = result->value();
    return upload ? "Found(" + api::id::to_string(upload->metadata.operation_id) + ")" : "Missing";
}

// Same operation id: both records must be the same upload, whatever their phases say.
bool same_upload(const WorkspaceUpload& pending, const WorkspaceUpload& inflight) {
    const auto& a = pending.metadata;
    const auto& b = inflight.metadata;
    return a.basis.ring_generation == b.basis.ring_generation && a.heads == b.heads &&
           a.asset_bindings == b.asset_bindings &&
           pending.encrypted_payload.bytes() == inflight.encrypted_payload.bytes();
}

// A pending record on a later basis than the in-flight one was rewritten by a pull that came
// after the in-flight upload was made: the pull merged the server's versions up to that basis
// into the document and carried every local change the server did not hold into the pending
// record, the in-flight one's included. Pushing the in-flight upload again would only meet the
// same refusal of its stale basis, so the pending upload takes its place.
bool rewritten_after(const WorkspaceUpload& pending, const WorkspaceUpload& inflight) {
    // With a pending basis cursor of 12 and an in-flight one of 9 this is true; with 9 and 9 it is
    // false and the in-flight upload goes first. Records that share an operation id never count as
    // rewritten, whatever their cursors; same_upload judges them.
    return pending.metadata.operation_id != inflight.metadata.operation_id &&
           pending.metadata.basis.cursor > inflight.metadata.basis.cursor;
}

}  // namespace

// The index follows the order of the event's variant, in which InflightRead comes first.
std::string to_string(const CheckingForUploadEvent& event) {
    return event.value.index() == 0 ? "InflightRead([REDACTED])" : "PendingRead([REDACTED])";
}

std::string to_string(const CheckingForUpload& state) {
    return "CheckingForUpload { pending: " + slot_text(state.pending) +
           ", inflight: " + slot_text(state.inflight) +
           ", ring_generation: " + std::to_string(state.ring_generation.value()) + " }";
}

// The first answer wins: a slot that is already filled is left as it was. A read that fails still
// fills the slot and returns true, so false means a duplicate and not an error.
bool resolve_read(UploadSlot& slot, effects::storage::response::StorageReadResponse answer,
                  WorkspaceUploadPhase expected, api::ring::RingGeneration ring_generation,
                  SyncStorageOperation operation) {
    if (!slot.is_in_progress()) {
        return false;
    }
    using Read = effects::storage::response::FileReadResult<WorkspaceUploadRecord>;
    auto read = Read::from_read(std::move(answer));
    if (auto* failed = orvella::get_if<Read::Failed>(&read.value)) {
        // The storage layer's own failure kind is passed on next to the message, which the
        // mismatch failure below has no counterpart for.
        slot = UploadSlot::failed({completion::TaskFailure::Storage{
            operation, failed->message, completion::StorageFailureKind::Shell, failed->kind}});
    } else if (auto* found = orvella::get_if<Read::Found>(&read.value)) {
        auto& upload = found->record.upload;
        // The path alone does not prove what a record is. Without this check a record of another
        // phase or ring could be pushed as if it belonged to this drain: for a drain of generation
        // 3, a record whose basis says 2 fills the slot with a failure.
        if (upload.metadata.phase != expected ||
            upload.metadata.basis.ring_generation != ring_generation) {
            slot = UploadSlot::failed({completion::TaskFailure::Storage{
                operation, "workspace upload record does not match its storage location"}});
        } else {
            slot = UploadSlot::done(std::optional<WorkspaceUpload>(std::move(upload)));
        }
    } else {
        // Neither failed nor found means there is no file, which is a normal result here.
        slot = UploadSlot::done(std::optional<WorkspaceUpload>());
    }
    return true;
}

CheckingForUpload::Started CheckingForUpload::start(
    api::ring::RingGeneration ring_generation,
    const effects::storage::files::layout::WorkspaceDirectoryPath& directory) {
    using effects::storage::response::StorageReadResponse;
    // Both reads are sent at once, and each wraps its answer in its own event alternative. That
    // tag is what lets update pick the right slot in whichever order the answers arrive.
    auto command = runtime::Command<CheckingForUploadEvent>::all(
        effects::storage::command::load<CheckingForUploadEvent>(
            directory.inflight_upload(ring_generation),
            [](StorageReadResponse response) {
                return CheckingForUploadEvent{
                    CheckingForUploadEvent::InflightRead{std::move(response)}};
            }),
        effects::storage::command::load<CheckingForUploadEvent>(
            directory.pending_upload(ring_generation), [](StorageReadResponse response) {
                return CheckingForUploadEvent{
                    CheckingForUploadEvent::PendingRead{std::move(response)}};
            }));
    return Started{
        CheckingForUpload{UploadSlot::in_progress(), UploadSlot::in_progress(), ring_generation},
        std::move(command)};
}

CheckingForUpload::Outcome CheckingForUpload::update(CheckingForUpload state,
                                                     CheckingForUploadEvent event) {
    bool resolved = false;
    if (auto* pending = orvella::get_if<CheckingForUploadEvent::PendingRead>(&event.value)) {
        resolved =
            resolve_read(state.pending, std::move(pending->response), WorkspaceUploadPhase::Pending,
                         state.ring_generation, SyncStorageOperation::ReadPendingUpload);
    } else {
        resolved = resolve_read(
            state.inflight,
            std::move(orvella::get<CheckingForUploadEvent::InflightRead>(event.value).response),
            WorkspaceUploadPhase::Inflight, state.ring_generation,
            SyncStorageOperation::ReadInflightUpload);
    }
    // A duplicate changes nothing. The other slot must still be open at this point, since a second
    // filled slot would have ended the phase, so the call below merely keeps waiting.
    if (!resolved) {
        ORVELLA_LOG_WARN(checking_log_target, "ignoring duplicate storage result in upload drain",
                         {{"step", to_string(state)}});
    }
    return finish_if_resolved(std::move(state));
}

// The order of the tests below is the rule of precedence. Each one relies on those before it
// having returned, so moving one can change which upload is sent.
CheckingForUpload::Outcome CheckingForUpload::finish_if_resolved(CheckingForUpload state) {
    if (state.pending.is_in_progress() || state.inflight.is_in_progress()) {
        return Outcome::continuing(std::move(state));
    }
    // Done holds successes and failures alike, so once neither slot is in progress both can be
    // taken out this way.
    auto inflight = std::move(orvella::get<UploadSlot::Done>(state.inflight.value).result);
    auto pending = std::move(orvella::get<UploadSlot::Done>(state.pending.value).result);
    // One failed read ends the check even if the other found a record, because precedence cannot
    // be judged from half the facts. If both reads failed, the in-flight error is the one
    // reported.
    if (!inflight) {
        return Outcome::completing({Transition::Failed{std::move(inflight).error()}});
    }
    if (!pending) {
        return Outcome::completing({Transition::Failed{std::move(pending).error()}});
    }
    auto& found_inflight = inflight.value();
    auto& found_pending = pending.value();
    if (!found_inflight && !found_pending) {
        return Outcome::completing({Transition::NothingFound{}});
    }
    if (!found_inflight) {
        return Outcome::completing({Transition::PendingFound{std::move(*found_pending)}});
    }
    // This must come before the next test, which would choose the in-flight upload for any two
    // records with different operation ids.
    if (found_pending && rewritten_after(*found_pending, *found_inflight)) {
        return Outcome::completing({Transition::PendingFound{std::move(*found_pending)}});
    }
    // A pending record of another operation waits on disk for the next pass.
    if (!found_pending ||
        found_pending->metadata.operation_id != found_inflight->metadata.operation_id) {
        return Outcome::completing({Transition::InflightFound{std::move(*found_inflight)}});
    }
    // From here both records exist and share an operation id. If their contents differ, there is
    // no telling which one the id stands for, so neither is sent.
    if (!same_upload(*found_pending, *found_inflight)) {
        return Outcome::completing({Transition::Failed{{completion::TaskFailure::Storage{
            SyncStorageOperation::ReadPendingUpload,
            "workspace upload records share a request id but differ"}}}});
    }
    return Outcome::completing({Transition::BothIdentical{std::move(*found_inflight)}});
}

}  // namespace checking_for_upload
}  // namespace commit_pending_workspace_version
}  // namespace orvella::workspace_sync::conductor::scheduler::tasks
