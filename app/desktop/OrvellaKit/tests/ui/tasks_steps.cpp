/*
 * Reads and drives the tasks screen: its list, its filter menu, the calendar behind a date picker
 * and the journal entry form. Rows are passed around as identifier strings and looked up in the
 * model again at each use, because a model index does not outlive changes to the list. Choosing a
 * row waits for that task's details, and the longer steps at the end build on this: they open a
 * row, fill in its form, pick a day and wait for the list to change. Steps with fatal assertions
 * end only themselves, so callers wrap them in ASSERT_NO_FATAL_FAILURE.
 */
#include "app/desktop/OrvellaKit/tests/ui/tasks_steps.hpp"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QCalendarWidget>
#include <QItemSelectionModel>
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

// Finds a row anywhere in the list, also one scrolled out of view, so steps that point at it
// scroll first. The index is meant for immediate use, before the list can change.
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
        // Rows without an identifier are left out, so a position in this result need not be the
        // row number in the model.
        if (!identifier.isEmpty()) {
            rows << identifier;
        }
    }
    return rows;
}

// Gives the topmost match. The pattern may match anywhere in the identifier unless it carries its
// own anchors.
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
        // Part of the text is enough, with case respected: "Grace" finds a row that reads "Grace
        // Hopper". Rows without an identifier are passed over, since an empty result has to mean
        // that nothing was found.
        if (!identifier.isEmpty() && index.data(Qt::AccessibleTextRole).toString().contains(text)) {
            return identifier;
        }
    }
    return {};
}

// The date is read from the row's accessible description; empty when the row is not listed.
QString task_row_date(const QString& row_identifier) {
    const auto index = row_index(row_identifier);
    return index.isValid() ? index.data(Qt::AccessibleDescriptionRole).toString() : QString();
}

QRect task_row_on_screen(const QString& row_identifier) {
    const auto index = row_index(row_identifier);
    if (!index.isValid()) {
        return {};
    }
    // Not checked for null again: a valid index can only have come from a list that is shown.
    auto* list = task_list();
    const auto rect = list->visualRect(index);
    // The row's rectangle is relative to the viewport, so its corner is mapped to the screen. A
    // row scrolled out of view gives a place outside the visible list.
    return {list->viewport()->mapToGlobal(rect.topLeft()), rect.size()};
}

// The task's own identifier, which names its details pane, as opposed to the identifier of its
// row.
QString task_row_id(const QString& row_identifier) {
    const auto index = row_index(row_identifier);
    return index.isValid() ? index.data(task_id_role).toString() : QString();
}

QString chosen_task_row() {
    auto* list = task_list();
    if (list == nullptr || list->selectionModel() == nullptr) {
        return {};
    }
    const auto selected = list->selectionModel()->selectedIndexes();
    const auto current = list->currentIndex();
    // A row counts as chosen only when it is the single selected one and also the current one; no
    // selection, several, or a current row elsewhere give an empty text.
    if (selected.size() != 1 || selected.front() != current) {
        return {};
    }
    return current.data(identifier_role).toString();
}

void choose_task_row(const QString& row_identifier) {
    auto* list = task_list();
    ASSERT_NE(list, nullptr) << "the tasks screen lists tasks";
    const auto index = row_index(row_identifier);
    ASSERT_TRUE(index.isValid()) << row_identifier.toStdString() << " is listed";
    // Scrolling has to come before the rectangle is read, or the click could land outside the
    // viewport.
    list->scrollTo(index);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                      list->visualRect(index).center());
    // A person reads the chosen task's details before working in them: until the core's answer
    // is drawn, the pane still holds the task chosen before, and what is typed there goes to it.
    const auto details = QStringLiteral("tasks.detail.task.") + task_row_id(row_identifier);
    ASSERT_TRUE(run_until([&] { return visible_widget(details) != nullptr; }))
        << "the details show the chosen task " << row_identifier.toStdString();
}

void hover_task_row(const QString& row_identifier) {
    auto* list = task_list();
    ASSERT_NE(list, nullptr) << "the tasks screen lists tasks";
    const auto index = row_index(row_identifier);
    ASSERT_TRUE(index.isValid()) << row_identifier.toStdString() << " is listed";
    list->scrollTo(index);
    QTest::mouseMove(list->viewport(), list->visualRect(index).center());
}

// The menu step takes a pattern, so the item's name is escaped and anchored at both ends to match
// that one name and no longer one containing it.
void choose_filter(const QString& item) {
    choose_from_menu(QStringLiteral("tasks.task.filter"),
                     QRegularExpression(QStringLiteral("^") + QRegularExpression::escape(item) +
                                        QStringLiteral("$")));
}

// Picks a day by keyboard: opens the custom date from the picker's menu, waits for its window and
// the keyboard focus, walks to the day with the arrow keys and submits with Return. The widget
// names derive from the picker's, so "tasks.schedule.action.date" leads to
// "tasks.schedule.action.date.custom.input". Zero days ahead is today.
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
    // Set by the check below each time it runs; the key presses go to this widget, so the check
    // must have succeeded before it is used.
    QWidget* days = nullptr;
    const auto keyboard_in_calendar = [&] {
        days = QApplication::focusWidget();
        return days != nullptr && calendar->isAncestorOf(days);
    };
    // Clicked again only after a second without the keyboard: two clicks in a row would be a
    // double click, which submits the day clicked.
    for (int click = 0; click < 3 && !keyboard_in_calendar(); ++click) {
        QTest::mouseClick(calendar, Qt::LeftButton, Qt::NoModifier, calendar->rect().center());
        // The result is not needed here, as the loop's condition and the assertion after it ask
        // again.
        run_until(keyboard_in_calendar, std::chrono::seconds(1));
    }
    ASSERT_TRUE(keyboard_in_calendar()) << "the calendar has the keyboard";
    const auto day = QDate::currentDate().addDays(days_ahead);
    // Moves one day per key press towards the target: with today selected and three days ahead,
    // Right is pressed three times. The limit ends the loop when the selection cannot reach the
    // day, and the assertion below then reports it.
    for (int steps = 0; steps < 62 && calendar->selectedDate() != day; ++steps) {
        QTest::keyClick(days, calendar->selectedDate() < day ? Qt::Key_Right : Qt::Key_Left);
    }
    ASSERT_EQ(calendar->selectedDate(), day);
    screenshot(*calendar, "calendar");
    // The button is not clicked; its being enabled shows that the day can be submitted before
    // Return does so.
    ASSERT_NE(wait_for_enabled(date_picker + ".custom.submit.button"), nullptr);
    QTest::keyClick(days, Qt::Key_Return);
    EXPECT_TRUE(run_until([&] { return visible_widget(date_picker + ".custom") == nullptr; }))
        << "the calendar closes once the day is submitted";
}

void open_next_step_of(const QString& name) {
    click("sidebar.tasks.tile");
    ASSERT_NE(wait_for("workspace.tasks.screen"), nullptr);
    QString next_step;
    // The row is stored from inside the check, so the one chosen afterwards is the one the check
    // found.
    ASSERT_TRUE(run_until([&next_step, &name] {
        next_step = task_row_named(name);
        return !next_step.isEmpty();
    })) << name.toStdString()
        << "'s next step is listed";
    ASSERT_NO_FATAL_FAILURE(choose_task_row(next_step));
    ASSERT_NE(wait_for("tasks.schedule.action.title.input"), nullptr) << "the next step's form";
}

// Completes Grace's next step by planning a coffee for today, then opens the coffee's journal
// entry. The row's identifier goes out through the parameter because fatal assertions need a void
// function.
void plan_coffee_with_grace(QString& coffee) {
    ASSERT_NO_FATAL_FAILURE(open_next_step_of(QStringLiteral("Grace")));
    type_into("tasks.schedule.action.title.input", "Coffee");
    ASSERT_NO_FATAL_FAILURE(pick_day_in_calendar("tasks.schedule.action.date", 0));
    ASSERT_NE(wait_for_enabled("tasks.schedule.complete.button"), nullptr);
    click("tasks.schedule.complete.button");
    // The identifier contains the row's section, so it is read anew on each check until it starts
    // with "tasks.row.due."; an empty one, when the coffee is not listed yet, keeps the wait
    // going.
    ASSERT_TRUE(run_until([&coffee] {
        coffee = task_row_named(QStringLiteral("Coffee"));
        return coffee.startsWith(QStringLiteral("tasks.row.due."));
    })) << "the coffee is due today: "
        << listed_task_rows().join(' ').toStdString();
    ASSERT_NO_FATAL_FAILURE(choose_task_row(coffee));
    ASSERT_NE(wait_for_enabled("tasks.journal.observations.input"), nullptr)
        << "the entry form shows";
}

// Expects the entry's form to be open already, as plan_coffee_with_grace leaves it; the row serves
// only to see the entry leave the list.
void complete_entry(const QString& row) {
    // The form may still be settling on the new entry: what is typed before it is dropped, so
    // the entry is written again until the form takes it.
    bool written = false;
    for (int attempt = 0; attempt < 3 && !written; ++attempt) {
        type_into("tasks.journal.observations.input", "We talked about the conference talk.");
        click("tasks.journal.sentiment.choice.positive");
        type_into("tasks.journal.comments.input", "She liked the draft.");
        // The next step: lunch in three days.
        if (auto* mode = wait_for(QRegularExpression(QStringLiteral(
                                      R"(^tasks\.journal\.nextaction\.choice\..*event)")),
                                  std::chrono::seconds(3))) {
            click(mode->objectName());
        }
        // Choosing the event and filling it in are both skipped when their widgets do not show in
        // time; whether the form took enough is judged by the complete button alone.
        if (wait_for("tasks.journal.nextaction.event.input", std::chrono::seconds(3)) != nullptr) {
            type_into("tasks.journal.nextaction.event.input", "Lunch");
            ASSERT_NO_FATAL_FAILURE(pick_day_in_calendar("tasks.journal.nextaction.date", 3));
        }
        written =
            wait_for_enabled("tasks.journal.complete.button", std::chrono::seconds(3)) != nullptr;
    }
    ASSERT_TRUE(written) << "the entry can be completed";
    screenshot("entry-written");
    // Asked again right before the click, since the screenshot was taken after the loop's last
    // look at the button.
    ASSERT_NE(wait_for_enabled("tasks.journal.complete.button"), nullptr);
    click("tasks.journal.complete.button");
    EXPECT_TRUE(run_until([&row] { return !listed_task_rows().contains(row); }))
        << "the completed entry leaves the open list";
}

}  // namespace orvella::kit::ui_testing
