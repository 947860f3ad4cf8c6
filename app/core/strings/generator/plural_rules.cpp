/*
 * Finds out which plural categories a locale uses by running the core's own selection over sample
 * numbers and counting the hits. Both public queries read those counts through samples, which
 * fills a cache per locale tag on first use.
 */
#include "app/core/strings/generator/plural_rules.hpp"

#include <array>
#include <cstdint>

#include "app/core/localization/plural.hpp"

namespace orvella::strings::generator {

bool plural_category(std::string_view text) {
    constexpr std::array<std::string_view, 6> categories{"zero", "one",  "two",
                                                         "few",  "many", "other"};
    for (const std::string_view category : categories) {
        if (text == category) {
            return true;
        }
    }
    return false;
}

// The reference stays valid while other tags are added, since map insertion does not move existing
// elements.
const std::map<std::string, int, std::less<>>& PluralRules::samples(std::string_view tag) {
    if (const auto found = by_tag_.find(tag); found != by_tag_.end()) {
        return found->second;
    }
    std::map<std::string, int, std::less<>> counts;
    const auto count = [&](std::uint64_t number) {
        ++counts[std::string(localization::plural::cardinal_suffix(tag, number))];
    };
    for (std::uint64_t number = 0; number < 200; ++number) {
        count(number);
    }
    for (const std::uint64_t number : {1'000'000ULL, 1'000'001ULL, 2'000'000ULL}) {
        count(number);
    }
    return by_tag_.emplace(std::string(tag), std::move(counts)).first->second;
}

bool PluralRules::produces(std::string_view tag, std::string_view category) {
    return samples(tag).contains(category);
}

// Under the English rules only 1 of the samples is "one", so this is true; under the Russian rules
// 1, 21, 31 and more are, so it is false. A category that never occurs also gives false.
bool PluralRules::single_count(std::string_view tag, std::string_view category) {
    const auto& counts = samples(tag);
    const auto found = counts.find(category);
    return found != counts.end() && found->second == 1;
}

}  // namespace orvella::strings::generator
