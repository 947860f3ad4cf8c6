// The task list keeps its rows by section and task across renders, shows the core's selection and
// sends a row's open command when another row is chosen; a journal row offers its commands in its
// context menu and by keys; an empty list shows the core's message in place of the rows.
#include <gtest/gtest.h>

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>

#include "app/capabilities/desktop/OrvellaCapabilitiesKit/testing/qt_test_support.hpp"
#include "app/desktop/OrvellaKit/Views/Tasks/task_list_view.hpp"
#include "app/desktop/OrvellaKit/Views/Tasks/tasks_events.hpp"
#include "app/desktop/OrvellaKit/Views/Tasks/tests/tasks_fixtures.hpp"

namespace orvella::kit::tasks {
namespace {

using namespace testing;

// Reads the rows back through the model's own index and data calls, so headers and empty-state
// rows count as well: a section header at row 0 puts its first task at row 1.
QStringList listed(const TaskListModel& model) {
    QStringList rows;
    for (int row = 0; row < model.rowCount(); ++row) {
        rows << model.index(row).data(Qt::AccessibleTextRole).toString();
    }
    return rows;
}

TEST(TaskListModel, KeepsRowsByKeyAndTellsOnlyWhatChanged) {
    capabilities::testing::ensure_qt_application();
    TaskListModel model;
    model.apply({section(SectionKind::Due, {summary(journal(1, "Ada")), summary(journal(2, "Bo"))}),
                 section(SectionKind::Completed, {})});
    EXPECT_EQ(listed(model),
              (QStringList{"Due", "Ada, Check in 1", "Bo, Check in 2", "Completed"}));
    EXPECT_EQ(model.index(1).data(TaskListModel::IdentifierRole).toString(),
              QString::fromStdString("tasks.row.due." + contact_id(1) + ".-"));
    EXPECT_EQ(model.index(1).data(TaskListModel::TaskIdRole).toString(), "j1");
    EXPECT_FALSE(model.flags(model.index(0)) & Qt::ItemIsSelectable) << "a header";

    // The spies are attached after the first apply, so its insertions don't count and the numbers
    // below belong to the second apply alone.
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    auto renamed = journal(2, "Bea");
    // Rows are matched by section and task together. Task 2 stays in Due and is reported as
    // changed; task 1 moves from Due to Completed, which counts as one removal and one insertion,
    // not as a move. The kept Completed header stands between the two new rows, so they arrive as
    // two separate insertions.
    model.apply({section(SectionKind::Due, {summary(renamed), summary(journal(3, "Cy"))}),
                 section(SectionKind::Completed, {summary(journal(1, "Ada"))})});
    EXPECT_EQ(listed(model), (QStringList{"Due", "Bea, Check in 2", "Cy, Check in 3", "Completed",
                                          "Ada, Check in 1"}));
    EXPECT_EQ(removed.count(), 1) << "the first task left the due section";
    EXPECT_EQ(inserted.count(), 2) << "the third task, and the first in completed";
    EXPECT_EQ(changed.count(), 1) << "only the renamed row";
    EXPECT_EQ(reset.count(), 0);

    // Reversed: the kept rows change order, and the list is laid out anew.
    model.apply({section(SectionKind::Due, {summary(journal(3, "Cy")), summary(renamed)}),
                 section(SectionKind::Completed, {summary(journal(1, "Ada"))})});
    // The spies still run from the step before, where the reset count was 0, so 1 here belongs to
    // the swap of tasks 2 and 3 alone.
    EXPECT_EQ(reset.count(), 1);
    EXPECT_EQ(listed(model).at(1), "Cy, Check in 3");
}

// One case for the parameterized test: `shown` is applied first, then `next`, and `listed` is the
// text expected afterwards. `changed` holds row numbers in the flat list, headers included. `name`
// becomes part of the test's name, so it must be unique and made of letters, digits or
// underscores.
struct RenderAgain {
    std::string name;
    std::vector<SectionModel> shown;
    std::vector<SectionModel> next;
    QStringList listed;
    // The rows reported changed; none inserted, removed or laid out anew.
    std::vector<int> changed;
};

class TaskListModelRenderAgain : public ::testing::TestWithParam<RenderAgain> {};

TEST_P(TaskListModelRenderAgain, ReportsOnlyTheRowsThatDiffer) {
    capabilities::testing::ensure_qt_application();
    TaskListModel model;
    model.apply(GetParam().shown);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    model.apply(GetParam().next);
    EXPECT_EQ(listed(model), GetParam().listed);
    std::vector<int> rows;
    // Argument 0 of dataChanged is the top-left index, so a signal spanning several rows would be
    // noted by its first row alone; the expected lists therefore hold one number for each signal.
    for (const auto& signal : changed) {
        rows.push_back(signal.at(0).value<QModelIndex>().row());
    }
    EXPECT_EQ(rows, GetParam().changed);
    // Counts can't be negative, so a sum of 0 proves that none of the three signals was sent.
    EXPECT_EQ(inserted.count() + removed.count() + reset.count(), 0);
}

SectionModel due_section(std::vector<TaskSummaryModel> tasks) {
    return section(SectionKind::Due, std::move(tasks));
}

// The title is fixed and the message is the caller's, so two results can differ in the message
// while the row's listed text stays the same.
SectionModel caught_up(std::string message) {
    auto made = section(SectionKind::Due, {});
    made.empty_title = "You're all caught up!";
    made.empty_message = std::move(message);
    return made;
}

// Built during static initialization, before a test body calls ensure_qt_application, so the
// fixture functions used here must work without a QApplication.
const auto ada_row = summary(journal(1, "Ada"));
const auto bo_row = summary(schedule(2, "Bo"));
const auto cy_row = summary(journal(3, "Cy"));

// Equal content built anew must stay silent, so summaries are compared by value. With the header
// at row 0 and Ada at 1, renaming Bo reports row 2. A new empty message reports row 1 although its
// listed text is unchanged. A task given twice in a section is listed once, at its first place:
// Ada, Bo, Ada, Cy shows as Ada, Bo, Cy, so dropping or adding the repeat changes no row.
INSTANTIATE_TEST_SUITE_P(
    Tasks, TaskListModelRenderAgain,
    ::testing::Values(
        RenderAgain{"TheSameSummaries",
                    {due_section({ada_row, bo_row, cy_row})},
                    {due_section({ada_row, bo_row, cy_row})},
                    {"Due", "Ada, Check in 1", "Bo, Plan the next step", "Cy, Check in 3"},
                    {}},
        RenderAgain{"EqualSummariesMadeAgain",
                    {due_section({ada_row, bo_row, cy_row})},
                    {due_section({summary(journal(1, "Ada")), summary(schedule(2, "Bo")),
                                  summary(journal(3, "Cy"))})},
                    {"Due", "Ada, Check in 1", "Bo, Plan the next step", "Cy, Check in 3"},
                    {}},
        RenderAgain{"OneRenamed",
                    {due_section({ada_row, bo_row, cy_row})},
                    {due_section({ada_row, summary(schedule(2, "Bea")), cy_row})},
                    {"Due", "Ada, Check in 1", "Bea, Plan the next step", "Cy, Check in 3"},
                    {2}},
        RenderAgain{"AnEmptyStatesMessage",
                    {caught_up("No tasks due today."), section(SectionKind::Completed, {ada_row})},
                    {caught_up("Nothing due."), section(SectionKind::Completed, {ada_row})},
                    {"Due", "You're all caught up!", "Completed", "Ada, Check in 1"},
                    {1}},
        RenderAgain{"ATaskNoLongerListedTwice",
                    {due_section({ada_row, bo_row, ada_row, cy_row})},
                    {due_section({ada_row, bo_row, cy_row})},
                    {"Due", "Ada, Check in 1", "Bo, Plan the next step", "Cy, Check in 3"},
                    {}},
        RenderAgain{"ATaskNowListedTwice",
                    {due_section({ada_row, bo_row, cy_row})},
                    {due_section({ada_row, bo_row, cy_row, bo_row})},
                    {"Due", "Ada, Check in 1", "Bo, Plan the next step", "Cy, Check in 3"},
                    {}}),
    [](const auto& instance) { return instance.param.name; });

// Due has both a task and empty-state texts, and the texts win: Ada's row is left out. Upcoming
// has a message without a title, so the message becomes the row's text. Completed has neither and
// shows its header alone.
TEST(TaskListModel, ASectionsEmptyStateTakesThePlaceOfItsTasks) {
    capabilities::testing::ensure_qt_application();
    TaskListModel model;
    auto due = section(SectionKind::Due, {summary(journal(1, "Ada"))});
    due.empty_title = "You're all caught up!";
    due.empty_message = "No tasks due today.";
    auto upcoming = section(SectionKind::Upcoming, {});
    upcoming.empty_message = "Nothing planned.";
    model.apply({due, upcoming, section(SectionKind::Completed, {})});
    EXPECT_EQ(listed(model), (QStringList{"Due", "You're all caught up!", "Upcoming",
                                          "Nothing planned.", "Completed"}));
    // With a title present, the title is the row's text and the message moves to its description.
    EXPECT_EQ(model.index(1).data(Qt::AccessibleDescriptionRole).toString(), "No tasks due today.");
    EXPECT_EQ(model.first_row_of("j1"), -1) << "the section's tasks are not shown";
}

// Members are initialized in the order they are declared, and that order matters: the application
// must exist before the view, a widget, is made; `sent` before the updater whose callback appends
// to it; and the updater before the view that is built with it.
class TaskListTest : public ::testing::Test {
  protected:
    void SetUp() override {
        view.resize(380, 600);
        view.show();
    }
    void apply(const SummariesModel& tasks, std::optional<std::string> selected,
               const std::string& empty = "No tasks match these filters.") {
        FilterControlModel filters;
        filters.search.label = "Search";
        filters.label = "Filter";
        filters.summary = "Open tasks · 2";
        SortControlModel sort;
        sort.reverse = numbered_command("Show Newest First", 990);
        view.apply(filters, sort, tasks, selected, empty);
        // Lets pending layout and paint events run, so that row positions are settled before a
        // test clicks or measures.
        QCoreApplication::processEvents();
    }
    // visualRect answers in viewport coordinates, so the click goes to the viewport and not to the
    // list itself. Row numbers include headers.
    void click_row(int row) {
        auto* list = view.list();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                          list->visualRect(list->model()->index(row, 0)).center());
    }

    const bool qt_ready = (capabilities::testing::ensure_qt_application(), true);
    std::vector<app::Event> sent;
    CoreUpdater front{[this](const app::Event& event) { sent.push_back(event); }};
    TaskListView view{front};
    // Gives three rows: the Due header at 0, Ada's journal task at 1 and Bo's schedule task at 2.
    SummariesModel two = summaries(
        {section(SectionKind::Due, {summary(journal(1, "Ada")), summary(schedule(2, "Bo"))})});
};

TEST_F(TaskListTest, ChoosingAnotherRowSendsItsOpenCommandAndTheSelectionStaysTheCores) {
    apply(two, "j1");
    auto* list = view.list();
    EXPECT_EQ(list->currentIndex().row(), 1);
    click_row(1);
    EXPECT_TRUE(sent.empty()) << "the selected row again";
    click_row(2);
    EXPECT_EQ(sent, std::vector<app::Event>{sent_event(2)});
    EXPECT_EQ(list->currentIndex().row(), 2) << "shown until the core answers";
    // Applying the same tasks with "j1" still selected stands for a core that did not accept the
    // choice; the view must go back from row 2 to row 1.
    apply(two, "j1");
    EXPECT_EQ(list->selectionModel()->selectedIndexes().front().row(), 1)
        << "the core kept its selection";
    // The count stays at the one event sent by the click on row 2.
    click_row(0);
    EXPECT_EQ(sent.size(), 1u) << "a header is never chosen";
}

TEST_F(TaskListTest, AJournalRowsMenuAndKeysRunItsCommandsAScheduleRowOffersNone) {
    apply(two, "j1");
    auto menu = view.list()->context_menu(1);
    ASSERT_NE(menu, nullptr);
    QStringList names;
    for (auto* action : menu->actions()) {
        names << action->objectName();
    }
    EXPECT_EQ(names, (QStringList{"tasks.task.j1.edit.menu", "tasks.task.j1.defer.menu.menu",
                                  "tasks.task.j1.skip.menu", "separator.end",
                                  "tasks.task.j1.delete.menu"}));
    EXPECT_TRUE(menu->actions().front()->shortcut().isEmpty()) << "no key equivalents in a row";
    // Delete is the last action, after the separator; triggering it sends event 201, the same one
    // the Delete key sends below.
    menu->actions().back()->trigger();
    EXPECT_EQ(sent, std::vector<app::Event>{sent_event(201)});
    EXPECT_EQ(view.list()->context_menu(2), nullptr) << "a schedule row";

    // Cleared so that the key presses are checked apart from the menu's event. The keys act on the
    // selected row, Ada's, and need the list to have focus.
    sent.clear();
    view.list()->setFocus();
    QTest::keyClick(view.list(), Qt::Key_E, Qt::ControlModifier);
    QTest::keyClick(view.list(), Qt::Key_Delete);
    EXPECT_EQ(sent, (std::vector<app::Event>{sent_event(101), sent_event(201)}));
}

TEST_F(TaskListTest, TheChosenRowsDatesStandBeforeItsButtonsNotUnderThem) {
    apply(two, "j1");
    auto* list = view.list();
    auto* buttons = list->findChild<QWidget*>("row.actions");
    // The buttons may appear some time after the selection is applied, so the test waits for them
    // before reading their geometry.
    ASSERT_TRUE(capabilities::testing::run_until([&] { return buttons->isVisible(); }));
    QCoreApplication::processEvents();
    const auto row = list->visualRect(list->model()->index(1, 0));
    ASSERT_EQ(buttons->geometry().top(), row.top());
    // The strip just before the buttons, across both lines: the name is short, so only the
    // dates ("Today", "Mar 2") can draw there.
    const auto image = list->viewport()->grab().toImage();
    // A pixel just inside the row's corner, where no text is drawn, gives the background that the
    // strip is compared with.
    const QColor fill = image.pixelColor(row.left() + 1, row.top() + 1);
    int drawn = 0;
    // Counts the pixels that differ from the background in the 40 columns left of the buttons,
    // leaving out 4 pixels at the top and bottom so the row's edges don't count. Asking for more
    // than 20 keeps a few stray pixels from passing as text.
    for (int x = buttons->geometry().left() - 40; x < buttons->geometry().left(); ++x) {
        for (int y = row.top() + 4; y < row.bottom() - 4; ++y) {
            drawn += image.pixelColor(x, y) != fill ? 1 : 0;
        }
    }
    EXPECT_GT(drawn, 20) << "the dates were drawn under the buttons";
}

TEST_F(TaskListTest, AnEmptyListShowsTheCoresMessageUnderTheSearchAndSummary) {
    apply(summaries({section(SectionKind::Due, {})}), std::nullopt);
    QWidget* shown = nullptr;
    // Searches by name and takes the visible widget, because a hidden one may carry the same name;
    // the list itself must be hidden here.
    for (auto* widget : view.findChildren<QWidget*>("tasks.task.list")) {
        if (widget->isVisible()) {
            shown = widget;
        }
    }
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->accessibleName(), "No tasks match these filters.");
    EXPECT_FALSE(view.list()->isVisible());
    EXPECT_TRUE(view.findChild<QWidget*>("tasks.search.input")->isVisible());
    EXPECT_TRUE(view.findChild<QWidget*>("tasks.task.filter.summary")->isVisible());
    EXPECT_FALSE(view.findChild<QWidget*>("tasks.search.clear.button")->isVisible());
}

TEST_F(TaskListTest, SearchTypingReachesTheCoreOnceATurnAsTheSectionsSearch) {
    apply(two, std::nullopt);
    auto* field = view.findChild<QLineEdit*>("tasks.search.input");
    ASSERT_NE(field, nullptr);
    // Two key presses must end in one event holding "ad", not one for "a" and another for "ad";
    // nothing may be sent while the keys are still being handled.
    QTest::keyClicks(field, "ad");
    EXPECT_TRUE(sent.empty());
    // The turn's search reaches the core from the event loop, later on a busy machine.
    ASSERT_TRUE(capabilities::testing::run_until([&] { return !sent.empty(); }));
    // Waiting on after the first event gives a second one time to arrive, which the exact
    // comparison below would then catch.
    capabilities::testing::run_for(std::chrono::milliseconds(30));
    EXPECT_EQ(sent, std::vector<app::Event>{search_event("ad")});
}

}  // namespace
}  // namespace orvella::kit::tasks
