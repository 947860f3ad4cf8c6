#include "server/shown_texts.hpp"

#include <string>

#include "server/exchange.hpp"
#include "server/utf8.hpp"

namespace orvella::devserver::shown_texts {

namespace {

constexpr std::size_t longest_name = 256;
constexpr std::size_t longest_detail = 128;

void require_shown(const char* what, std::string_view text, std::size_t longest) {
    if (text.size() > longest) {
        refuse_bad_request(std::string(what) + " is longer than " + std::to_string(longest) +
                           " bytes");
    }
    if (utf8::has_control(text)) {
        refuse_bad_request(std::string(what) +
                           " holds a control or bidirectional formatting character");
    }
}

}  // namespace

void require_name(const char* what, std::string_view text) {
    require_shown(what, text, longest_name);
}

void require_details(const api::client::details::ClientDetails& details) {
    require_shown("osName", details.os_name, longest_detail);
    require_shown("osVersion", details.os_version, longest_detail);
    require_shown("browserName", details.browser_name.value_or(""), longest_detail);
    require_shown("browserVersion", details.browser_version.value_or(""), longest_detail);
}

}  // namespace orvella::devserver::shown_texts
