// CLDR cardinal plural categories, as the suffixes of plural catalog keys (<key>.<category>).
#pragma once

#include <concepts>
#include <cstdint>
#include <string_view>

namespace orvella::localization::plural {

namespace detail {

std::string_view cardinal_suffix(std::string_view code, std::uint64_t count);

}  // namespace detail

// The category of `count` under the CLDR cardinal rules of the locale `code`: one of "zero",
// "one", "two", "few", "many", "other". Codes that share another language's rules are read as
// that language (cnr, cnr-Cyrl and sr-Latn as sr; bs-Cyrl as bs; uz-Cyrl as uz). A code that
// cannot be read, or a locale without rules, gives "other". Never fails.
template <std::unsigned_integral Count>
requires(!std::same_as<Count, bool>) std::string_view
    cardinal_suffix(std::string_view code, Count count) {
    return detail::cardinal_suffix(code, static_cast<std::uint64_t>(count));
}

}  // namespace orvella::localization::plural
