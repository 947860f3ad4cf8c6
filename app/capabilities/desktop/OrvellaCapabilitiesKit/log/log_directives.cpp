/*
 * Splits a log setting at its commas and collects the pieces that are neither a level nor a module
 * path with a level. Each piece is trimmed and then judged by whether it holds an equals sign. The
 * result keeps the pieces' order and owns its strings, so it may outlive the text it was cut from.
 */
#include "app/capabilities/desktop/OrvellaCapabilitiesKit/log/log_directives.hpp"

#include <algorithm>

#include "lib/log/level.hpp"

namespace orvella::capabilities {

namespace {

std::string_view trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) {
        return {};
    }
    // For " a b " the first kept index is 1 and the last is 3, so 3 characters remain, inner space
    // included.
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

bool readable_level(std::string_view text) {
    return text == "off" || text == "OFF" || text == "Off" || log::parse_level(text).has_value();
}

// Names of letters, digits and underscores joined by "::".
bool module_path(std::string_view text) {
    while (true) {
        const auto separator = text.find("::");
        const auto name = text.substr(0, separator);
        // An empty name fails, so "shell::" and "a::::b" are refused.
        if (name.empty() || !std::all_of(name.begin(), name.end(), [](char c) {
                return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                       c == '_';
            })) {
            return false;
        }
        if (separator == std::string_view::npos) {
            return true;
        }
        text.remove_prefix(separator + 2);
    }
}

}  // namespace

std::vector<std::string> unreadable_log_directives(std::string_view directives) {
    std::vector<std::string> unreadable;
    while (!directives.empty()) {
        const auto comma = directives.find(',');
        const auto directive = trimmed(directives.substr(0, comma));
        directives =
            comma == std::string_view::npos ? std::string_view{} : directives.substr(comma + 1);
        // Only the first equals sign splits: "a=b=info" has "b=info" as its level text.
        const auto equals = directive.find('=');
        const bool readable = equals == std::string_view::npos
                                  ? readable_level(directive)
                                  : module_path(trimmed(directive.substr(0, equals))) &&
                                        readable_level(trimmed(directive.substr(equals + 1)));
        // Stray commas, as in "info,,", leave empty pieces, which are passed over without a
        // report.
        if (!readable && !directive.empty()) {
            unreadable.emplace_back(directive);
        }
    }
    return unreadable;
}

}  // namespace orvella::capabilities
