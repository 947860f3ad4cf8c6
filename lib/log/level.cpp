/*
 * Converts between levels and their names through one table, using the level's numeric value as
 * the index in both directions.
 */
#include "lib/log/level.hpp"

#include <array>
#include <cstddef>

namespace orvella::log {
namespace {

// Must keep the order of the Level enum: index 3 is "warn" and Level::warn is 3.
constexpr std::array<std::string_view, 5> level_names = {"trace", "debug", "info", "warn", "error"};

// Folds only the first text, so the second must already be lower case.
bool equal_ignoring_case(std::string_view text, std::string_view lower) {
    if (text.size() != lower.size()) {
        return false;
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const char folded = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
        if (folded != lower[i]) {
            return false;
        }
    }
    return true;
}

}  // namespace

std::string_view level_name(Level level) {
    return level_names.at(static_cast<std::size_t>(level));
}

std::optional<Level> parse_level(std::string_view text) {
    for (std::size_t i = 0; i < level_names.size(); ++i) {
        if (equal_ignoring_case(text, level_names[i])) {
            return static_cast<Level>(i);
        }
    }
    return std::nullopt;
}

}  // namespace orvella::log
