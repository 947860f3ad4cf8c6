#include "app/desktop/OrvellaKit/tests/ui/tasks_steps.hpp"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QCalendarWidget>
#include <QTest>

#include "app/capabilities/desktop/OrvellaCapabilitiesKit/testing/qt_test_support.hpp"
#include "app/desktop/OrvellaKit/tests/ui/ui_driver.hpp"

namespace orvella::kit::ui_testing {

using capabilities::testing::run_until;

namespace {

// The row's identifier and its task's, as the list gives them to assistive technology and tests.
constexpr int identifier_role = Qt::UserRole + 1;
constexpr int task_id_role = Qt::UserRole + 2;

QAbstractItemView* task_list() {
    return qobject_cast<QAbstractItemView*>(visible_widget("tasks.task.list"));
}

QModelIndex row_index(const QString& identifier) {
    auto* list = task_list();
    if (list == nullptr) {
        return {};
    }
    const auto* model = list->model();
    for (int row = 0; row < model->rowCount(); ++row) {
        const auto index = model->index(row, 0);
        if (index.data(identifier_role).toString() == identifier) {
            return index;
        }
    }
    return {};
}

}  // namespace

QStringList listed_task_rows() {
    QStringList rows;
    auto* list = task_list();
    if (list == nullptr) {
        return rows;
    }
    const auto* model = list->model();
    for (int row = 0; row < model->rowCount(); ++row) {
        const auto identifier = model->index(row, 0).data(identifier_role).toString();
        if (!identifier.isEmpty()) {
            rows << identifier;
        }
    }
    return rows;
}

QString task_row(const QRegularExpression& pattern) {
    for (const auto& row : listed_task_rows()) {
        if (pattern.match(row).hasMatch()) {
            return row;
        }
    }
    return {};
}

QString task_row_named(const QString& text) {
    auto* list = task_list();
    if (list == nullptr) {
        return {};
    }
    const auto* model = list->model();
    for (int row = 0; row < model->rowCount(); ++row) {
        const auto index = model->index(row, 0);
        const auto identifier = index.data(identifier_role).toString();
        if (!identifier.isEmpty() && index.data(Qt::AccessibleTextRole).toString().contains(text)) {
            return identifier;
        }
    }
    return {};
}

QString task_row_date(const QString& row_identifier) {
    const auto index = row_index(row_identifier);
    return index.isValid() ? index.data(Qt::AccessibleDescriptionRole).toString() : QString();
}

QString task_row_id(const QString& row_identifier) {
    const auto index = row_index(row_identifier);
    return index.isValid() ? index.data(task_id_role).toString() : QString();
}

void choose_task_row(const QString& row_identifier) {
    auto* list = task_list();
    ASSERT_NE(list, nullptr) << "the tasks screen lists tasks";
    const auto index = row_index(row_identifier);
    ASSERT_TRUE(index.isValid()) << row_identifier.toStdString() << " is listed";
    list->scrollTo(index);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                      list->visualRect(index).center());
    // A person reads the chosen task's details before working in them: until the core's answer
    // is drawn, the pane still holds the task chosen before, and what is typed there goes to it.
    const auto details = QStringLiteral("tasks.detail.task.") + task_row_id(row_identifier);
    ASSERT_TRUE(run_until([&] { return visible_widget(details) != nullptr; }))
        << "the details show the chosen task " << row_identifier.toStdString();
}

void choose_filter(const QString& item) {
    choose_from_menu(QStringLiteral("tasks.task.filter"),
                     QRegularExpression(QStringLiteral("^") + QRegularExpression::escape(item) +
                                        QStringLiteral("$")));
}

void pick_day_in_calendar(const QString& date_picker, int days_ahead) {
    choose_from_menu(date_picker + ".menu",
                     QRegularExpression(QRegularExpression::escape(date_picker) +
                                        QStringLiteral("\\.option\\.custom\\.button$")));
    auto* calendar =
        qobject_cast<QCalendarWidget*>(wait_for_enabled(date_picker + ".custom.input"));
    ASSERT_NE(calendar, nullptr) << "the custom date opens its calendar";
    // Its sheet takes the keyboard once the window system made it active; a busy machine takes
    // a while, and a click before then leaves the keyboard where it was.
    ASSERT_TRUE(run_until([calendar] { return calendar->window()->isActiveWindow(); }))
        << "the calendar's sheet becomes the active window";
    QWidget* days = nullptr;
    const auto keyboard_in_calendar = [&] {
        days = QApplication::focusWidget();
        return days != nullptr && calendar->isAncestorOf(days);
    };
    // Clicked again only after a second without the keyboard: two clicks in a row would be a
    // double click, which submits the day clicked.
    for (int click = 0; click < 3 && !keyboard_in_calendar(); ++click) {
        QTest::mouseClick(calendar, Qt::LeftButton, Qt::NoModifier, calendar->rect().center());
        run_until(keyboard_in_calendar, std::chrono::seconds(1));
    }
    ASSERT_TRUE(keyboard_in_calendar()) << "the calendar has the keyboard";
    const auto day = QDate::currentDate().addDays(days_ahead);
    for (int steps = 0; steps < 62 && calendar->selectedDate() != day; ++steps) {
        QTest::keyClick(days, calendar->selectedDate() < day ? Qt::Key_Right : Qt::Key_Left);
    }
    ASSERT_EQ(calendar->selectedDate(), day);
    screenshot(*calendar, "calendar");
    ASSERT_NE(wait_for_enabled(date_picker + ".custom.submit.button"), nullptr);
    QTest::keyClick(days, Qt::Key_Return);
    EXPECT_TRUE(run_until([&] { return visible_widget(date_picker + ".custom") == nullptr; }))
        << "the calendar closes once the day is submitted";
}

}  // namespace orvella::kit::ui_testing
