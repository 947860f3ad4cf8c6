/*
 * Applies one dated or group change per command, after checking it against the store's reader. The
 * date commands share one failure shape: a bare code when a check here fails, or kRefused with the
 * domain's error when the operation itself is turned down. The checks come before the operation,
 * so a failed check leaves the store untouched. Domain refusals are logged before they are
 * returned, while failed checks are not.
 */
#include "app/core/workspace_activity/commands/date_and_move.hpp"

#include "app/core/domain/people/contact/operations.hpp"
#include "app/core/domain/work/occurrence/reschedule.hpp"
#include "app/core/domain/work/occurrence/skip.hpp"
#include "app/core/domain/work/task/defer.hpp"
#include "lib/log/log.hpp"

namespace orvella::workspace_activity::commands {

namespace {

constexpr const char* kDateCommandTarget = "workspace_activity::commands";

void warn_command_refused(std::string_view what, const domain::error::Error& error) {
    ORVELLA_LOG_WARN(kDateCommandTarget, std::string(what) + domain::error::to_string(error));
}

Unexpected<date::DateCommandFailure> failed(std::uint8_t code) {
    return Unexpected(date::DateCommandFailure{code, std::nullopt});
}

// The message is logged before the error is moved into the failure, because both come from the
// same object.
Unexpected<date::DateCommandFailure> refused(std::string_view what, domain::error::Error error) {
    warn_command_refused(what, error);
    return Unexpected(date::DateCommandFailure{date::kRefused, std::move(error)});
}

}  // namespace

namespace date {

Result<std::monostate, DateCommandFailure> DeferTaskCommand::execute(WorkspaceStore& store) const {
    const auto reader = store.reader();
    auto resolved = reader.resolve_task(task);
    // An id that does not resolve and one that resolves without a document both end as a null
    // pointer, so one test covers them.
    const auto* stored = resolved ? reader.task(*resolved) : nullptr;
    if (stored == nullptr) {
        return failed(kNotFound);
    }
    if (stored->completed_at) {
        return failed(kNotOpen);
    }
    auto applied = store.apply_operation(domain::work::task::defer::DeferTaskOperation{date, task});
    if (!applied) {
        return refused("defer task command failed: ", std::move(applied).error());
    }
    return std::monostate{};
}

Result<std::monostate, DateCommandFailure> RescheduleOccurrenceCommand::execute(
    WorkspaceStore& store) const {
    const auto reader = store.reader();
    auto resolved = reader.resolve_occurrence(occurrence);
    const auto* stored = resolved ? reader.occurrence(*resolved) : nullptr;
    if (stored == nullptr) {
        return failed(kNotFound);
    }
    // Only the skipped state is turned away here. An occurrence in another state goes on to the
    // domain, which may still refuse it.
    if (stored->state == documents::work::occurrence::OccurrenceState::Skipped) {
        return failed(kNotOpen);
    }
    auto applied = store.apply_operation(
        domain::work::occurrence::RescheduleOccurrenceOperation{date, occurrence});
    if (!applied) {
        return refused("reschedule occurrence command failed: ", std::move(applied).error());
    }
    return std::monostate{};
}

Result<domain::work::OccurrenceReferences, DateCommandFailure> SkipOccurrenceCommand::execute(
    WorkspaceStore& store, temporal::date::Date today) const {
    const auto reader = store.reader();
    // Resolving first lets an unknown id answer kNotFound instead of being reported as kNotOpen by
    // the test that follows.
    if (!reader.resolve_occurrence(occurrence)) {
        return failed(kNotFound);
    }
    if (!reader.occurrence_can_skip(occurrence, today)) {
        return failed(kNotOpen);
    }
    auto skipped =
        store.apply_operation(domain::work::occurrence::SkipOccurrenceOperation{today, occurrence});
    if (!skipped) {
        return refused("skip occurrence command failed: ", std::move(skipped).error());
    }
    return *skipped;
}

}  // namespace date

namespace move_contact_group {

std::string to_string(MoveContactGroupFailure failure) {
    return failure == MoveContactGroupFailure::ContactNotFound ? "contact not found"
                                                               : "move rejected";
}

Result<bool, MoveContactGroupFailure> MoveContactGroupCommand::execute(
    WorkspaceStore& store) const {
    const auto* stored = store.reader().contact(contact);
    if (stored == nullptr) {
        return Unexpected(MoveContactGroupFailure::ContactNotFound);
    }
    // A move to the present group applies no operation, so repeating a successful move answers
    // false.
    if (stored->group == group) {
        return false;
    }
    auto moved = store.apply_operation(
        domain::people::contact::update::UpdateContactOperation::move_group(contact, group));
    if (!moved) {
        // The log is the one place that keeps the domain's reason, since MoveRejected carries no
        // error to the caller.
        warn_command_refused("move contact group command failed: ", moved.error());
        return Unexpected(MoveContactGroupFailure::MoveRejected);
    }
    return true;
}

}  // namespace move_contact_group

}  // namespace orvella::workspace_activity::commands
