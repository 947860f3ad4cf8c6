/*
 * Turns a comma-separated list of directives into a default threshold and a map of per-target
 * thresholds, then answers from them whether a record passes. Parsing reads one directive at a
 * time and sets aside what it cannot read without stopping. Lookups start from the default and let
 * the longest covering target replace it. An empty threshold means "off" throughout.
 */
#include "lib/log/filter.hpp"

#include <algorithm>
#include <cstdlib>
#include <optional>

namespace orvella::log {
namespace {

std::string_view trim(std::string_view text) {
    constexpr std::string_view blanks = " \t\r\n";
    const auto first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

bool is_word(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               c == '_';
    });
}

// Words of letters, digits and underscores joined by "::".
bool is_module_path(std::string_view text) {
    while (true) {
        const auto separator = text.find("::");
        // Without a separator the length is npos, which takes the whole rest. "a::" fails on its
        // empty last word, and "a:b" fails because a single colon is not a word character.
        if (!is_word(text.substr(0, separator))) {
            return false;
        }
        if (separator == std::string_view::npos) {
            return true;
        }
        text.remove_prefix(separator + 2);
    }
}

// A directive's level, or "off" for none; nothing when the text is neither.
std::optional<std::optional<Level>> parse_threshold(std::string_view text) {
    if (text == "off" || text == "OFF" || text == "Off") {
        // The type must be spelled out: a bare {} would make the outer optional empty, which means
        // unreadable text rather than "off".
        return std::optional<Level>{};
    }
    if (const auto level = parse_level(text)) {
        return level;
    }
    return std::nullopt;
}

bool covers(std::string_view directive_target, std::string_view target) {
    // What follows the prefix must be nothing or "::", so "model" covers "model::route" but not
    // "models".
    return target.starts_with(directive_target) &&
           (target.size() == directive_target.size() ||
            target.substr(directive_target.size()).starts_with("::"));
}

}  // namespace

Filter Filter::parse(std::string_view directives, std::vector<std::string>* skipped) {
    Filter filter;
    const auto skip = [skipped](std::string_view directive) {
        // Blank directives, as between the commas of "info,,effects=debug", are dropped without
        // being reported.
        if (skipped != nullptr && !directive.empty()) {
            skipped->emplace_back(directive);
        }
    };
    while (!directives.empty()) {
        const auto comma = directives.find(',');
        const auto directive = trim(directives.substr(0, comma));
        // The rest is cut off before the directive is judged, so the continue below still moves on
        // to the next one.
        directives =
            comma == std::string_view::npos ? std::string_view{} : directives.substr(comma + 1);

        const auto equals = directive.find('=');
        if (equals == std::string_view::npos) {
            if (const auto threshold = parse_threshold(directive)) {
                filter.default_threshold_ = *threshold;
            } else {
                skip(directive);
            }
            continue;
        }
        const auto target = trim(directive.substr(0, equals));
        const auto threshold = parse_threshold(trim(directive.substr(equals + 1)));
        // "=debug" is skipped because an empty target is no module path. "effects=off" has a
        // threshold that is present but empty, so it is stored and silences that target.
        if (threshold && is_module_path(target)) {
            filter.targets_.insert_or_assign(std::string(target), *threshold);
        } else {
            skip(directive);
        }
    }
    return filter;
}

bool Filter::enabled(Level level, std::string_view target) const {
    std::size_t longest = 0;
    Threshold threshold = default_threshold_;
    // The map is ordered by text, not by length, so every entry is checked. With
    // "model=warn,model::initialized=debug", the target "model::initialized::system" is covered by
    // both and takes debug, as 18 characters beat 5.
    for (const auto& [directive_target, directive_threshold] : targets_) {
        if (directive_target.size() > longest && covers(directive_target, target)) {
            longest = directive_target.size();
            threshold = directive_threshold;
        }
    }
    return threshold && level >= *threshold;
}

std::optional<Level> Filter::most_verbose() const {
    Threshold verbose = default_threshold_;
    for (const auto& entry : targets_) {
        // A target that is off never changes the result, and any level replaces a default of off:
        // "off,effects=error" gives error.
        if (entry.second && (!verbose || *entry.second < *verbose)) {
            verbose = entry.second;
        }
    }
    return verbose;
}

Filter filter_from_environment(std::vector<std::string>* skipped) {
    const char* directives = std::getenv(filter_variable);
    return directives == nullptr ? Filter{} : Filter::parse(directives, skipped);
}

}  // namespace orvella::log
