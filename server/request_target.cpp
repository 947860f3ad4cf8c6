/*
 * Splits a request target at its first "?" into the raw path and a map of query parameters. The
 * query is cut at "&" and "=" before anything is unescaped, so an escaped separator stays inside
 * its name or value.
 */
#include "server/request_target.hpp"

#include <charconv>

#include "server/exchange.hpp"

namespace orvella::devserver {

bool unescape(std::string_view text, std::string& into) {
    into.clear();
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (text[at] != '%') {
            into += text[at];
            continue;
        }
        unsigned value = 0;
        const auto digits = text.substr(at + 1, 2);
        const auto [end, error] =
            std::from_chars(digits.data(), digits.data() + digits.size(), value, 16);
        // "%2F" gives "/". "%4" at the end fails on its length, and "%4g" fails because the parse
        // stops after one digit.
        if (digits.size() != 2 || error != std::errc() || end != digits.data() + 2) {
            return false;
        }
        into += static_cast<char>(value);
        at += 2;
    }
    return true;
}

RequestTarget parse_target(std::string_view target) {
    const auto mark = target.find('?');
    RequestTarget parsed{std::string(target.substr(0, mark)), {}};
    if (mark == std::string_view::npos) {
        return parsed;
    }
    auto rest = target.substr(mark + 1);
    while (!rest.empty()) {
        const auto end = rest.find('&');
        const auto pair = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        if (pair.empty()) {
            continue;
        }
        // A pair without "=" gets an empty value, and only the first "=" splits: "a=b=c" is a with
        // "b=c".
        const auto equals = pair.find('=');
        std::string name;
        std::string value;
        if (!unescape(pair.substr(0, equals), name) ||
            (equals != std::string_view::npos && !unescape(pair.substr(equals + 1), value))) {
            refuse_bad_request("the query holds a malformed escape");
        }
        // Names are compared unescaped, so "a=1&%61=2" counts as a repeat.
        if (!parsed.query.emplace(name, std::move(value)).second) {
            refuse_bad_request("the query parameter " + name + " is repeated");
        }
    }
    return parsed;
}

}  // namespace orvella::devserver
