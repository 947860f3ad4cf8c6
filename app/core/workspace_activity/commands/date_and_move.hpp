// Changing one date or one group without a workflow: deferring a task, rescheduling or skipping
// an occurrence, moving a contact to another group. Each checks the document, applies one
// operation through the store and reports a small outcome the caller publishes or answers.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "app/core/domain/error/error.hpp"
#include "app/core/domain/work/materialization.hpp"
#include "app/core/workspace_activity/store/workspace_store.hpp"

namespace orvella::workspace_activity::commands::date {

// 0 not found; 1 completed task, skipped occurrence or not skippable today; 2 refused by the
// domain.
inline constexpr std::uint8_t kNotFound = 0;
inline constexpr std::uint8_t kNotOpen = 1;
inline constexpr std::uint8_t kRefused = 2;

// Why a date command changed nothing: its code, and for kRefused the domain's refusal, which a
// caller can name to the person.
struct DateCommandFailure {
    std::uint8_t code;
    std::optional<domain::error::Error> refusal;
};

struct DeferTaskCommand {
    temporal::date::Date date;
    documents::id::TaskId task;
    Result<std::monostate, DateCommandFailure> execute(WorkspaceStore& store) const;
};

struct RescheduleOccurrenceCommand {
    temporal::date::Date date;
    documents::id::OccurrenceId occurrence;
    Result<std::monostate, DateCommandFailure> execute(WorkspaceStore& store) const;
};

struct SkipOccurrenceCommand {
    documents::id::OccurrenceId occurrence;
    // The next occurrence's references.
    Result<domain::work::OccurrenceReferences, DateCommandFailure> execute(
        WorkspaceStore& store, temporal::date::Date today) const;
};

}  // namespace orvella::workspace_activity::commands::date

namespace orvella::workspace_activity::commands::move_contact_group {

enum class MoveContactGroupFailure { ContactNotFound, MoveRejected };

// "contact not found", "move rejected".
std::string to_string(MoveContactGroupFailure failure);

struct MoveContactGroupCommand {
    documents::people::group::ContactGroup group;
    documents::id::ContactId contact;
    // True when moved, false when the contact is already in the group.
    Result<bool, MoveContactGroupFailure> execute(WorkspaceStore& store) const;
};

}  // namespace orvella::workspace_activity::commands::move_contact_group
