// The core's UTF-8 text as Qt's string.
#pragma once

#include <QString>
#include <string_view>

namespace orvella::kit {

inline QString qtext(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace orvella::kit
