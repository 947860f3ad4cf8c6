// The person's words for each known reason the workspace's rules refuse a change: the one table
// the windows, the intents on the bus and so the command-line client say a refusal with, so a
// reason reads the same, in the person's language, wherever the change was asked for. Each is a
// catalog key with its English text.
#pragma once

#include <string_view>

#include "app/core/integration/command_failure.hpp"

namespace orvella::integration::command {

struct RefusalText {
    std::string_view key;
    std::string_view english;
};

constexpr RefusalText refusal_text(ChangeBlocked reason) {
    switch (reason) {
        case ChangeBlocked::AlreadyActive:
            return {"app_intents.errors.already_active", "This contact is already active."};
        case ChangeBlocked::AlreadyInactive:
            return {"app_intents.errors.already_inactive", "This contact is already inactive."};
        case ChangeBlocked::ContactHasHistory:
            return {"app_intents.errors.contact_history",
                    "Completed history exists. Make this contact inactive instead."};
        case ChangeBlocked::ActionNotRecurring:
            return {"app_intents.errors.not_recurring", "Only repeating actions can be ended."};
        case ChangeBlocked::ActionHasNoHistory:
            return {"app_intents.errors.no_history",
                    "No completed history exists. Delete this action in Orvella instead."};
        case ChangeBlocked::ActionAlreadyEnded:
            return {"app_intents.errors.already_ended", "This action has already ended."};
        case ChangeBlocked::ActionPlannedAsNextAction:
        case ChangeBlocked::OccurrencePlannedAsNextAction:
        case ChangeBlocked::ContactPlannedAsNextAction:
            return {"app_intents.errors.planned_as_next_action",
                    "An entry uses this as its next action. Review it in Orvella."};
        case ChangeBlocked::JournalTaskCompleted:
            return {"app_intents.errors.completed_journal",
                    "This would remove a completed journal task. Review it in Orvella."};
        case ChangeBlocked::OnlyRequiredNextAction:
            return {"active.action.end_only_next_action",
                    "This is the contact’s only next action. Plan another next action before "
                    "ending it."};
        case ChangeBlocked::ContactInactive:
            return {"app_intents.errors.contact_inactive",
                    "This contact is inactive. Make it active in Orvella first."};
    }
    return {"app_intents.errors.unconfirmed_change",
            "Check Orvella before retrying. This change could not be confirmed."};
}

}  // namespace orvella::integration::command
