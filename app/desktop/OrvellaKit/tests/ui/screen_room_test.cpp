// Room on the screen and signs of a wait, in the real application against the local server: a new
// account signs up and onboards, adds contacts, opens a contact and a task, opens a sheet, locks,
// unlocks and starts again, with the main window at 1200×720, 1366×768 and as large as the screen
// allows. At each size the goal shelf stands inside the window, the sidebar's list shows its rows
// whole above the sync status, the profile's columns are readable, a sheet fits and leaves the
// menus in place, the detail pane opens at its top, every wait shows a busy indicator, and one
// window carries the start-up to the workspace. A whole-screen screenshot of every step. Run
// through tests/support/private_desktop_session.sh.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QMenuBar>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <algorithm>
#include <set>
#include <tuple>
#include <utility>

#include "app/capabilities/desktop/OrvellaCapabilitiesKit/testing/qt_test_support.hpp"
#include "app/desktop/OrvellaKit/tests/ui/onboarding_steps.hpp"
#include "app/desktop/OrvellaKit/tests/ui/sidebar_steps.hpp"
#include "app/desktop/OrvellaKit/tests/ui/tasks_steps.hpp"
#include "app/desktop/OrvellaKit/tests/ui/ui_session.hpp"

namespace orvella::kit::ui_testing {
namespace {

using capabilities::testing::run_until;
using ScreenRoom = AppSession;

struct WindowSize {
    std::string name;
    QSize size;  // empty: as large as the screen allows
};

std::vector<WindowSize> window_sizes() {
    return {{"1200x720", {1200, 720}}, {"1366x768", {1366, 768}}, {"largest", {}}};
}

// Gives the main window that size, as a person drags its corner or maximises it.
void size_window(QWidget& window, const WindowSize& size) {
    if (size.size.isEmpty()) {
        window.showMaximized();
        const auto room = window.screen()->availableGeometry().size();
        // Without a window manager maximising does nothing: the window takes the screen's room.
        run_until([&] { return window.isMaximized() && window.width() > 1366; },
                  std::chrono::seconds(2));
        if (window.width() <= 1366) {
            window.showNormal();
            window.setGeometry(QRect(QPoint(0, 0), room));
        }
    } else {
        window.showNormal();
        window.resize(size.size);
    }
    run_until([&] { return size.size.isEmpty() || window.size() == size.size; },
              std::chrono::seconds(2));
    QTest::qWait(300);
}

// The widget's rectangle in its window's coordinates.
QRect in_window(const QWidget& widget) {
    return QRect(widget.mapTo(widget.window(), QPoint(0, 0)), widget.size());
}

// The goal shelf's visible part and the step's buttons stand inside the window.
void expect_goal_step_fits(QWidget& window, const std::string& size) {
    auto* card = visible_widget(QRegularExpression(QStringLiteral("^onboarding\\.goal\\.page\\.")));
    ASSERT_NE(card, nullptr);
    // The card's row, then the scroll area's viewport that shows it.
    const auto* viewport = card->parentWidget()->parentWidget();
    EXPECT_TRUE(window.rect().contains(in_window(*viewport))) << size << ": the shelf is cut off";
    for (const auto* button : {"onboarding.goal.back.button", "onboarding.goal.continue.button"}) {
        auto* shown = visible_widget(QString::fromLatin1(button));
        ASSERT_NE(shown, nullptr) << button;
        EXPECT_TRUE(window.rect().contains(in_window(*shown))) << size << ": " << button;
    }
}

// The sidebar's list shows at least six rows whole, above the sync status.
void expect_sidebar_rows_fit(const std::string& size) {
    auto* list = qobject_cast<QAbstractItemView*>(visible_widget("sidebar.contacts.list"));
    auto* status = visible_widget(QRegularExpression(QStringLiteral("^sidebar\\.status")));
    ASSERT_NE(list, nullptr);
    ASSERT_NE(status, nullptr);
    int whole = 0;
    for (int row = 0; row < list->model()->rowCount(); ++row) {
        whole += list->viewport()->rect().contains(list->visualRect(list->model()->index(row, 0)))
                     ? 1
                     : 0;
    }
    EXPECT_GE(whole, 6) << size << ": the list shows too few rows";
    EXPECT_LE(in_window(*list->viewport()).bottom(), in_window(*status).top())
        << size << ": the list runs under the sync status";
}

// Every row of the profile's upcoming columns shows its whole text, broken between words.
void expect_upcoming_rows_whole(const std::string& size) {
    auto* column = visible_widget("profile.schedule");
    ASSERT_NE(column, nullptr);
    const auto rows = column->findChildren<QAbstractButton*>(
        QRegularExpression(QStringLiteral("^profile\\.task\\.")));
    ASSERT_FALSE(rows.isEmpty());
    for (const auto* row : rows) {
        EXPECT_EQ(row->text().replace(QLatin1Char('\n'), QLatin1Char(' ')), row->accessibleName())
            << size << ": the row is cut";
        EXPECT_TRUE(column->rect().contains(QRect(row->mapTo(column, QPoint(0, 0)), row->size())))
            << size << ": the row runs out of its column";
    }
}

// Every scrolling area the window shows stands at its top.
void expect_scrolled_to_top(QWidget& window, const std::string& screen) {
    for (const auto* area : window.findChildren<QScrollArea*>()) {
        if (area->isVisible() && area->window() == &window) {
            EXPECT_EQ(area->verticalScrollBar()->value(), 0)
                << screen << ": " << area->objectName().toStdString() << " opens scrolled";
        }
    }
}

// The menu bar's titles as a person reads them, in order, and which of them can be opened.
QStringList menu_titles(QWidget& window) {
    QStringList titles;
    for (const auto* action : window.findChild<QMenuBar*>()->actions()) {
        if (action->isVisible()) {
            titles << action->text() + (action->isEnabled() ? "" : " (disabled)");
        }
    }
    return titles;
}

}  // namespace

TEST_F(ScreenRoom, TheWindowFitsItsContentAtCommonSizesAndEveryWaitShowsItIsBusy) {
    auto application = launch("device");
    sign_up();
    expect_ready(*application, "onboarding");
    auto& window = application->scene().active();

    type_into("onboarding.user.context.input", "Keep in touch with the people who matter.");
    click("onboarding.user.continue.button");
    ASSERT_NE(wait_for(QRegularExpression(QStringLiteral("^onboarding\\.goal\\.page\\."))),
              nullptr);
    for (const auto& size : window_sizes()) {
        size_window(window, size);
        screenshot("goal-step-" + size.name);
        expect_goal_step_fits(window, size.name);
    }
    size_window(window, window_sizes().front());
    click("onboarding.goal.back.button");
    ASSERT_NO_FATAL_FAILURE(onboard_with_two_contacts());
    for (const auto& [first, last, group] :
         {std::tuple{"Katherine", "Johnson", "align"}, std::tuple{"Thomas", "Lee", "network"},
          std::tuple{"Margaret", "Hamilton", "partner"}, std::tuple{"Ida", "Rhodes", "guide"}}) {
        ASSERT_NO_FATAL_FAILURE(add_from_sidebar(
            {first, last, "Met at the conference.", group, std::nullopt}, "added"));
    }
    expect_scrolled_to_top(window, "tasks");
    for (const auto& size : window_sizes()) {
        size_window(window, size);
        screenshot("workspace-" + size.name);
        expect_sidebar_rows_fit(size.name);
    }

    size_window(window, window_sizes().front());
    const auto katherine = listed_contact_id("Katherine Johnson");
    ASSERT_FALSE(katherine.isEmpty());
    choose_contact_row(katherine);
    ASSERT_NE(wait_for("profile.schedule"), nullptr) << "the contact's profile opens";
    expect_scrolled_to_top(window, "profile");
    for (const auto& size : window_sizes()) {
        size_window(window, size);
        screenshot("profile-" + size.name);
        expect_upcoming_rows_whole(size.name);
    }

    // A sheet over the tasks screen leaves the menus and the screen where they were.
    size_window(window, window_sizes().front());
    click("sidebar.tasks.tile");
    ASSERT_NE(wait_for("tasks.task.list"), nullptr);
    const auto titles = menu_titles(window);
    auto* list = visible_widget("tasks.task.list");
    ASSERT_NE(list, nullptr);
    const auto list_place = in_window(*list);
    click("sidebar.add-contact.button");
    ASSERT_NE(wait_for("workspace.contact.first.input"), nullptr) << "the contact form opens";
    screenshot("sheet");
    auto* sheet = front_window();
    ASSERT_NE(sheet, &window);
    EXPECT_TRUE(window.screen()->availableGeometry().contains(sheet->frameGeometry()))
        << "the sheet fits the screen";
    // The screen's menu follows the application and View menus.
    QStringList disabled = titles;
    disabled[2] += " (disabled)";
    EXPECT_EQ(menu_titles(window), disabled) << "the screen's menu stays in its place, disabled";
    EXPECT_EQ(in_window(*list), list_place) << "the screen does not move under the sheet";
    press(Qt::Key_Escape);
    expect_flow_ended();
    EXPECT_EQ(menu_titles(window), titles);

    // A task's details open at their top, even when the person left them scrolled down and
    // looked at another task in between.
    choose_task_row(task_row_named("Check-in"));
    for (auto* area : window.findChildren<QScrollArea*>()) {
        if (area->isVisible()) {
            area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
        }
    }
    auto* details = visible_widget("tasks.journal.scroll");
    ASSERT_NE(details, nullptr);
    EXPECT_GT(static_cast<QScrollArea*>(details)->verticalScrollBar()->value(), 0)
        << "the entry form is taller than the pane at 1200×720";
    choose_task_row(task_row_named("Grace Hopper"));
    expect_scrolled_to_top(window, "another task");
    choose_task_row(task_row_named("Check-in"));
    expect_scrolled_to_top(window, "the task again");
    screenshot("another-task");

    choose_menu_item(window, "app.application.menu", "app.privacy.lock.menu.button");
    ASSERT_NE(wait_for("auth.lock.passphrase.input"), nullptr);
    type_into("auth.lock.passphrase.input", "correct horse battery");
    type_into("auth.lock.confirmation.input", "correct horse battery");
    press_return_for("auth.lock.submit.button");
    EXPECT_TRUE(shows_busy(std::chrono::milliseconds(200))) << "locking shows it is busy";
    screenshot("locking");
    ASSERT_NE(wait_for("auth.locked.passphrase.input", key_derivation_wait), nullptr);
    type_into("auth.locked.passphrase.input", "correct horse battery");
    press_return_for("auth.locked.submit.button");
    EXPECT_TRUE(shows_busy(std::chrono::milliseconds(200))) << "unlocking shows it is busy";
    screenshot("unlocking");
    expect_ready(*application, "unlocked");

    // Started again, the main window alone carries the start-up to the workspace.
    application.reset();
    auto again = launch("device");
    std::set<QString> shown;
    ASSERT_TRUE(run_until(
        [&] {
            for (auto* top : QApplication::topLevelWidgets()) {
                if (top->isVisible() && top->isWindow() && top->parentWidget() == nullptr) {
                    shown.insert(top->objectName());
                }
            }
            const auto* root = visible_widget("workspace.active.root");
            return root != nullptr && root->window() == &again->scene().active();
        },
        std::chrono::seconds(60)));
    EXPECT_EQ(shown, std::set<QString>{"active"}) << "one window from launch to workspace";
    screenshot("started-again");
}

}  // namespace orvella::kit::ui_testing
