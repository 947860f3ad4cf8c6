// Texts typed into forms are read without the white space around them.
#pragma once

#include <string_view>

namespace orvella::workspace_activity {

inline std::string_view trimmed_text(std::string_view text) {
    constexpr std::string_view white_space = " \t\n\r\f\v";
    const auto first = text.find_first_not_of(white_space);
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(white_space) - first + 1);
}

}  // namespace orvella::workspace_activity
