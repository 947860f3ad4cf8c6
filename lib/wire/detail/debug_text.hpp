// Text forms of numbers in debug strings; lib/wire/quoted_text.hpp quotes text.
#pragma once

#include <charconv>
#include <concepts>
#include <string>

#include "lib/wire/describe.hpp"

namespace orvella::wire::detail {

void append_number(std::string& out, double value);
void append_number(std::string& out, Int128 value);
void append_number(std::string& out, UInt128 value);

template <std::integral I>
void append_number(std::string& out, I value) {
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    out.append(digits, end);
}

}  // namespace orvella::wire::detail
