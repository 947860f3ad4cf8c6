/*
 * Brings the counted-text helpers onto one path: they end in the 64-bit `counted_parameter`, which
 * hands `counted_text` the plural and the plain lookup.
 */
#include "app/core/view/strings/plural.hpp"

#include "app/core/strings/catalog/lookup.hpp"
#include "app/core/view/strings/translate.hpp"

namespace orvella::view::plural {

std::string counted(std::string_view key, std::string_view locale, std::size_t count) {
    // The cast names the 64-bit overload even where `size_t` is a different type from `uint64_t`,
    // which would make the call ambiguous.
    return counted_parameter(key, locale, "count", static_cast<std::uint64_t>(count));
}

std::string counted_parameter(std::string_view key, std::string_view locale, std::string_view name,
                              std::uint8_t count) {
    // Widened first, since passing `count` as it is would choose this same overload and recurse
    // without end.
    return counted_parameter(key, locale, name, std::uint64_t{count});
}

std::string counted_parameter(std::string_view key, std::string_view locale, std::string_view name,
                              std::uint64_t count) {
    return orvella::strings::catalog::counted_text(&strings::plural_pattern, &strings::translate,
                                                   key, locale, name, count);
}

}  // namespace orvella::view::plural
