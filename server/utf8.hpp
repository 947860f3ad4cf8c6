// Text that reaches a reply or the log from outside: the body, a query value, a header.
#pragma once

#include <string>
#include <string_view>

namespace orvella::devserver::utf8 {

// Well-formed UTF-8: no stray continuation bytes, overlong forms, surrogates or code points past
// U+10FFFF.
bool valid(std::string_view text);

// The text with every byte that is not part of well-formed UTF-8 replaced by '?', so a message
// quoting it can always be written as JSON.
std::string printable(std::string_view text);

}  // namespace orvella::devserver::utf8
