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

bool has_control(std::string_view text) {
    for (std::size_t at = 0; at < text.size();) {
        const auto lead = static_cast<unsigned char>(text[at]);
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xe0 ? 2 : lead < 0xf0 ? 3 : 4;
        char32_t point = length == 1   ? lead
                         : length == 2 ? lead & 0x1fu
                         : length == 3 ? lead & 0x0fu
                                       : lead & 0x07u;
        for (std::size_t i = 1; i < length && at + i < text.size(); ++i) {
            point = (point << 6) | (static_cast<unsigned char>(text[at + i]) & 0x3fu);
        }
        at += length;
        if (point < 0x20 || (point >= 0x7f && point <= 0x9f) || point == 0x061c ||
            point == 0x200e || point == 0x200f || (point >= 0x202a && point <= 0x202e) ||
            (point >= 0x2066 && point <= 0x2069)) {
            return true;
        }
    }
    return false;
}

}  // namespace orvella::devserver::utf8
