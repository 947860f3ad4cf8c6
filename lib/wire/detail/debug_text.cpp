/*
 * Appends doubles and 128-bit integers to a string as text, the signed overload writing a minus
 * sign and leaving the magnitude to the unsigned one.
 */
#include "lib/wire/detail/debug_text.hpp"

#include <fmt/format.h>

namespace orvella::wire::detail {

void append_number(std::string& out, double value) {
    out.append(fmt::format("{}", value));
}

void append_number(std::string& out, UInt128 value) {
    // The largest value has 39 digits; they are filled in from the end, lowest first.
    char digits[40];
    char* start = digits + sizeof digits;
    // Testing after the first digit makes 0 print as "0".
    do {
        *--start = static_cast<char>('0' + static_cast<int>(value % 10));
        value /= 10;
    } while (value != 0);
    out.append(start, digits + sizeof digits);
}

void append_number(std::string& out, Int128 value) {
    if (value < 0) {
        out.push_back('-');
        // Negating in the unsigned type keeps the most negative value representable.
        append_number(out, static_cast<UInt128>(0) - static_cast<UInt128>(value));
    } else {
        append_number(out, static_cast<UInt128>(value));
    }
}

}  // namespace orvella::wire::detail
