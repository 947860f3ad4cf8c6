/*
 * Chooses the single notice to show over the active workspace, or none. A refusal held by the
 * tasks screen on top comes first, then the workspace's own unsaved notice. Either reason is
 * turned into localized words and set into the same "not saved" sentence, so the two differ in the
 * reason alone. The function just reads state: the notice lasts as long as the workspace holds it.
 */
#include "app/core/view/authenticated/active/ready/workspace_activity/active/workspace_notice.hpp"

#include "app/core/view/authenticated/active/ready/task_summaries/summary_values.hpp"
#include "app/core/view/components/catalog/catalog_text.hpp"
#include "app/core/view/components/catalog/save_refusal_text.hpp"
#include "app/core/workspace_activity/active/active_workspace.hpp"
#include "app/core/workspace_activity/screens/tasks/screen/tasks_screen.hpp"

namespace orvella::view::authenticated::active::ready::workspace_activity::active {

namespace {

using ::orvella::workspace_activity::screens::tasks::TasksChangeRefusal;

// The catalog key of a refusal's reason; none for a rule's own refusal, which has its own words.
const char* refusal_reason_key(TasksChangeRefusal::Reason reason) {
    using Reason = TasksChangeRefusal::Reason;
    // The switch has no default, so a compiler that warns about unhandled enumerators can point to
    // a new reason. Without a case it would reach the nullptr below.
    switch (reason) {
        case Reason::Gone:
            return "app_intents.errors.not_found";
        case Reason::Closed:
            return "active.tasks.change_refused.closed";
        case Reason::EntryCompleted:
            return "app_intents.errors.entry_completed";
        case Reason::NextActionRequired:
            return "app_intents.errors.next_action_required";
        case Reason::NextActionLocked:
            return "app_intents.errors.next_action_locked";
        case Reason::Incomplete:
            return "app_intents.errors.invalid_input";
        // Leaves the switch to return nullptr, which tells workspace_notice to take the words from
        // the refusal itself.
        case Reason::Refused:
            break;
    }
    return nullptr;
}

// "Not saved. " and why, in the words the bus and the client use for the reason.
std::string not_saved(const std::string& reason, localization::Locale locale) {
    // The reason must already be localized, since it is inserted as text and not looked up as a
    // key.
    return components::catalog_text_with("active.tasks.change_refused", locale,
                                         {{"reason", reason}});
}

}  // namespace

std::optional<std::string> workspace_notice(
    const ::orvella::workspace_activity::active::ActiveWorkspace& workspace,
    localization::Locale locale) {
    // Both steps can give null: there may be no top screen, or the top screen may not be the tasks
    // screen.
    const auto* top = workspace.navigation.top();
    const auto* tasks = top != nullptr ? top->tasks_screen() : nullptr;
    // Checked first, so with both notices set the refusal hides the unsaved one. With another
    // screen on top this test fails and the unsaved notice shows.
    if (tasks != nullptr && tasks->change_refusal) {
        const auto& refused = *tasks->change_refusal;
        const char* key = refusal_reason_key(refused.reason);
        // The null test keeps a missing key away from catalog_text; `refused.refusal` is read just
        // in that case.
        return not_saved(key != nullptr ? components::catalog_text(key, locale)
                                        : task_summaries::refusal_words(refused.refusal, locale),
                         locale);
    }
    if (workspace.unsaved_notice) {
        return not_saved(components::save_refusal_text(*workspace.unsaved_notice, locale), locale);
    }
    return std::nullopt;
}

}  // namespace orvella::view::authenticated::active::ready::workspace_activity::active
