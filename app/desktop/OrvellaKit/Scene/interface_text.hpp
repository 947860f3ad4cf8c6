// A text of the shared interface catalog in the device's language, for the few items the window
// frame adds of its own (the View menu, the toolbar's label styles).
#pragma once

#include <QString>
#include <string_view>

namespace orvella::kit {

QString interface_text(std::string_view key);

}  // namespace orvella::kit
