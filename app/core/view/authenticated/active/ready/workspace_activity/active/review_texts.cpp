/*
 * Builds the wording for confirming that an action is deleted or ended, taking the phrases from
 * the localized catalog. Both `make` functions fill their shared base with the same sequence of
 * title, message, impact summary, confirm label, cancel label and command role. The summary comes
 * from one helper, so the counts read alike in both confirmations. Nothing is stored between
 * calls: the result depends on the locale and the arguments.
 */
#include "app/core/view/authenticated/active/ready/workspace_activity/active/review_texts.hpp"

#include "app/core/view/components/catalog/catalog_text.hpp"

namespace orvella::view::authenticated::active::ready::workspace_activity::active {

namespace {

using components::catalog_text;
using components::catalog_text_with;
using components::confirmation::ConfirmationCommandRole;

}  // namespace

// std::to_string adds no grouping, so 1200 entries appear as "1200" in any locale. The three
// counts share one type, so a call that swaps two of them still compiles.
std::string action_impact_summary(localization::Locale locale, std::uint64_t occurrences,
                                  std::uint64_t tasks, std::uint64_t entries) {
    return catalog_text_with("active.action.impact_summary", locale,
                             {{"occurrences", std::to_string(occurrences)},
                              {"tasks", std::to_string(tasks)},
                              {"entries", std::to_string(entries)}});
}

ActionDeleteReviewText ActionDeleteReviewText::make(
    localization::Locale locale, const std::string& title,
    const task_summaries::actions::ActionDeleteImpactViewModel& impact,
    bool deletes_completed_history) {
    // The flag switches the title, message and confirm label together; the summary and cancel
    // label stay the same. When it is false `title` goes unused, and the "delete_task" text serves
    // as both heading and confirm label.
    const bool history = deletes_completed_history;
    // The outer braces build the derived type and the inner ones its base, by position.
    // Neighbouring values are strings, so reordering them would compile and show the wrong text.
    return {{history ? catalog_text_with("active.action.delete_completed_history_title", locale,
                                         {{"title", title}})
                     : catalog_text("active.action.delete_task", locale),
             catalog_text(history ? "active.action.delete_completed_history_message"
                                  : "active.action.delete_message",
                          locale),
             action_impact_summary(locale, impact.occurrences, impact.tasks, impact.entries),
             catalog_text(history ? "active.action.delete_completed_history_confirm"
                                  : "active.action.delete_task",
                          locale),
             catalog_text("active.action.cancel", locale), ConfirmationCommandRole::Destructive}};
}

ActionEndReviewText ActionEndReviewText::make(
    localization::Locale locale, const task_summaries::actions::ActionEndImpactViewModel& impact) {
    // Takes the same positions as the delete review but ends with the Standard role, where
    // deleting uses Destructive.
    return {{catalog_text("active.action.end_title", locale),
             catalog_text("active.action.end_message", locale),
             action_impact_summary(locale, impact.occurrences, impact.tasks, impact.entries),
             catalog_text("active.action.end_confirm", locale),
             catalog_text("active.action.cancel", locale), ConfirmationCommandRole::Standard}};
}

}  // namespace orvella::view::authenticated::active::ready::workspace_activity::active
