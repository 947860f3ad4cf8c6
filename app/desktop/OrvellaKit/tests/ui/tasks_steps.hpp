// What a person reads and does on the tasks screen: the rows it lists, a row chosen with the
// pointer, a filter chosen from the filter menu, a day picked in a date picker's calendar.
#pragma once

#include <QRect>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

namespace orvella::kit::ui_testing {

// The identifiers of the listed task rows, top to bottom ("tasks.row.due.<task>.<entry>").
QStringList listed_task_rows();
// The first listed row whose identifier matches; empty when none does.
QString task_row(const QRegularExpression& pattern);
// The first listed row whose spoken name ("Ada Lovelace, Lunch") contains the text; empty when
// none does.
QString task_row_named(const QString& text);
// The row's date as the list reads it out; empty when the row is not listed.
QString task_row_date(const QString& row_identifier);
// Where the row stands on the screen; empty when the row is not listed.
QRect task_row_on_screen(const QString& row_identifier);
// The row's task summary identifier (what its menu items are named by).
QString task_row_id(const QString& row_identifier);
// The row the list holds as chosen (its current and only selected row); empty when none is.
QString chosen_task_row();
// Clicks the row, scrolled into view first, and waits until the details show its task.
void choose_task_row(const QString& row_identifier);
// Rests the pointer on the row, scrolled into view first.
void hover_task_row(const QString& row_identifier);
// Chooses a filter menu item by its identifier.
void choose_filter(const QString& item);
// Picks a day `days_ahead` from today in the date picker's calendar and submits it.
void pick_day_in_calendar(const QString& date_picker, int days_ahead);
// The tasks screen with `name`'s next step chosen and its untouched form shown.
void open_next_step_of(const QString& name);
// On an account onboarded with Grace: her next step planned as today's coffee from the tasks
// screen; the coffee's row (given in `coffee`) is chosen and its entry form shows.
void plan_coffee_with_grace(QString& coffee);
// Writes the chosen row's entry (what happened, a positive reaction, comments and a lunch in three
// days as the next step) and completes it; the row leaves the open list.
void complete_entry(const QString& row);

}  // namespace orvella::kit::ui_testing
