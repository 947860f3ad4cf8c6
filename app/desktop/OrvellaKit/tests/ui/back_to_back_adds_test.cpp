// Contacts added over the bus several at once while a person works in the tasks list: their
// renders come between the same turns of the event loop, which draws only the latest, and the
// window shows the last add while the chosen row, the list's scroll position and the keyboard
// focus stay where the person left them.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QProcess>
#include <QScrollBar>
#include <QString>
#include <chrono>
#include <memory>
#include <vector>

#include "app/capabilities/desktop/OrvellaCapabilitiesKit/testing/qt_test_support.hpp"
#include "app/desktop/OrvellaApp/application.hpp"
#include "app/desktop/OrvellaKit/tests/ui/intents_client_steps.hpp"
#include "app/desktop/OrvellaKit/tests/ui/onboarding_steps.hpp"
#include "app/desktop/OrvellaKit/tests/ui/tasks_steps.hpp"
#include "app/desktop/OrvellaKit/tests/ui/ui_driver.hpp"
#include "app/desktop/OrvellaKit/tests/ui/ui_session.hpp"

namespace orvella::kit::ui_testing {
namespace {

using namespace std::chrono_literals;
using capabilities::testing::run_until;
using BackToBackAdds = AppSession;

QStringList add_contact_arguments(const QString& first, int number) {
    return {QStringLiteral("add-contact"),
            QStringLiteral("--first-name"),
            first,
            QStringLiteral("--last-name"),
            QStringLiteral("%1").arg(number, 2, 10, QChar('0')),
            QStringLiteral("--group"),
            QStringLiteral("align"),
            QStringLiteral("--context"),
            QStringLiteral("Met through the bus."),
            QStringLiteral("--next-date"),
            days_ahead(3)};
}

TEST_F(BackToBackAdds, TheWindowShowsTheLastAddAndKeepsTheChosenRowItsScrollAndFocus) {
    auto application = launch("device");
    ASSERT_FALSE(sign_up().isEmpty());
    expect_ready(*application, "onboarding");
    ASSERT_NO_FATAL_FAILURE(onboard_with_one_contact("Grace", "Hopper", "partner"));
    ASSERT_NE(wait_for("workspace.active.root", 60s), nullptr);
    for (int n = 1; n <= 30; ++n) {
        const auto run = client(add_contact_arguments(QStringLiteral("Listed"), n));
        ASSERT_EQ(run.exit_code, 0) << run.errors.toStdString();
    }
    ASSERT_TRUE(run_until([] { return !task_row_named("Listed 30").isEmpty(); }, 30s));
    const auto chosen = task_row_named("Listed 15");
    ASSERT_NO_FATAL_FAILURE(choose_task_row(chosen));
    auto* list = qobject_cast<QAbstractItemView*>(visible_widget("tasks.task.list"));
    ASSERT_NE(list, nullptr);
    auto* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    const int scrolled = list->verticalScrollBar()->value();
    ASSERT_EQ(chosen_task_row(), chosen);

    // Six clients at once: their adds reach the window between the same turns of its loop. Their
    // rows sort after every row listed, below the chosen one.
    std::vector<std::unique_ptr<QProcess>> burst;
    const auto started = std::chrono::steady_clock::now();
    for (int n = 1; n <= 6; ++n) {
        burst.push_back(start_client(add_contact_arguments(QStringLiteral("Zed"), n)));
    }
    for (auto& process : burst) {
        const auto run = finish(*process, started);
        ASSERT_EQ(run.exit_code, 0) << run.errors.toStdString();
    }
    EXPECT_TRUE(run_until(
        [] {
            for (int n = 1; n <= 6; ++n) {
                if (task_row_named(QStringLiteral("Zed %1").arg(n, 2, 10, QChar('0'))).isEmpty()) {
                    return false;
                }
            }
            return true;
        },
        30s))
        << "every contact of the burst is listed: " << listed_task_rows().join(' ').toStdString();
    EXPECT_EQ(chosen_task_row(), chosen) << "the chosen row stays chosen";
    EXPECT_NE(visible_widget(QStringLiteral("tasks.detail.task.") + task_row_id(chosen)), nullptr)
        << "its details stay on show";
    EXPECT_EQ(list->verticalScrollBar()->value(), scrolled) << "the list stays where it was";
    EXPECT_EQ(QApplication::focusWidget(), focus) << "the focus stays where it was";
    screenshot("after-the-burst");
}

}  // namespace
}  // namespace orvella::kit::ui_testing
