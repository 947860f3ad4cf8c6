// The target of a request as sent: the path is routed as it stands, so an escaped "/" (%2f)
// never separates its elements, and the query is split at "&" alone, each name and value
// unescaped; a ";" is part of a value.
#pragma once

#include <map>
#include <string>
#include <string_view>

namespace orvella::devserver {

struct RequestTarget {
    std::string path;
    // Each name once; a repeated name is a 400.
    std::map<std::string, std::string> query;
};

// A 400 for a malformed escape or a repeated query parameter.
RequestTarget parse_target(std::string_view target);

// The text with its %XX escapes replaced; nothing for a malformed escape.
bool unescape(std::string_view text, std::string& into);

}  // namespace orvella::devserver
