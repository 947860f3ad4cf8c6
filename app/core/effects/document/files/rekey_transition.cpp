/*
 * Keeps the progress of a workspace re-key as a record that can be stored and read back. A
 * transition starts in awaiting, with the snapshot submitted and perhaps a draft held back; accept
 * turns it into the finalizing state once the snapshot has a cursor, and into_finalization hands
 * that state out. to_payload and from_payload convert either state to and from its stored form.
 * Broken rules panic when the program builds a transition, but come back as a decode error when
 * they are found in stored data.
 */
#include "app/core/effects/document/files/rekey_transition.hpp"

#include <string>
#include <string_view>
#include <utility>

#include "app/core/api/json/document.hpp"
#include "app/core/effects/storage/files/toml_record.hpp"
#include "app/core/shared/logging/panic.hpp"

namespace orvella::effects::document::files {

namespace {

using api::json::ObjectReader;
using api::json::Value;
using api::json::Written;
using api::workspace::versions::WorkspaceVersionKind;

// These names are the keys written to the file and matched on reading, so changing one makes
// records already stored under it unreadable.
constexpr std::string_view awaiting_name = "AwaitingSnapshotAcceptance";
constexpr std::string_view finalizing_name = "FinalizingSnapshotAcceptance";

// The first invariant the transition breaks, in the order a stored file is checked.
std::optional<std::string_view> broken_invariant(const WorkspaceRekeyTransition& transition) {
    // Both states hold a snapshot, so its rule is checked once, before the states are told apart.
    const auto& snapshot = orvella::visit(
        [](const auto& state) -> const WorkspaceVersionSubmission& { return state.snapshot; },
        transition.state);
    if (snapshot.kind() != WorkspaceVersionKind::Snapshot) {
        return "rekey snapshot submission is not a snapshot";
    }
    if (const auto* awaiting = orvella::get_if<AwaitingSnapshotAcceptance>(&transition.state)) {
        const auto& deferred = awaiting->deferred_draft;
        if (deferred && deferred->kind() != WorkspaceVersionKind::Change) {
            return "deferred rekey draft is not a change";
        }
        // A draft made with ring generation 2 beside a snapshot of generation 3 is refused, as
        // both have to use the same ring.
        if (deferred && deferred->ring_generation() != snapshot.ring_generation()) {
            return "deferred rekey draft does not use the snapshot ring";
        }
        return std::nullopt;
    }
    const auto& finalizing = orvella::get<FinalizingSnapshotAcceptance>(transition.state);
    const auto& accepted = finalizing.accepted;
    // These are the fields accept copies from the snapshot, so a difference means the two halves
    // do not belong together. The cursor is not compared, as it comes from the acceptance and the
    // snapshot offers nothing to check it against here.
    if (accepted.ring_generation != snapshot.ring_generation() ||
        accepted.version_kind != WorkspaceVersionKind::Snapshot ||
        accepted.asset_bindings != snapshot.draft.version.asset_bindings) {
        return "accepted rekey version does not describe the snapshot";
    }
    const auto& follow_up = finalizing.follow_up;
    // The follow-up has to be a change built directly on the accepted version: its basis must name
    // that version's cursor and ring generation, and its own ring must be the same. A missing
    // follow-up is valid.
    if (follow_up && (follow_up->ring_generation() != accepted.ring_generation ||
                      follow_up->kind() != WorkspaceVersionKind::Change ||
                      follow_up->basis.cursor != accepted.cursor ||
                      follow_up->basis.ring_generation != accepted.ring_generation)) {
        return "rekey follow-up does not derive from the accepted snapshot";
    }
    return std::nullopt;
}

// The keys in both overloads must match those that read_awaiting and read_finalizing ask for.
Written written(const AwaitingSnapshotAcceptance& state) {
    return {{"snapshot", api::json::write(state.snapshot)},
            {"deferred_draft", api::json::write(state.deferred_draft)}};
}

Written written(const FinalizingSnapshotAcceptance& state) {
    return {{"snapshot", api::json::write(state.snapshot)},
            {"accepted", api::json::write(state.accepted)},
            {"follow_up", api::json::write(state.follow_up)}};
}

AwaitingSnapshotAcceptance read_awaiting(const Value& value) {
    ObjectReader object(
        value, "struct variant WorkspaceRekeyTransitionState::" + std::string(awaiting_name));
    // Braced initialisers run from left to right, so the snapshot is read first and its error is
    // the one reported when both fields are bad.
    AwaitingSnapshotAcceptance state{object.required<WorkspaceVersionSubmission>("snapshot"),
                                     object.optional<WorkspaceVersionDraft>("deferred_draft")};
    object.finish();
    return state;
}

FinalizingSnapshotAcceptance read_finalizing(const Value& value) {
    ObjectReader object(
        value, "struct variant WorkspaceRekeyTransitionState::" + std::string(finalizing_name));
    FinalizingSnapshotAcceptance state{object.required<WorkspaceVersionSubmission>("snapshot"),
                                       object.required<AcceptedWorkspaceVersion>("accepted"),
                                       object.optional<WorkspaceVersionSubmission>("follow_up")};
    object.finish();
    return state;
}

// A table of exactly one key, the state's name, holding the state's fields.
WorkspaceRekeyTransition read_transition(ObjectReader& object) {
    const Value& state = object.required_value("state");
    // The size check also makes begin() below valid, since an empty table has no first key. A
    // table holding both state names is refused rather than settled by whichever comes first.
    if (!state.is_object() || state.size() != 1) {
        api::json::invalid_type(state, "enum WorkspaceRekeyTransitionState");
    }
    const auto named = state.begin();
    if (named.key() == awaiting_name) {
        return {read_awaiting(named.value())};
    }
    if (named.key() == finalizing_name) {
        return {read_finalizing(named.value())};
    }
    api::json::unknown_variant(named.key(), {awaiting_name, finalizing_name});
}

}  // namespace

// Applies the same three rules as the check on stored data, but panics, because here a broken rule
// comes from the calling code and not from a file.
WorkspaceRekeyTransition WorkspaceRekeyTransition::awaiting(
    WorkspaceVersionSubmission snapshot, std::optional<WorkspaceVersionDraft> deferred_draft) {
    if (snapshot.kind() != WorkspaceVersionKind::Snapshot) {
        shared::panic("rekey acceptance must await a snapshot submission");
    }
    if (deferred_draft && deferred_draft->kind() != WorkspaceVersionKind::Change) {
        shared::panic("deferred rekey content must be an ordinary change");
    }
    if (deferred_draft && deferred_draft->ring_generation() != snapshot.ring_generation()) {
        shared::panic("snapshot and deferred rekey content must use the same ring");
    }
    return {AwaitingSnapshotAcceptance{std::move(snapshot), std::move(deferred_draft)}};
}

// Consumes the transition, moving its snapshot and draft into the result. It works only from the
// awaiting state; a second acceptance panics instead of replacing the first cursor.
WorkspaceRekeyTransition WorkspaceRekeyTransition::accept(
    api::workspace::versions::Cursor cursor) && {
    auto* awaiting = orvella::get_if<AwaitingSnapshotAcceptance>(&state);
    if (awaiting == nullptr) {
        shared::panic("workspace rekey snapshot acceptance was applied more than once");
    }
    // This is a reference into the snapshot, so the accepted version has to be built from it
    // before the snapshot is moved out below.
    const auto& version = awaiting->snapshot.draft.version;
    AcceptedWorkspaceVersion accepted{version.payload.ring_generation, version.kind, cursor,
                                      version.asset_bindings};
    std::optional<WorkspaceVersionSubmission> follow_up;
    // The held-back draft becomes a submission only now, because its basis needs the cursor that
    // acceptance supplies. Without a draft the follow-up stays empty.
    if (awaiting->deferred_draft) {
        follow_up = accepted.create_submission(std::move(*awaiting->deferred_draft));
    }
    return {FinalizingSnapshotAcceptance{std::move(awaiting->snapshot), std::move(accepted),
                                         std::move(follow_up)}};
}

std::optional<FinalizingSnapshotAcceptance> WorkspaceRekeyTransition::into_finalization() && {
    if (auto* finalizing = orvella::get_if<FinalizingSnapshotAcceptance>(&state)) {
        return std::move(*finalizing);
    }
    // A transition still awaiting acceptance yields nothing and is left unchanged, even though the
    // call is made on an rvalue.
    return std::nullopt;
}

// Writes the state as a table with one key, its name, under "state", which is the shape
// read_transition expects. The invariants are not checked here, only on reading.
Result<StoragePayload, FileError> WorkspaceRekeyTransition::to_payload() const {
    const std::string_view name = orvella::holds_alternative<AwaitingSnapshotAcceptance>(state)
                                      ? awaiting_name
                                      : finalizing_name;
    Written named = Written::object();
    named[std::string(name)] =
        orvella::visit([](const auto& held) { return written(held); }, state);
    return storage::files::toml_record::to_payload({{"state", std::move(named)}});
}

Result<WorkspaceRekeyTransition, FileError> WorkspaceRekeyTransition::from_payload(
    const StoragePayload& payload) {
    auto transition = storage::files::toml_record::from_payload<WorkspaceRekeyTransition>(
        payload, read_transition);
    // The rules can be checked only on a record that decoded, so a decoding failure is returned as
    // it is.
    if (!transition) {
        return transition;
    }
    if (const auto broken = broken_invariant(*transition)) {
        // The first broken rule becomes the message of a decode error, so the caller handles an
        // inconsistent record in the same way as a malformed one.
        return Unexpected(FileError{FileError::Decode{std::string(*broken)}});
    }
    return transition;
}

}  // namespace orvella::effects::document::files
