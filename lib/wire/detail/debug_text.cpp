#include "lib/wire/detail/debug_text.hpp"

#include <fmt/format.h>

namespace orvella::wire::detail {

void append_quoted(std::string& out, std::string_view text) {
    out.push_back('"');
    for (const char c : text) {
        switch (c) {
            case '"':
                out.append("\\\"");
                break;
            case '\\':
                out.append("\\\\");
                break;
            case '\n':
                out.append("\\n");
                break;
            case '\t':
                out.append("\\t");
                break;
            default:
                if (static_cast<unsigned char>(c) < 0x20) {
                    out.append(fmt::format("\\u{{{:x}}}", static_cast<unsigned char>(c)));
                } else {
                    out.push_back(c);
                }
        }
    }
    out.push_back('"');
}

void append_number(std::string& out, double value) {
    out.append(fmt::format("{}", value));
}

void append_number(std::string& out, UInt128 value) {
    char digits[40];
    char* start = digits + sizeof digits;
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
