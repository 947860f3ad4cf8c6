/*
 * Builds, for each opening method, the event that moves the workspace and the condition that
 * recognises the place once it is on screen. The task list, groups and individuals are selected as
 * the root, while a single task-page item is navigated to. Every condition goes through
 * current_screen and has three outcomes: true when the place is shown, false when it is not shown
 * yet, and an error when an open form stands in the way. Conditions run after open_request has
 * returned, so they own copies of what they compare.
 */
#include "app/desktop/OrvellaKit/Intents/open_intents.hpp"

#include <utility>

#include "app/core/view/authenticated/active/ready/ready_active.hpp"
#include "app/core/view/authenticated/active/ready/task_summaries/tasks_view_model.hpp"
#include "app/core/view/authenticated/active/ready/workspace_activity/active/active_workspace_view_model.hpp"
#include "app/core/view/authenticated/active/ready/workspace_activity/active/group_screen.hpp"
#include "app/core/view/authenticated/active/ready/workspace_activity/active/individual_screen.hpp"
#include "app/core/view/authenticated/active/ready/workspace_activity/workspace_activity_view_model.hpp"
#include "app/core/view/view_model.hpp"
#include "app/desktop/OrvellaKit/Intents/command_intent_support.hpp"
#include "app/desktop/OrvellaKit/Intents/core_readiness.hpp"
#include "app/desktop/OrvellaKit/Intents/intent_catalog.hpp"
#include "app/desktop/OrvellaKit/Intents/intent_titles.hpp"
#include "app/desktop/OrvellaWireMirror/active_workspace_event.hpp"

namespace orvella::kit::intents {
namespace {

namespace ready_views = view::authenticated::active::ready;
using ready_views::task_summaries::screen::TaskDetailsSectionViewModel;
using ready_views::task_summaries::screen::TasksSectionScopeViewModel;
using ready_views::task_summaries::screen::TasksSelectionViewModel;
using Screen = ScreenViewModel;
using workspace_activity::screens::IndividualScreenSelection;
using workspace_activity::screens::WorkspaceDestination;
namespace tasks = workspace_activity::screens::tasks;

IntentError workflow_open(localization::Locale locale) {
    const catalog::Title title{"app_intents.errors.workflow_open",
                               "Finish or close the open form in Orvella first."};
    // The refusal carries the untranslated key besides the translated text, and the English
    // sentence above serves when no catalog has the key.
    return {IntentError::Refused{std::string(title.key), title_text(title, locale)}};
}

// Wraps a workspace event in the two outer layers the core expects, so select_root and navigate
// differ only in the innermost event.
app::ReadyActiveModelEvent activity(app::ActiveWorkspaceEvent event) {
    return {app::ReadyActiveModelEvent::Activity{
        {app::WorkspaceActivityEvent::Active{std::move(event)}}}};
}

app::ReadyActiveModelEvent select_root(WorkspaceDestination destination) {
    return activity({app::ActiveWorkspaceEvent::SelectRoot{std::move(destination)}});
}

app::ReadyActiveModelEvent navigate(WorkspaceDestination destination) {
    return activity({app::ActiveWorkspaceEvent::Navigate{std::move(destination)}});
}

// Text that does not parse is reported as not found, so a caller sees the same error for a
// malformed identifier as for one the workspace does not hold.
template <class Id>
Result<Id, IntentError> identifier(const std::string& text, localization::Locale locale) {
    auto parsed = Id::from_str(text);
    if (!parsed) {
        return Unexpected(not_found(locale));
    }
    return std::move(parsed).value();
}

// The Open request of a task-page item: navigate on top, wait until the page shows it.
template <class Case, class ViewCase, class Id>
Result<OpenRequest, IntentError> task_item(const std::string& target, localization::Locale locale) {
    auto id = identifier<Id>(target, locale);
    if (!id) {
        return Unexpected(id.error());
    }
    // Has to precede the return, which moves the identifier into the event; afterwards its text
    // could no longer be read.
    const TasksSelectionViewModel selection{ViewCase{id->as_str()}};
    return OpenRequest{navigate({WorkspaceDestination::Task{{Case{std::move(id).value()}}}}),
                       [selection, locale](const view::ViewModel& view) {
                           return is_task_open(selection, view, locale);
                       }};
}

// A condition on the current screen alone.
template <class Test>
RenderMailbox::Condition screen_shows(Test test, localization::Locale locale) {
    return [test, locale](const view::ViewModel& view) -> Result<bool, IntentError> {
        auto screen = current_screen(view, locale);
        if (!screen) {
            return Unexpected(screen.error());
        }
        // The null test comes first: without a current screen the answer is "not yet", and the
        // test is not run.
        return *screen != nullptr && test(**screen);
    };
}

}  // namespace

IntentError not_found(localization::Locale locale) {
    return refusal(Rejected::NotFound, locale);
}

// Gives the screen, a null pointer while no active workspace is displayed, or an error while a
// form is open. The pointer refers into `view` and must not be kept beyond it.
Result<const Screen*, IntentError> current_screen(const view::ViewModel& view,
                                                  localization::Locale locale) {
    const auto* workspace = ready_workspace(view);
    if (workspace == nullptr) {
        // The cast gives the null pointer its exact type, so it becomes a successful Result
        // holding null and not an error.
        return static_cast<const Screen*>(nullptr);
    }
    // A form can be open at two levels, here over the whole ready workspace and below within the
    // active one. Either yields the error even if the wanted screen is already behind it.
    if (workspace->workflow) {
        return Unexpected(workflow_open(locale));
    }
    const auto* active =
        get_if<ready_views::workspace_activity::WorkspaceActivityViewModel::Active>(
            &workspace->activity.value);
    if (active == nullptr) {
        return static_cast<const Screen*>(nullptr);
    }
    if (active->workspace->workflow) {
        return Unexpected(workflow_open(locale));
    }
    return &active->workspace->screen;
}

Result<bool, IntentError> is_task_open(const TasksSelectionViewModel& selection,
                                       const view::ViewModel& view, localization::Locale locale) {
    auto screen = current_screen(view, locale);
    if (!screen) {
        return Unexpected(screen.error());
    }
    if (*screen == nullptr) {
        return false;
    }
    const auto* page = get_if<Screen::Task>(&(*screen)->value);
    if (page == nullptr) {
        return false;
    }
    const auto& tasks_page = *page->tasks;
    // Compares both the kind of item and its identifier, so a task never passes for an occurrence
    // with the same text.
    if (tasks_page.tasks_section.selected != selection) {
        return false;
    }
    // A matching selection is not enough: the details section must also have reached its Current
    // state, otherwise the item counts as not open yet.
    return holds_alternative<TaskDetailsSectionViewModel::Current>(tasks_page.task_details.value);
}

Result<OpenRequest, IntentError> open_request(std::string_view method, const std::string& target,
                                              localization::Locale locale) {
    if (method == "OpenTasks") {
        // The event asks for everyone's open tasks of all owners, whereas the condition below
        // compares only the Everyone scope.
        auto everyone = tasks::TasksDestination::for_list(
            {tasks::PeopleScope::Everyone{}}, tasks::TasksFilter::Open, tasks::OwnerScope::All,
            std::nullopt, std::nullopt);
        return OpenRequest{select_root({WorkspaceDestination::Tasks{std::move(everyone)}}),
                           screen_shows(
                               [](const Screen& screen) {
                                   const auto* list = get_if<Screen::TaskSummaries>(&screen.value);
                                   return list != nullptr &&
                                          holds_alternative<TasksSectionScopeViewModel::Everyone>(
                                              list->task_summaries->tasks_section.scope.value);
                               },
                               locale)};
    }
    // There is one user, so the target is ignored and the condition checks the kind of individual
    // without an identifier.
    if (method == "OpenUser") {
        return OpenRequest{
            select_root({WorkspaceDestination::Individual{{IndividualScreenSelection::User{}}}}),
            screen_shows(
                [](const Screen& screen) {
                    const auto* individual = get_if<Screen::Individual>(&screen.value);
                    return individual != nullptr &&
                           individual->individual->kind ==
                               ready_views::task_summaries::target::TargetKindViewModel::User;
                },
                locale)};
    }
    if (method == "OpenGroup") {
        // The target has to name a known group. Anything else is answered as not found, before any
        // event is built.
        const auto chosen = group(target);
        if (!chosen) {
            return Unexpected(not_found(locale));
        }
        return OpenRequest{select_root({WorkspaceDestination::Group{*chosen}}),
                           screen_shows(
                               [group = *chosen](const Screen& screen) {
                                   const auto* shown = get_if<Screen::Group>(&screen.value);
                                   return shown != nullptr && shown->group->group.group == group;
                               },
                               locale)};
    }
    if (method == "OpenContact") {
        auto id = identifier<domain_identifiers::ContactIdValue>(target, locale);
        if (!id) {
            return Unexpected(id.error());
        }
        // Copied before the identifier is moved into the event, because the condition needs the
        // text later.
        const auto shown_id = id->as_str();
        return OpenRequest{
            select_root({WorkspaceDestination::Individual{
                {IndividualScreenSelection::Contact{std::move(id).value()}}}}),
            screen_shows(
                [shown_id](const Screen& screen) {
                    const auto* individual = get_if<Screen::Individual>(&screen.value);
                    // The individual screen shows the user as well as contacts, so the kind is
                    // checked along with the identifier.
                    return individual != nullptr &&
                           individual->individual->kind ==
                               ready_views::task_summaries::target::TargetKindViewModel::Contact &&
                           individual->individual->id == shown_id;
                },
                locale)};
    }
    if (method == "OpenTask") {
        return task_item<tasks::TasksSelection::Task, TasksSelectionViewModel::Task,
                         domain_identifiers::TaskIdValue>(target, locale);
    }
    if (method == "OpenOccurrence") {
        return task_item<tasks::TasksSelection::Occurrence, TasksSelectionViewModel::Occurrence,
                         domain_identifiers::OccurrenceIdValue>(target, locale);
    }
    if (method == "OpenEntry") {
        return task_item<tasks::TasksSelection::Entry, TasksSelectionViewModel::Entry,
                         domain_identifiers::EntryIdValue>(target, locale);
    }
    // Reached by every method name not matched above, which is treated as opening an action. A new
    // opening intent therefore needs its own branch before this line.
    return task_item<tasks::TasksSelection::Action, TasksSelectionViewModel::Action,
                     domain_identifiers::ActionIdValue>(target, locale);
}

}  // namespace orvella::kit::intents
