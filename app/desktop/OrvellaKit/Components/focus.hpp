// Where the keyboard goes when a page or sheet appears.
#pragma once

class QLineEdit;
class QWidget;

namespace orvella::kit {

// Gives keyboard focus to the first visible, enabled single-line text field inside `page`;
// false when it has none.
bool focus_first_text_field(QWidget& page);

// Gives keyboard focus to the field the person types next inside `page`: the first visible,
// enabled single-line field that is empty, else the first that says why its text is refused
// (its text selected, so typing replaces it), else the first; false when there is none.
bool focus_next_text_field(QWidget& page);

// Focuses the field with its whole text selected, so what is typed next replaces it.
void select_for_retyping(QLineEdit& field);

}  // namespace orvella::kit
