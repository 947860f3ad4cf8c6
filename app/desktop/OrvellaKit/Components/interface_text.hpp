// A text of the shared interface catalog in the device's language.
#pragma once

#include <QString>
#include <string_view>

namespace orvella::kit {

QString interface_text(std::string_view key);

}  // namespace orvella::kit
