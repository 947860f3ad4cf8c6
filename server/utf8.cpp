#include "server/utf8.hpp"

#include <cstddef>
#include <cstdint>
#include <span>

#include "lib/wire/detail/utf8.hpp"

namespace orvella::devserver::utf8 {

namespace {

bool valid_bytes(std::string_view text) {
    return wire::detail::is_valid_utf8(
        std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

}  // namespace

bool valid(std::string_view text) {
    return valid_bytes(text);
}

std::string printable(std::string_view text) {
    std::string result;
    result.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        // The well-formed sequence that starts here, one to four bytes long, if any.
        std::size_t length = 1;
        while (length <= 4 && at + length <= text.size() && !valid_bytes(text.substr(at, length))) {
            ++length;
        }
        if (length > 4 || at + length > text.size()) {
            result += '?';
            ++at;
        } else {
            result.append(text.substr(at, length));
            at += length;
        }
    }
    return result;
}

}  // namespace orvella::devserver::utf8
