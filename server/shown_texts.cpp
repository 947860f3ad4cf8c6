#include "server/shown_texts.hpp"

#include <algorithm>
#include <string>

#include "server/exchange.hpp"
#include "server/utf8.hpp"

namespace orvella::devserver::shown_texts {

namespace {

// As many characters as the client's name fields take, counted as they count them: a name in a
// script of four-byte characters is as long as one in ASCII.
constexpr std::size_t longest_name_characters = 300;
constexpr std::size_t longest_detail = 128;

void require_printable(const char* what, std::string_view text) {
    if (utf8::has_control(text)) {
        refuse_bad_request(std::string(what) +
                           " holds a control or bidirectional formatting character");
    }
}

void require_shown(const char* what, std::string_view text, std::size_t longest) {
    if (text.size() > longest) {
        refuse_bad_request(std::string(what) + " is longer than " + std::to_string(longest) +
                           " bytes");
    }
    require_printable(what, text);
}

// Unicode scalar values of well-formed UTF-8: every byte but a continuation byte starts one.
std::size_t characters(std::string_view text) {
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char byte) {
        return (static_cast<unsigned char>(byte) & 0xC0U) != 0x80U;
    }));
}

}  // namespace

void require_name(const char* what, std::string_view text) {
    if (!utf8::valid(text)) {
        refuse_bad_request(std::string(what) + " is not UTF-8");
    }
    if (characters(text) > longest_name_characters) {
        refuse_bad_request(std::string(what) + " is longer than " +
                           std::to_string(longest_name_characters) + " characters");
    }
    require_printable(what, text);
}

void require_details(const api::client::details::ClientDetails& details) {
    require_shown("osName", details.os_name, longest_detail);
    require_shown("osVersion", details.os_version, longest_detail);
    require_shown("browserName", details.browser_name.value_or(""), longest_detail);
    require_shown("browserVersion", details.browser_version.value_or(""), longest_detail);
}

}  // namespace orvella::devserver::shown_texts
