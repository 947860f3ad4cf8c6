// The workspace item a screen reports for automation while it is on screen: a contact's screen
// and the user's, and the task details pane on the tasks screen and alone, each case by what its
// view model holds; leaving the screen, hiding the window and closing the level drop it, and a
// level kept off screen reports nothing.
#include <gtest/gtest.h>

#include <QVBoxLayout>
#include <memory>

#include "app/capabilities/desktop/OrvellaCapabilitiesKit/testing/qt_test_support.hpp"
#include "app/desktop/OrvellaKit/Components/entity_annotation.hpp"
#include "app/desktop/OrvellaKit/Views/Profile/tests/profile_fixtures.hpp"
#include "app/desktop/OrvellaKit/Views/Tasks/tests/tasks_fixtures.hpp"
#include "app/desktop/OrvellaKit/Views/Workspace/active_workspace_view.hpp"
#include "app/desktop/OrvellaKit/Views/Workspace/tests/workspace_fixtures.hpp"

namespace orvella::kit::workspace {
namespace {

using account::testing::through_bridge;
using ready_models::task_summaries::target::TargetKindViewModel;
namespace tasks_testing = tasks::testing;
using tasks::DetailsModel;
using tasks::DetailsSectionModel;

// Everything but the kind and the identifier is the same for a contact and for the user, so a
// difference in the reported item comes from those two. A contact without an identifier has
// nothing to report, while the user, also built without one, is expected as "user".
WorkspaceScreenModel individual(TargetKindViewModel kind, std::optional<std::string> id) {
    active_models::IndividualDetailsScreenViewModel screen;
    screen.id = std::move(id);
    screen.kind = kind;
    screen.name = "Ada Lovelace";
    screen.profile = profile::testing::section();
    screen.recent_entries_title = "Recent entries";
    return {WorkspaceScreenModel::Individual{std::move(screen)}};
}

// The tasks screen with `details` in its pane, or the pane alone as the screen of one task.
WorkspaceScreenModel tasks_screen_with(DetailsSectionModel details, bool alone) {
    // One model serves both forms: `alone` changes just the alternative that wraps it, so the
    // pane's content is the same whether it stands on the tasks screen or by itself.
    ready_models::task_summaries::screen::TasksViewModel tasks;
    tasks.title = "Tasks";
    tasks.task_details = std::move(details);
    if (alone) {
        return {WorkspaceScreenModel::Task{std::move(tasks)}};
    }
    return {WorkspaceScreenModel::TaskSummaries{std::move(tasks)}};
}

// Summary "s1" of a schedule task.
DetailsSectionModel schedule_task(bool completed) {
    tasks::ScheduleDetailsModel details;
    details.task = tasks_testing::schedule(1, "Ada");
    // Completion is set on a task that otherwise stays the same. Both forms are expected to report
    // "s1", so for a schedule task the date must not change the item.
    if (completed) {
        details.task.completed = "2025-03-01";
    }
    details.header.title = details.task.title;
    return {DetailsSectionModel::Current{DetailsModel{DetailsModel::Schedule{details}}}};
}

// Summary "j2" of the task with identifier 2; completed, with entry "e2" or none.
DetailsSectionModel journal_task(std::optional<std::string> completed,
                                 std::optional<std::string> entry) {
    // Three identifiers could be reported here: the summary's "j2", the task's own from
    // `contact_id(2)`, and the entry's "e2". An open task is expected under the second even when
    // it has an entry, a completed one under the third, and a completed one without an entry
    // reports nothing.
    tasks::JournalDetailsModel details;
    details.task = tasks_testing::journal(2, "Ada", false);
    details.task.completed = std::move(completed);
    // Without an identifier the entry stays unset, which is a different case from an entry whose
    // identifier is empty.
    if (entry) {
        details.task.entry = ready_models::task_summaries::entries::EntrySummaryViewModel{};
        details.task.entry->id = *entry;
    }
    details.header.title = details.task.occurrence.title;
    return {DetailsSectionModel::Current{DetailsModel{DetailsModel::Journal{details}}}};
}

ShownEntity shown(std::string_view type, std::string identifier) {
    return {std::string(type), std::move(identifier)};
}

class ShownEntityTest : public ::testing::Test {
  protected:
    // Members are initialised in declaration order, so the application exists before the updater
    // and before a test body creates its first widget, which Qt requires. The comma expression
    // gives the flag its value once the call has returned.
    const bool qt_ready = (capabilities::testing::ensure_qt_application(), true);
    // Events are dropped, as these tests read `shown_entity()` and send no commands.
    CoreUpdater updater{[](const app::Event&) {}};
};

TEST_F(ShownEntityTest, EachScreenReportsTheItemItShowsUntilItIsLeft) {
    const struct {
        const char* name;
        WorkspaceScreenModel screen;
        std::optional<ShownEntity> expected;
    } cases[] = {
        {"a contact's screen", individual(TargetKindViewModel::Contact, "c1"),
         shown(entity_type::contact, "c1")},
        {"a contact's screen without its identifier",
         individual(TargetKindViewModel::Contact, std::nullopt), std::nullopt},
        {"the user's screen", individual(TargetKindViewModel::User, std::nullopt),
         shown(entity_type::user, "user")},
        {"a schedule task on the tasks screen", tasks_screen_with(schedule_task(false), false),
         shown(entity_type::task, "s1")},
        {"a completed schedule task alone", tasks_screen_with(schedule_task(true), true),
         shown(entity_type::task, "s1")},
        {"an open journal task, by its task's identifier",
         tasks_screen_with(journal_task(std::nullopt, "e2"), false),
         shown(entity_type::task, tasks_testing::contact_id(2))},
        {"a completed journal task with its entry",
         tasks_screen_with(journal_task("2025-03-01", "e2"), true),
         shown(entity_type::entry, "e2")},
        {"a completed journal task without an entry",
         tasks_screen_with(journal_task("2025-03-01", std::nullopt), true), std::nullopt},
        {"no task selected",
         tasks_screen_with({DetailsSectionModel::Unavailable{"Select a task"}}, false),
         std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a level of its own, destroyed at the end of the pass, so no case can pass
        // on an item left by the one before.
        ActiveWorkspaceView level(updater, std::nullopt);
        level.resize(900, 700);
        level.show();
        level.apply(through_bridge(testing::active_workspace({}, c.screen)));
        EXPECT_EQ(shown_entity(), c.expected);
        // The same level stays visible and takes another screen, so the item has to go because of
        // the new view model and not because anything was hidden or deleted.
        level.apply(through_bridge(testing::active_workspace({}, testing::account_screen())));
        EXPECT_EQ(shown_entity(), std::nullopt) << "the account screen in its place";
    }
}

TEST_F(ShownEntityTest, OnlyALevelOnScreenReportsAndItsItemGoesWithTheWindowOrTheLevel) {
    const auto contact = [](const char* id) {
        return through_bridge(
            testing::active_workspace({}, individual(TargetKindViewModel::Contact, id)));
    };
    QWidget window;
    auto* column = new QVBoxLayout(&window);
    auto* top = new ActiveWorkspaceView(updater, std::nullopt);
    auto* below = new ActiveWorkspaceView(updater, std::nullopt);
    // Adding the levels to the layout makes the window their parent. Deleting one by hand later
    // also takes it out of the window, so it is not deleted a second time when the window goes out
    // of scope.
    column->addWidget(top);
    column->addWidget(below);
    // An explicit hide has to come before the window is shown: Qt shows a window's children along
    // with it, except those hidden explicitly.
    below->hide();
    window.show();
    top->apply(contact("c1"));
    // The hidden level gets its model last, and "c1" is still expected, so coming later counts for
    // nothing while a level is off screen.
    below->apply(contact("c2"));
    EXPECT_EQ(shown_entity(), shown(entity_type::contact, "c1"));

    // The level itself gets no hide call here; it leaves the screen with its window. When the
    // window returns, "c1" is expected without another `apply`, so the level must keep its item
    // while hidden.
    window.hide();
    EXPECT_EQ(shown_entity(), std::nullopt);
    window.show();
    EXPECT_EQ(shown_entity(), shown(entity_type::contact, "c1"));

    top->apply(contact("c3"));
    EXPECT_EQ(shown_entity(), shown(entity_type::contact, "c3")) << "the latest view model";
    // The level reports the "c2" it was given while hidden, and takes precedence over "c3"
    // although the upper level is still visible.
    below->show();
    EXPECT_EQ(shown_entity(), shown(entity_type::contact, "c2")) << "the one that came last";
    // With "c2" gone, "c3" must come back without a new model, so a later level may cover an
    // earlier one's item but not overwrite it.
    delete below;
    EXPECT_EQ(shown_entity(), shown(entity_type::contact, "c3"));
    delete top;
    EXPECT_EQ(shown_entity(), std::nullopt);
}

}  // namespace
}  // namespace orvella::kit::workspace
