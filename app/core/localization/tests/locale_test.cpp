/*
 * Checks that the enum and the code table stay aligned, first by walking each index and then by
 * pinning chosen indices to their codes.
 */
#include "app/core/localization/locale.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

namespace orvella::localization {
namespace {

TEST(Locale, EveryCaseHasItsOwnCodeAndDisplaysIt) {
    std::set<std::string> seen;
    for (std::size_t i = 0; i < locale_count; ++i) {
        const auto locale = static_cast<Locale>(i);
        EXPECT_EQ(to_string(locale), as_ref(locale));
        // insert reports false for a code already in the set, so two locales sharing a code fail
        // here.
        EXPECT_TRUE(seen.insert(std::string(as_ref(locale))).second) << as_ref(locale);
    }
    // A literal on purpose: appending a locale fails this line until the number is raised with it.
    EXPECT_EQ(locale_count, 58U);
}

TEST(Locale, WireOrderKeepsItsIndices) {
    const std::pair<std::uint32_t, std::string_view> expected[] = {
        {0, "en"},       {7, "pt-BR"},     {11, "pt-PT"},   {17, "zh-Hant-HK"},
        {20, "en-GB"},   {28, "ar"},       {35, "sl"},      {41, "ru"},
        {50, "sr"},      {51, "sr-Latn"},  {52, "cnr"},     {53, "de-CH"},
        {54, "bs-Cyrl"}, {55, "cnr-Cyrl"}, {56, "uz-Cyrl"}, {57, "fa-AF"}};
    for (const auto& [index, code] : expected) {
        EXPECT_EQ(as_ref(static_cast<Locale>(index)), code) << index;
    }
    EXPECT_EQ(static_cast<std::uint32_t>(Locale::Montenegrin), 52U);
}

}  // namespace
}  // namespace orvella::localization
