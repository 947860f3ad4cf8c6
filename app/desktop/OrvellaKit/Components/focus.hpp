// Where the keyboard goes when a page or sheet appears, and where its commands stand in the Tab
// chain.
#pragma once

#include <initializer_list>

class QWidget;

namespace orvella::kit {

// Gives keyboard focus to the first visible, enabled single-line text field inside `page`;
// false when it has none.
bool focus_first_text_field(QWidget& page);

// Moves `commands` (in their order) to just after the last widget of `content` in the Tab chain,
// so a form's fields come before the buttons that act on them even when the fields were made
// later.
void follow_in_tab_chain(QWidget& content, std::initializer_list<QWidget*> commands);

}  // namespace orvella::kit
