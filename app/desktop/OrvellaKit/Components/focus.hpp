// Where the keyboard goes when a page or sheet appears.
#pragma once

class QWidget;

namespace orvella::kit {

// Gives keyboard focus to the first visible, enabled single-line text field inside `page`;
// false when it has none.
bool focus_first_text_field(QWidget& page);

}  // namespace orvella::kit
