#include "app/core/localization/plural.hpp"

#include <unicode/locid.h>
#include <unicode/numberformatter.h>
#include <unicode/plurrule.h>
#include <unicode/unistr.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>

namespace orvella::localization::plural::detail {

namespace {

constexpr std::string_view other = "other";
constexpr std::array<std::string_view, 6> suffixes = {"zero", "one", "two", "few", "many", other};

// Codes whose plural rules are those of another language.
constexpr std::array<std::pair<std::string_view, std::string_view>, 5> rules_aliases = {{
    {"cnr", "sr"},
    {"cnr-Cyrl", "sr"},
    {"sr-Latn", "sr"},
    {"bs-Cyrl", "bs"},
    {"uz-Cyrl", "uz"},
}};

std::string_view rules_code(std::string_view code) {
    for (const auto& [alias, language] : rules_aliases) {
        if (code == alias) {
            return language;
        }
    }
    return code;
}

// ICU evaluates plural operands as doubles, which are exact only below 2^53. CLDR's integer
// rules look at small values and at residues modulo powers of ten up to 10^6, so a count from
// 10^15 on selects like the count in [10^15, 2 * 10^15) with the same last fifteen digits.
std::int64_t exactly_selectable(std::uint64_t count) {
    constexpr std::uint64_t large = 1'000'000'000'000'000;
    return static_cast<std::int64_t>(count < large ? count : large + count % large);
}

std::string_view suffix_for(const icu::UnicodeString& keyword) {
    for (const std::string_view suffix : suffixes) {
        if (keyword == icu::UnicodeString::fromUTF8(suffix)) {
            return suffix;
        }
    }
    return other;
}

std::string_view selected_suffix(std::string_view code, std::uint64_t count) {
    const std::string_view tag = rules_code(code);
    // No locale code comes near ICU's int32_t length limit; a text that does is no code.
    if (tag.size() > static_cast<std::size_t>(INT32_MAX)) {
        return other;
    }
    UErrorCode status = U_ZERO_ERROR;
    const icu::Locale locale = icu::Locale::forLanguageTag(tag, status);
    if (U_FAILURE(status) || locale.isBogus()) {
        return other;
    }
    const std::unique_ptr<icu::PluralRules> rules(
        icu::PluralRules::forLocale(locale, UPLURAL_TYPE_CARDINAL, status));
    if (U_FAILURE(status) || !rules) {
        return other;
    }
    const icu::number::FormattedNumber number =
        icu::number::NumberFormatter::withLocale(locale).formatInt(exactly_selectable(count),
                                                                   status);
    const icu::UnicodeString keyword = rules->select(number, status);
    if (U_FAILURE(status)) {
        return other;
    }
    return suffix_for(keyword);
}

// Selecting costs microseconds (ICU makes the locale's rules and a number formatter each time),
// and views ask for the same counts of one locale on every render (each date picker's offsets),
// so each thread keeps the categories it selected: a category depends on nothing but the code and
// the count. All are forgotten once a code keeps kKeptCounts, or kKeptCodes codes are kept.
constexpr std::size_t kKeptCounts = 4096;
constexpr std::size_t kKeptCodes = 64;

}  // namespace

std::string_view cardinal_suffix(std::string_view code, std::uint64_t count) {
    thread_local std::map<std::string, std::unordered_map<std::uint64_t, std::string_view>,
                          std::less<>>
        kept;
    auto found = kept.find(code);
    if (found == kept.end()) {
        if (kept.size() >= kKeptCodes) {
            kept.clear();
        }
        found = kept.try_emplace(std::string(code)).first;
    }
    auto& counts = found->second;
    if (const auto category = counts.find(count); category != counts.end()) {
        return category->second;
    }
    const std::string_view suffix = selected_suffix(code, count);
    if (counts.size() >= kKeptCounts) {
        counts.clear();
    }
    counts.emplace(count, suffix);
    return suffix;
}

}  // namespace orvella::localization::plural::detail
