// An accessibility identifier as the object name Qt keeps.
#pragma once

#include <QString>
#include <string_view>

namespace orvella::kit {

inline QString qid(std::string_view identifier) {
    return QString::fromUtf8(identifier.data(), static_cast<qsizetype>(identifier.size()));
}

}  // namespace orvella::kit
