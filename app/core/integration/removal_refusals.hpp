// Which known reason an end or a deletion of an action was refused for, from the refusal of the
// windows' workflow: the same for the confirmation the intents ask for and for the windows' own
// End and Delete, so both say it in the same words (`refusal_text`). None for a missing action
// and for a refusal the rules do not name.
#pragma once

#include <optional>

#include "app/core/integration/command_failure.hpp"
#include "app/core/workspace_activity/workflows/removal/removal_workflows.hpp"

namespace orvella::integration::command {

constexpr std::optional<ChangeBlocked> end_blocked(
    workspace_activity::workflows::action_end::ActionEndWorkflowFailure::Kind kind) {
    using Kind = workspace_activity::workflows::action_end::ActionEndWorkflowFailure::Kind;
    switch (kind) {
        case Kind::NotRecurring:
            return ChangeBlocked::ActionNotRecurring;
        case Kind::NoCompletedHistory:
            return ChangeBlocked::ActionHasNoHistory;
        case Kind::AlreadyEnded:
            return ChangeBlocked::ActionAlreadyEnded;
        case Kind::DownstreamTaskCompleted:
            return ChangeBlocked::JournalTaskCompleted;
        case Kind::OccurrenceStillReferenced:
            return ChangeBlocked::OccurrencePlannedAsNextAction;
        case Kind::OnlyRequiredNextAction:
            return ChangeBlocked::OnlyRequiredNextAction;
        case Kind::MissingAction:
        case Kind::Other:
            break;
    }
    return std::nullopt;
}

constexpr std::optional<ChangeBlocked> deletion_blocked(
    workspace_activity::workflows::action_delete::ActionDeleteWorkflowFailure::Kind kind) {
    using Kind = workspace_activity::workflows::action_delete::ActionDeleteWorkflowFailure::Kind;
    switch (kind) {
        case Kind::ReferencedAsNextAction:
            return ChangeBlocked::ActionPlannedAsNextAction;
        case Kind::DownstreamTaskCompleted:
            return ChangeBlocked::JournalTaskCompleted;
        default:
            break;
    }
    return std::nullopt;
}

}  // namespace orvella::integration::command
