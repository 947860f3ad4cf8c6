/*
 * Builds screens from destinations and sidebar selections, and answers what a built screen offers.
 * Lists and single tasks both become a TasksScreen over a section, made by tasks_screen_with;
 * individual destinations are passed on to the sidebar path, so contacts are looked up in one
 * place. The other functions read the finished value: tasks_screen gives shared access to both
 * task cases, add_action picks the workflow to open, and is_available builds a trial screen to see
 * whether a task can be shown.
 */
#include "app/core/workspace_activity/screens/navigation/screen.hpp"

#include <utility>

#include "app/core/workspace_activity/workflows/recipients.hpp"
#include "lib/log/log.hpp"
#include "lib/variant/overloaded.hpp"

namespace orvella::workspace_activity::screens {

namespace {

constexpr const char* kScreenTarget = "workspace_activity::screens";

// Reconciles the journal form against the same context before the screen is handed out, so callers
// need not do it after building.
tasks::TasksScreen tasks_screen_with(tasks::TasksSection section, const TasksContext& context) {
    auto screen = tasks::TasksScreen::over(std::move(section));
    screen.reconcile_live_journal_form(context);
    return screen;
}

// Everyone's tasks of every status and owner, focused on the item.
tasks::TasksDestination single_task_destination(const tasks::TasksSelection& selection) {
    // The empty braces are the dates: no first and no last day, so the item is not cut off by a
    // date range either.
    return tasks::TasksDestination{tasks::PeopleScope{tasks::PeopleScope::Everyone{}},
                                   tasks::TasksFilter::All,
                                   tasks::OwnerScope::All,
                                   {},
                                   selection};
}

}  // namespace

Screen Screen::from_destination(const WorkspaceDestination& destination,
                                const TasksContext& context, bool default_selection,
                                std::shared_ptr<tasks::TaskListMemo> memo) {
    using D = WorkspaceDestination;
    // Moves the memo out of the parameter, so it may run only once for each build; the visit below
    // takes a single branch, which keeps to that. For the cases that do not call it, the memo goes
    // unused and the caller's own pointer still holds it.
    const auto for_tasks = [&](const tasks::TasksDestination& tasks_destination) {
        // The flag is turned round on the way in: a default_selection of true reaches the section
        // as false.
        return tasks_screen_with(
            tasks::TasksSection::from_workspace_with_destination(
                context, tasks_destination, !default_selection, std::move(memo)),
            context);
    };
    return orvella::visit(
        orvella::Overloaded{
            [](const D::Account&) { return Screen{Account{}}; },
            [&](const D::Tasks& d) { return Screen{Tasks{for_tasks(d.destination)}}; },
            [&](const D::Task& d) {
                return Screen{Task{for_tasks(single_task_destination(d.selection))}};
            },
            [](const D::Group& d) { return Screen{Group{{d.group}}}; },
            [&](const D::Individual& d) {
                // The true has no effect on this path, since select_first is read only in the
                // tasks case. No memo is passed either.
                return from_selection_with_default_selection(
                    HomeSelection{HomeSelection::Individual{d.selection}}, context, true);
            }},
        destination.value);
}

Screen Screen::from_selection_with_default_selection(const HomeSelection& selection,
                                                     const TasksContext& context, bool select_first,
                                                     std::shared_ptr<tasks::TaskListMemo> memo) {
    using H = HomeSelection;
    using documents::people::individual::IndividualId;
    return orvella::visit(
        orvella::Overloaded{
            [](const H::Account&) { return Screen{Account{}}; },
            [&](const H::Tasks&) {
                return Screen{Tasks{tasks_screen_with(
                    tasks::TasksSection::from_workspace(context, select_first, std::move(memo)),
                    context)}};
            },
            [&](const H::Individual& s) {
                const auto* contact =
                    orvella::get_if<IndividualScreenSelection::Contact>(&s.selection.value);
                // The user needs no lookup, so this case cannot fail.
                if (contact == nullptr) {
                    return Screen{Individual{{IndividualId::user()}}};
                }
                // The selection holds just an identifier, and the contact may have been deleted
                // since it was made.
                auto resolved = context.reader.resolve_contact(
                    documents::id::ContactId::from(contact->contact_id));
                // A failed lookup is logged and answered with a tasks screen over a default
                // section, so a caller that asked for an individual can get the Tasks case back.
                // This screen skips tasks_screen_with, and its journal form is not reconciled
                // here.
                if (!resolved) {
                    ORVELLA_LOG_WARN(kScreenTarget,
                                     "individual screen could not resolve contact: " +
                                         domain::error::to_string(resolved.error()));
                    return Screen{Tasks{tasks::TasksScreen::over(tasks::TasksSection{})}};
                }
                return Screen{Individual{{IndividualId::contact(*resolved)}}};
            },
            [](const H::Group& s) { return Screen{Group{{s.group}}}; }},
        selection.value);
}

// Gives lists and single tasks alike, and null for the other screens. The pointer leads into this
// Screen's own value, so it must not be kept once the screen is moved or dropped, as happens when
// the navigation stack changes.
tasks::TasksScreen* Screen::tasks_screen() {
    if (auto* list = orvella::get_if<Tasks>(&value)) {
        return &list->screen;
    }
    if (auto* single = orvella::get_if<Task>(&value)) {
        return &single->screen;
    }
    return nullptr;
}

const tasks::TasksScreen* Screen::tasks_screen() const {
    // The non-const overload only looks the value up, so the cast changes nothing, and the result
    // is const again.
    return const_cast<Screen*>(this)->tasks_screen();
}

// Pairs the workflow to open with whether there is anyone to address. The second part is false in
// one case alone: a group screen whose group offers no recipients.
std::pair<active::ActiveWorkspaceWorkflowOpen, bool> Screen::add_action(
    const domain::workspace::WorkspaceReader& reader) const {
    using Open = active::ActiveWorkspaceWorkflowOpen;
    using documents::people::individual::IndividualId;
    using orvella::commands::individual::IndividualTarget;
    if (const auto* individual = orvella::get_if<Individual>(&value)) {
        const auto* contact =
            orvella::get_if<IndividualId::Contact>(&individual->screen.individual.value);
        // An individual's screen names its person as the target up front: the contact shown, or
        // the user when the value holds no contact.
        return {Open{Open::AddActionFor{
                    contact == nullptr ? IndividualTarget{IndividualTarget::User{}}
                                       : IndividualTarget{IndividualTarget::Contact{contact->id}}}},
                true};
    }
    if (const auto* group = orvella::get_if<Group>(&value)) {
        const workflows::recipients::RecipientContext recipients{
            workflows::recipients::RecipientContext::Group{group->screen.group}};
        // The group decides only the flag; the workflow opened is the plain AddAction, which does
        // not carry the group.
        return {Open{Open::AddAction{}}, !recipients.choices(reader).empty()};
    }
    return {Open{Open::AddAction{}}, true};
}

std::string to_string(const Screen& screen) {
    return orvella::visit(
        orvella::Overloaded{
            [](const Screen::Account&) { return std::string("account"); },
            [](const Screen::Tasks&) { return std::string("tasks"); },
            [](const Screen::Task&) { return std::string("task"); },
            [](const Screen::Individual& s) {
                return "individual " +
                       documents::people::individual::to_string(s.screen.individual);
            },
            [](const Screen::Group& s) {
                return "group " + std::string(documents::people::group::to_string(s.screen.group));
            }},
        screen.value);
}

// Answers true for destinations other than a single task without building anything, so a deleted
// contact's screen still counts as available here.
bool is_available(const WorkspaceDestination& destination, const TasksContext& context) {
    const auto* task = orvella::get_if<WorkspaceDestination::Task>(&destination.value);
    if (task == nullptr) {
        return true;
    }
    // Builds the complete screen and throws it away after the check. No memo is given, so the call
    // leaves the navigation state's kept memo alone but cannot profit from it.
    const auto built = Screen::from_destination(destination, context, true);
    const auto* screen = built.tasks_screen();
    // The task is available when the section ends up on the very item asked for; a section that
    // settled on another item gives false.
    return screen != nullptr && screen->section.selection == task->selection;
}

}  // namespace orvella::workspace_activity::screens
