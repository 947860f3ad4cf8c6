// Text that reaches a reply or the log from outside: the body, a query value, a header.
#pragma once

#include <string>
#include <string_view>

namespace orvella::devserver::utf8 {

// Well-formed UTF-8: no stray continuation bytes, overlong forms, surrogates or code points past
// U+10FFFF.
bool valid(std::string_view text);

// The text with every byte that is not part of well-formed UTF-8, and every control or
// bidirectional formatting character (see has_control), replaced by '?': a message quoting it can
// always be written as JSON, and a log line quoting it can neither be split, coloured nor turned
// around.
std::string printable(std::string_view text);

// Whether well-formed UTF-8 text holds a control character (U+0000 to U+001F, U+007F to U+009F)
// or a bidirectional formatting character (U+061C, U+200E, U+200F, U+202A to U+202E, U+2066 to
// U+2069), which would make a name shown to others print or read as something else.
bool has_control(std::string_view text);

}  // namespace orvella::devserver::utf8
