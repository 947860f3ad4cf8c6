// The navigation stack of the active workspace: building screens from destinations and sidebar
// items, the home item, going back, and keeping the stack in line with the workspace.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "app/core/domain/people/contact/operations.hpp"
#include "app/core/workspace_activity/screens/navigation/navigation_state.hpp"
#include "app/core/workspace_activity/tests/fixture.hpp"
#include "lib/log/record_capture.hpp"

namespace orvella::workspace_activity::navigation {
namespace {

using documents::people::group::ContactGroup;
using documents::people::individual::IndividualId;
using screens::IndividualScreenSelection;

// One fixed day is used to create the store, to date the call and to read each context, so the
// listings don't depend on the clock.
const auto kNavigationToday = testing::day("2026-03-02");
const auto kNavigationZone = temporal::timezone::Timezone::utc();

// Grace in align with a call today; the partner group is empty.
struct NavigationWorkspace {
    // Members are initialised in declaration order: `grace` is added through `subject`, and `call`
    // needs both. Reordering these three would use a member before it is constructed.
    testing::StoreUnderTest subject{testing::StoreKind::Memory, testing::active_workspace(),
                                    kNavigationToday};
    documents::id::ContactId grace = subject.add_contact("Grace", ContactGroup::Align);
    domain::work::ActionReferences call =
        subject.add_action(IndividualId::contact(grace), "Call", kNavigationToday);
    NavigationState navigation;

    // Each call reads the store anew, so a context reflects changes made since the last one. The
    // result of `use` is handed on, which lets one helper serve a bool in `reconcile` and a pair
    // in `listed_and_fresh`.
    template <class Use>
    decltype(auto) read(Use use) {
        return screens::tasks::TasksContext::read(subject.store(), kNavigationToday,
                                                  kNavigationZone, use);
    }

    void push(const WorkspaceDestination& destination) {
        read([&](const auto& context) { navigation.push(destination, context, true); });
    }

    // The tests take the result to mean that the stack changed: false when there was nothing to
    // drop or add, true after a screen was dropped or the home was added.
    bool reconcile(bool automatic) {
        return read([&](const auto& context) { return navigation.reconcile(context, automatic); });
    }

    // The id is wrapped without checking that the workspace has such a task, so a test can also
    // name one that doesn't exist.
    WorkspaceDestination task_destination(const documents::id::TaskId& id) const {
        return {WorkspaceDestination::Task{screens::tasks::TasksSelection{
            screens::tasks::TasksSelection::Task{domain_identifiers::TaskIdValue::from(id)}}}};
    }

    WorkspaceDestination contact_destination() const {
        return {WorkspaceDestination::Individual{
            {IndividualScreenSelection::Contact{domain_identifiers::ContactIdValue::from(grace)}}}};
    }
};

// Nothing but the open status narrows this list. That status matters in the memo test, which
// completes an entry between two listings.
const WorkspaceDestination kTasks{WorkspaceDestination::Tasks{
    {screens::tasks::PeopleScope{screens::tasks::PeopleScope::Everyone{}},
     screens::tasks::TasksFilter::Open,
     screens::tasks::OwnerScope::All,
     {},
     std::nullopt}}};
const WorkspaceDestination kGroup{WorkspaceDestination::Group{ContactGroup::Partner}};
// The user needs no id from the store, so this destination can be a constant, while a contact's
// has to be built from the fixture's `grace`.
const WorkspaceDestination kUser{
    WorkspaceDestination::Individual{{IndividualScreenSelection::User{}}}};

// Names run from the bottom of the stack to the top. `Screen` has no equality operator, so stacks
// are compared by these texts; a contact's text includes its id, which keeps two contacts apart.
std::vector<std::string> screen_kinds(const NavigationState& navigation) {
    std::vector<std::string> names;
    for (const auto& screen : navigation.screens) {
        names.push_back(screens::to_string(screen));
    }
    return names;
}

// The search runs from the top down and passes over single-task screens. For user, contact, task
// it skips the task and stops at the contact, so the user below is not reached.
TEST(NavigationState, HomeIsTheNearestScreenThatIsNotASingleTask) {
    NavigationWorkspace workspace;
    const auto task = workspace.task_destination(workspace.call.task_id);
    struct Case {
        std::vector<WorkspaceDestination> stack;
        std::optional<HomeSelection> home;
    };
    // A stack holding just a single task has no home, the same as an empty one.
    const std::vector<Case> cases{
        {{kTasks, task, task}, HomeSelection{HomeSelection::Tasks{}}},
        {{task}, std::nullopt},
        {{kGroup, kUser},
         HomeSelection{HomeSelection::Individual{{IndividualScreenSelection::User{}}}}},
        {{kUser, workspace.contact_destination(), task},
         HomeSelection{HomeSelection::Individual{{IndividualScreenSelection::Contact{
             domain_identifiers::ContactIdValue::from(workspace.grace)}}}}},
        {{}, std::nullopt},
    };
    for (const auto& c : cases) {
        // The cases share one workspace, so each has to start from an empty stack.
        workspace.navigation.screens.clear();
        for (const auto& destination : c.stack) {
            workspace.push(destination);
        }
        EXPECT_EQ(workspace.navigation.home_selection(), c.home);
    }
}

// The argument is the number of screens to keep, not the number to remove: 3 screens with a count
// of 1 leave 1, and a count of 5 leaves all 3. The same destination is pushed repeatedly, so the
// sizes also show that repeats are not merged.
TEST(NavigationState, PopToKeepsThePrefixOrNothingChanges) {
    NavigationWorkspace workspace;
    struct Case {
        std::size_t stack;
        std::size_t count;
        std::size_t left;
    };
    for (const auto& c : std::vector<Case>{{2, 2, 2}, {3, 5, 3}, {3, 0, 0}, {3, 1, 1}}) {
        workspace.navigation.screens.clear();
        for (std::size_t index = 0; index < c.stack; ++index) {
            workspace.push(kGroup);
        }
        workspace.navigation.pop_to(c.count);
        EXPECT_EQ(workspace.navigation.screens.size(), c.left);
    }
}

TEST(NavigationState, EmptyStackGetsTheTasksHomeOnlyUnderAutomaticSelection) {
    for (const bool automatic : {true, false}) {
        NavigationWorkspace workspace;
        workspace.push(kGroup);
        workspace.navigation.pop();
        // The first pop already empties the stack; this one checks that popping an empty stack
        // does no harm.
        workspace.navigation.pop();
        ASSERT_TRUE(workspace.navigation.screens.empty());
        // With automatic selection the home is added and a change is reported; without it the
        // stack stays empty and the result is false, so the expected value equals the flag.
        EXPECT_EQ(workspace.reconcile(automatic), automatic);
        EXPECT_EQ(screen_kinds(workspace.navigation),
                  automatic ? std::vector<std::string>{"tasks"} : std::vector<std::string>{});
        if (automatic) {
            // The home selects the first listed task and attaches its journal form.
            const auto* tasks = workspace.navigation.top()->tasks_screen();
            ASSERT_TRUE(tasks->section.selection);
            // These two are asserted, not just expected, because the next line dereferences the
            // form and a null one would crash the test.
            ASSERT_TRUE(tasks->journal_form);
            EXPECT_EQ(tasks->journal_form->entry_id(), workspace.call.entry_id);
        }
    }
}

TEST(NavigationState, DeletedContactDropsItsScreenAndEverythingAbove) {
    NavigationWorkspace workspace;
    workspace.push(kTasks);
    workspace.push(workspace.contact_destination());
    workspace.push(workspace.task_destination(workspace.call.task_id));
    ASSERT_EQ(screen_kinds(workspace.navigation),
              (std::vector<std::string>{
                  "tasks", "individual " + documents::id::to_string(workspace.grace), "task"}));
    // With nothing deleted yet, reconciling reports no change. This baseline ties the later true
    // to the removal.
    EXPECT_FALSE(workspace.reconcile(true));

    // The removal goes straight to the store, so the stack still holds the contact's screen until
    // the next `reconcile`.
    ASSERT_TRUE(workspace.subject.store().apply_operation(
        domain::people::contact::remove::RemoveContactOperation{workspace.grace}));
    EXPECT_TRUE(workspace.reconcile(true));
    // The task screen goes too because it was opened on top of the dropped one, while the tasks
    // screen below stays.
    EXPECT_EQ(screen_kinds(workspace.navigation), std::vector<std::string>{"tasks"});
}

// The ids of the tasks the top screen lists, and those a tasks screen built afresh there lists.
std::pair<std::vector<std::string>, std::vector<std::string>> listed_and_fresh(
    NavigationWorkspace& workspace) {
    // Ids keep the order of the list, so comparing two results checks the sorting as well as the
    // contents.
    const auto ids = [](const std::vector<screens::tasks::ListedTask>& listed) {
        std::vector<std::string> out;
        for (const auto& task : listed) {
            out.push_back(documents::id::to_string(task.task->task_id));
        }
        return out;
    };
    // Both lists are read from the same context, so a difference between them can only come from
    // the screens. The top screen must be a tasks screen, since `tasks_screen()` is dereferenced
    // unchecked.
    return workspace.read([&](const auto& context) {
        // No memo is passed, so the comparison screen doesn't draw on the one under test.
        const auto fresh = screens::Screen::from_destination(kTasks, context, true);
        return std::pair{
            ids(workspace.navigation.top()->tasks_screen()->section.visible_tasks(context)),
            ids(fresh.tasks_screen()->section.visible_tasks(context))};
    });
}

TEST(NavigationState, ADroppedTasksScreenLendsItsMemoToTheNextTasksScreen) {
    NavigationWorkspace workspace;
    // Selecting a root drops the tasks screen on display, where a push would only cover it, and
    // dropping it is what frees its memo.
    const auto select = [&](const WorkspaceDestination& destination) {
        workspace.read([&](const auto& context) {
            workspace.navigation.select_root(destination, context, true);
        });
    };
    select(kTasks);
    const auto memo = workspace.navigation.top()->tasks_screen()->section.memo;
    // Taken once the first screen is built, so an equal count later means that coming back keyed
    // nothing again.
    const auto keyings = memo->keyings();
    select(workspace.contact_destination());
    // Leaving the tasks screen parks its memo in `kept_memo`, ready for the next tasks screen.
    EXPECT_EQ(workspace.navigation.kept_memo, memo);

    // Back with nothing changed: the same memo lists the same tasks without keying them again.
    select(kTasks);
    EXPECT_EQ(workspace.navigation.top()->tasks_screen()->section.memo, memo);
    // The memo is handed over, not shared: once a screen has taken it, the slot is empty.
    EXPECT_EQ(workspace.navigation.kept_memo, nullptr);
    // Checked before `listed_and_fresh`, which lists again, so the count covers building the
    // screen alone.
    EXPECT_EQ(memo->keyings(), keyings);
    auto [listed, fresh] = listed_and_fresh(workspace);
    EXPECT_EQ(listed, fresh);
    const auto before = listed;

    // Changed while away (a new task, one completed): it lists what a fresh memo lists.
    select(kGroup);
    // Both changes happen while the group is shown and the memo sits unused, so it has to notice
    // them when it is taken up again.
    workspace.subject.add_action(IndividualId::contact(workspace.grace), "Visit", kNavigationToday);
    workspace.subject.complete(workspace.call.entry_id, "Talked",
                               documents::work::reaction::Sentiment::Positive,
                               kNavigationToday.add_days(7));
    select(kTasks);
    EXPECT_EQ(workspace.navigation.top()->tasks_screen()->section.memo, memo);
    std::tie(listed, fresh) = listed_and_fresh(workspace);
    // Shows that the changes did alter the list; without this, a stale memo could go unnoticed in
    // the next comparison.
    EXPECT_NE(listed, before);
    EXPECT_EQ(listed, fresh);

    // A tasks screen pushed while one is shown gets a memo of its own; popped, it keeps that one.
    workspace.push(kTasks);
    // The lower tasks screen is still using the first memo and the slot is empty, so there is none
    // to lend.
    const auto pushed = workspace.navigation.top()->tasks_screen()->section.memo;
    EXPECT_NE(pushed, memo);
    workspace.navigation.pop();
    // The memo parked is the one of the popped screen; the tasks screen below goes on with its
    // own.
    EXPECT_EQ(workspace.navigation.kept_memo, pushed);
}

TEST(NavigationScreens, UnknownContactShowsTheInitialTasksScreen) {
    NavigationWorkspace workspace;
    // Installed before the push, because the warning is logged while the screen is being built.
    log::testing::RecordCapture capture;
    // A freshly generated id belongs to no stored contact.
    workspace.push({WorkspaceDestination::Individual{{IndividualScreenSelection::Contact{
        domain_identifiers::ContactIdValue::from(documents::id::ContactId::generate())}}}});
    ASSERT_EQ(screen_kinds(workspace.navigation), std::vector<std::string>{"tasks"});
    // The fallback screen selects nothing, even though the helper pushes with `true`, unlike the
    // home that `reconcile` adds.
    EXPECT_FALSE(workspace.navigation.top()->tasks_screen()->section.selection);
    ASSERT_EQ(capture.messages(log::Level::warn).size(), 1u);
    // Searching backwards from position 0 can match only at the start, so this is a prefix check
    // and the rest of the message is left open.
    EXPECT_EQ(capture.messages(log::Level::warn)[0].rfind(
                  "individual screen could not resolve contact: ", 0),
              0u);
}

TEST(NavigationScreens, SingleTaskIsAvailableWhileItIsListed) {
    NavigationWorkspace workspace;
    workspace.read([&](const auto& context) {
        EXPECT_TRUE(
            screens::is_available(workspace.task_destination(workspace.call.task_id), context));
        EXPECT_FALSE(screens::is_available(
            workspace.task_destination(documents::id::TaskId::generate()), context));
        EXPECT_TRUE(screens::is_available(kGroup, context));
    });
}

TEST(NavigationScreens, AddActionRequestPerScreen) {
    NavigationWorkspace workspace;
    using Open = active::ActiveWorkspaceWorkflowOpen;
    using orvella::commands::individual::IndividualTarget;
    struct Case {
        WorkspaceDestination destination;
        Open request;
        bool enabled;
    };
    // Request and enabled flag are checked apart: the empty partner group still answers with the
    // plain request but is disabled, while Align, which has Grace, is enabled. Individual screens
    // name their target in the request.
    const std::vector<Case> cases{
        {kTasks, Open{Open::AddAction{}}, true},
        {kGroup, Open{Open::AddAction{}}, false},
        {{WorkspaceDestination::Group{ContactGroup::Align}}, Open{Open::AddAction{}}, true},
        {kUser, Open{Open::AddActionFor{IndividualTarget{IndividualTarget::User{}}}}, true},
        {workspace.contact_destination(),
         Open{Open::AddActionFor{IndividualTarget{IndividualTarget::Contact{workspace.grace}}}},
         true},
    };
    for (const auto& c : cases) {
        workspace.navigation.screens.clear();
        workspace.push(c.destination);
        // The reader comes from the context, so the question is asked inside `read`, and the pair
        // is returned by value to outlive it.
        const auto [request, enabled] = workspace.read([&](const auto& context) {
            return workspace.navigation.top()->add_action(context.reader);
        });
        // The cases share these two checks, so the screen's name is added to tell which one
        // failed.
        EXPECT_EQ(active::to_string(request), active::to_string(c.request))
            << screens::to_string(*workspace.navigation.top());
        EXPECT_EQ(enabled, c.enabled) << screens::to_string(*workspace.navigation.top());
    }
}

TEST(NavigationScreens, DisplayForms) {
    NavigationWorkspace workspace;
    // These are the texts of destinations, not of built screens. A single task gives no id, so two
    // different tasks read the same.
    EXPECT_EQ(screens::to_string(workspace.task_destination(workspace.call.task_id)), "task");
    EXPECT_EQ(screens::to_string(kUser), "individual user");
    EXPECT_EQ(screens::to_string(kGroup), "group partner");
    EXPECT_EQ(screens::to_string(WorkspaceDestination{WorkspaceDestination::Account{}}), "account");
}

}  // namespace
}  // namespace orvella::workspace_activity::navigation
