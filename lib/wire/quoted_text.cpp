/*
 * Appends a text to a string in double quotes, escaping byte by byte and keeping what the string
 * already holds.
 */
#include "lib/wire/quoted_text.hpp"

#include <fmt/format.h>

namespace orvella::wire {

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
                // Without the cast, UTF-8 bytes from 0x80 up would be negative where char is
                // signed and get escaped here.
                if (static_cast<unsigned char>(c) < 0x20) {
                    out.append(fmt::format("\\u{{{:x}}}", static_cast<unsigned char>(c)));
                } else {
                    out.push_back(c);
                }
        }
    }
    out.push_back('"');
}

}  // namespace orvella::wire
