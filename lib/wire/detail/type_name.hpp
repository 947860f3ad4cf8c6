// The unqualified name of a type, read at compile time from the compiler's function signature.
#pragma once

#include <cstddef>
#include <string_view>

namespace orvella::wire::detail {

// "ns::Outer::Record" -> "Record"; template arguments are kept as written.
consteval std::string_view unqualified(std::string_view name) {
    std::size_t start = 0;
    int depth = 0;
    for (std::size_t i = 0; i + 1 < name.size(); ++i) {
        if (name[i] == '<') {
            ++depth;
        } else if (name[i] == '>') {
            --depth;
        } else if (depth == 0 && name[i] == ':' && name[i + 1] == ':') {
            start = i + 2;
        }
    }
    return name.substr(start);
}

template <class T>
consteval std::string_view type_name() {
    // gcc: "... [with T = ns::Record; std::string_view = ...]"; clang: "... [T = ns::Record]".
    constexpr std::string_view signature = __PRETTY_FUNCTION__;
    constexpr std::string_view marker = "T = ";
    constexpr std::size_t start = signature.find(marker) + marker.size();
    constexpr std::size_t semicolon = signature.find(';', start);
    constexpr std::size_t end =
        semicolon == std::string_view::npos ? signature.rfind(']') : semicolon;
    return unqualified(signature.substr(start, end - start));
}

}  // namespace orvella::wire::detail
