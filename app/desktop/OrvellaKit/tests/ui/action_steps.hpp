// What a person does in the action form: an entry chosen from a pop-up choice by its text, a
// repetition's cells set to exactly the given ones, the form opened for Grace and saved; and what
// a person reads in and confirms of a change's confirmation.
#pragma once

#include <QString>
#include <QStringList>
#include <string>

namespace orvella::kit::ui_testing {

// Clicks the pop-up choice, then its entry that reads `text`, as a person does.
void choose_in_picker(const QString& picker, const QString& text);
// Clicks the weekday cells of the group (its identifier) so that exactly the named days are chosen;
// adds before it removes, since a group keeps its last chosen cell.
void choose_cells(const QString& group, const QStringList& chosen);
// The text of the first visible label of the front window that starts with `start`; empty when
// none does.
QString shown_text_starting(const QString& start);

// Opens the action form from the tasks screen for Grace, with a name.
void open_action_for_grace(const QString& name);
// Clicks the action form's Save once it can be saved.
void save_action();
// Opens the named action's confirmation from its task's details with `button` and reads the
// impact it lists.
void open_confirmation_from_details(const QString& name, const QString& button);
// Confirms the open confirmation once it can be confirmed; the sheet closes.
void confirm_change(const std::string& shot);

}  // namespace orvella::kit::ui_testing
