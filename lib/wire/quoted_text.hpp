// Text as debug strings print it, for hand-written debug forms that must match the codec's.
#pragma once

#include <string>
#include <string_view>

namespace orvella::wire {

// Double-quoted, with quotes, backslashes and control characters escaped.
void append_quoted(std::string& out, std::string_view text);

}  // namespace orvella::wire
