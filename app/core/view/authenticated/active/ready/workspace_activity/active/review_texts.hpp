// The review texts of ending and deleting an action, shared by the windows' confirmations and the
// integration's, so a change confirmed either way reads the same. Counts are plain digits.
#pragma once

#include <cstdint>
#include <string>

#include "app/core/localization/locale.hpp"
#include "app/core/view/authenticated/active/ready/task_summaries/actions/action_summary.hpp"
#include "app/core/view/components/confirmation/confirmation.hpp"

namespace orvella::view::authenticated::active::ready::workspace_activity::active {

// "Affected items: occurrences: 0; tasks: 1; entries: 12." in English.
std::string action_impact_summary(localization::Locale locale, std::uint64_t occurrences,
                                  std::uint64_t tasks, std::uint64_t entries);

// "Delete Task", or with the completed history "Delete “<title>” and its history?" and "Delete".
struct ActionDeleteReviewText : components::confirmation::ConfirmationReviewText {
    static ActionDeleteReviewText make(
        localization::Locale locale, const std::string& title,
        const task_summaries::actions::ActionDeleteImpactViewModel& impact,
        bool deletes_completed_history);
};

// "End recurring action?" and "End"; ending keeps the completed history, so it is not destructive.
struct ActionEndReviewText : components::confirmation::ConfirmationReviewText {
    static ActionEndReviewText make(
        localization::Locale locale,
        const task_summaries::actions::ActionEndImpactViewModel& impact);
};

}  // namespace orvella::view::authenticated::active::ready::workspace_activity::active
