// What a person does in the action form: an entry chosen from a pop-up choice by its text, a
// repetition's cells set to exactly the given ones; and what a person reads in a confirmation.
#pragma once

#include <QString>
#include <QStringList>

namespace orvella::kit::ui_testing {

// Clicks the pop-up choice, then its entry that reads `text`, as a person does.
void choose_in_picker(const QString& picker, const QString& text);
// Clicks the weekday cells of the group (its identifier) so that exactly the named days are chosen;
// adds before it removes, since a group keeps its last chosen cell.
void choose_cells(const QString& group, const QStringList& chosen);
// The text of the first visible label of the front window that starts with `start`; empty when
// none does.
QString shown_text_starting(const QString& start);

}  // namespace orvella::kit::ui_testing
