// The filter menu sends a choice's own event whether it is turned on or off, shows a choice
// without an event disabled, leaves out the empty submenus and the dates' clear, reads out what is
// in force, and its date range editor closes without sending anything.
#include <gtest/gtest.h>
#include <malloc.h>

#include <QAction>
#include <QMenu>
#include <QPushButton>
#include <QTest>

#include "app/capabilities/desktop/OrvellaCapabilitiesKit/testing/qt_test_support.hpp"
#include "app/desktop/OrvellaKit/Views/Tasks/tasks_filter_control.hpp"
#include "app/desktop/OrvellaKit/Views/Tasks/tests/tasks_fixtures.hpp"

namespace orvella::kit::tasks {
namespace {

using namespace testing;
using task_models::filter::TaskSummaryStatusFilterViewModel;

FilterControlModel filters() {
    FilterControlModel model;
    model.label = "Filter";
    model.status_label = "Status";
    model.status_choices = {
        {"Open", true, TaskSummaryStatusFilterViewModel::Open, numbered_event(1)},
        {"Completed", false, TaskSummaryStatusFilterViewModel::Completed, numbered_event(2)},
        {"All", false, TaskSummaryStatusFilterViewModel::All, numbered_event(3)}};
    model.kind_label = "Kind";
    model.scope_label = "People";
    model.everyone = {"everyone", "Everyone", true, numbered_event(4)};
    model.user = {"user", "Me", false, std::nullopt};
    model.groups_label = "Groups";
    model.owner_label = "Owner";
    model.owner_choices = {{"mine", "Mine", false, numbered_event(5)}};
    model.sentiment.label = "Reaction";
    model.dates.label = "Dates";
    model.dates.summary = "Any date";
    model.dates.done_label = "Done";
    model.dates.start = date_picker(10);
    model.dates.start.label = "From";
    model.dates.end = date_picker(20);
    model.dates.end.label = "To";
    return model;
}

class TasksFilterTest : public ::testing::Test {
  protected:
    QAction* action(const char* name) {
        return control.findChild<QAction*>(QString::fromLatin1(name));
    }
    // Opens the people's submenu and closes it again, as a person looking through it does.
    void open_people() {
        auto* people = control.findChild<QMenu*>("tasks.task.filter.individuals.menu");
        ASSERT_NE(people, nullptr);
        people->popup(QPoint(0, 0));
        people->hide();
    }
    std::size_t people_listed() {
        std::size_t listed = 0;
        for (const auto* item : control.findChildren<QAction*>()) {
            listed += item->objectName().startsWith("tasks.task.filter.scope.contact-") ? 1 : 0;
        }
        return listed;
    }

    const bool qt_ready = (capabilities::testing::ensure_qt_application(), true);
    std::vector<app::Event> sent;
    CoreUpdater front{[this](const app::Event& event) { sent.push_back(event); }};
    TasksFilterControl control{front};
};

TEST_F(TasksFilterTest, AChoiceSendsItsOwnEventOnOrOffAndItsMarkFollowsTheCore) {
    control.apply(filters());
    auto* open = action("tasks.task.filter.status.open.button");
    auto* completed = action("tasks.task.filter.status.completed.button");
    ASSERT_TRUE(open && completed);
    EXPECT_TRUE(open->isChecked());
    open->trigger();
    completed->trigger();
    EXPECT_EQ(sent, (std::vector<app::Event>{sent_event(1), sent_event(2)}));
    EXPECT_TRUE(open->isChecked());
    EXPECT_FALSE(completed->isChecked());
    auto* user = action("tasks.task.filter.scope.user.button");
    ASSERT_NE(user, nullptr);
    EXPECT_FALSE(user->isEnabled()) << "no event: disabled";
    EXPECT_EQ(control.findChild<QMenu*>("tasks.task.filter.groups.menu"), nullptr)
        << "no groups, no submenu";
    EXPECT_EQ(action("tasks.task.filter.date.clear.button"), nullptr);
    EXPECT_NE(action("tasks.task.filter.date.summary"), nullptr);
    EXPECT_EQ(control.accessibleDescription(), "Status, Open. People, Everyone. Dates, Any date");
}

// A person added at a time, as the core renders the filter after each add:
// the menu holds the choices of the last model alone, and the heap does not grow with the
// rebuilds, only with the people.
TEST_F(TasksFilterTest, ARebuildKeepsOnlyTheChoicesItShows) {
    constexpr int people = 300;
    auto model = filters();
    model.individuals_label = "People";
    const auto heap = [] { return mallinfo2().uordblks; };
    control.apply(model);
    const auto fixed = control.findChildren<QAction*>().size();
    const auto menus = control.findChildren<QMenu*>().size();
    const auto before = heap();
    std::vector<task_models::screen::TasksScopeFilterChoiceViewModel> individuals;
    for (int n = 1; n <= people; ++n) {
        individuals.push_back({"contact-" + std::to_string(n), "Person " + std::to_string(n), false,
                               numbered_event(n)});
        model.individuals.assign(individuals.begin(), individuals.end());
        control.apply(model);
    }
    EXPECT_EQ(control.findChildren<QMenu*>().size(), menus) << "the one people's submenu";
    open_people();
    // The people's submenu and its action were there from the start; an action a person.
    EXPECT_EQ(control.findChildren<QAction*>().size(), fixed + people);
    EXPECT_LT(heap() - before, std::size_t{16} << 20)
        << "kept submenus took about 3 KiB a person a rebuild: 130 MiB here";
}

// One item a contact made on every render cost each add at a thousand contacts more than the
// render itself: the people's items are made as their submenu opens, from the latest model, and
// only when they changed since.
TEST_F(TasksFilterTest, ThePeoplesItemsAreMadeAsTheirSubmenuOpensFromTheLatestChoices) {
    auto model = filters();
    model.individuals_label = "People";
    std::vector<task_models::screen::TasksScopeFilterChoiceViewModel> individuals;
    for (int n = 1; n <= 300; ++n) {
        individuals.push_back({"contact-" + std::to_string(n), "Person " + std::to_string(n), false,
                               numbered_event(n)});
    }
    model.individuals.assign(individuals.begin(), individuals.end());
    control.apply(model);
    EXPECT_EQ(people_listed(), 0U) << "closed, nothing made";
    open_people();
    EXPECT_EQ(people_listed(), 300U);
    auto* first = action("tasks.task.filter.scope.contact-1.button");
    ASSERT_NE(first, nullptr);
    first->trigger();
    EXPECT_EQ(sent, (std::vector<app::Event>{sent_event(1)}));
    open_people();
    EXPECT_EQ(action("tasks.task.filter.scope.contact-1.button"), first) << "unchanged, kept";
    individuals.push_back({"contact-301", "Person 301", true, numbered_event(301)});
    model.individuals.assign(individuals.begin(), individuals.end());
    control.apply(model);
    EXPECT_EQ(people_listed(), 300U) << "closed, the new person waits for the opening";
    open_people();
    EXPECT_EQ(people_listed(), 301U);
    auto* added = action("tasks.task.filter.scope.contact-301.button");
    ASSERT_NE(added, nullptr);
    EXPECT_TRUE(added->isChecked());
}

TEST_F(TasksFilterTest, TheDateRangeEditorSendsThePickersChoicesAndClosesWithoutSending) {
    auto model = filters();
    model.dates.clear = numbered_event(30);
    control.apply(model);
    action("tasks.filter.dates.edit.button")->trigger();
    auto* editor = control.date_editor();
    ASSERT_TRUE(editor->isVisible());
    auto* none = editor->findChild<QAction*>("tasks.filter.dates.from.input.option.none.button");
    ASSERT_NE(none, nullptr);
    none->trigger();
    EXPECT_EQ(sent, std::vector<app::Event>{sent_event(10)});
    QTest::mouseClick(editor->findChild<QPushButton*>("tasks.filter.dates.close"), Qt::LeftButton);
    EXPECT_FALSE(editor->isVisible());
    EXPECT_EQ(sent.size(), 1u);
    action("tasks.task.filter.date.clear.button")->trigger();
    EXPECT_EQ(sent.back(), sent_event(30));
}

}  // namespace
}  // namespace orvella::kit::tasks
