// Splits a fuzz input into a reference date and a text: "2026-01-07\nweekly on Monday" uses
// that date; an input without a leading date line uses 2026-01-07 and the whole input.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "lib/temporal/date.hpp"

namespace orvella::temporal::fuzz {

struct FuzzInput {
    date::Date date;
    std::string_view text;
};

inline FuzzInput split_input(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const auto fallback = *date::Date::from_ymd(2026, 1, 7);
    const auto line_end = input.find('\n');
    if (line_end == std::string_view::npos) {
        return {fallback, input};
    }
    if (auto date = date::Date::from_str(input.substr(0, line_end))) {
        return {*date, input.substr(line_end + 1)};
    }
    return {fallback, input};
}

}  // namespace orvella::temporal::fuzz
