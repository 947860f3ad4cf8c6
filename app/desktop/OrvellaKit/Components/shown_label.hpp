// Puts the core's text on a label, touching it only when the text changed.
#pragma once

#include <string>

class QLabel;

namespace orvella::kit {

// Sets `text` on the label when it differs, with the same accessible name.
void show_label(QLabel& label, const std::string& text);

}  // namespace orvella::kit
