// The core's locale from the device's language, script and region.
#include "app/desktop/OrvellaKit/Core/device_locale.hpp"

#include <gtest/gtest.h>

namespace orvella::kit {
namespace {

using localization::Locale;

// The rows that matter most are those where two rules could apply. A region decides without a
// language: "AU" alone is Australian English. For Chinese an explicit script beats the region:
// "Hans" with "TW" is simplified, while "TW" without a script is traditional. An unknown language,
// "xx", ends at English.
TEST(DeviceLocale, RegionScriptChineseAndLanguageRulesInThatOrder) {
    const struct {
        // Filled in the order language, script, region; an empty string means the device gave no
        // such part.
        DeviceLocale device;
        Locale locale;
    } rows[] = {
        {{"en", "", "US"}, Locale::English},
        {{"en", "", "GB"}, Locale::EnglishBritish},
        {{"", "", "AU"}, Locale::EnglishAustralian},
        {{"en", "Latn", "CA"}, Locale::EnglishCanadian},
        {{"pt", "", "BR"}, Locale::Portuguese},
        {{"pt", "", ""}, Locale::Portuguese},
        {{"pt", "", "PT"}, Locale::PortuguesePortugal},
        {{"zh", "Hant", "TW"}, Locale::ChineseTraditional},
        {{"zh", "Hant", "MO"}, Locale::ChineseHongKong},
        {{"zh", "", "HK"}, Locale::ChineseHongKong},
        {{"zh", "", ""}, Locale::ChineseSimplified},
        {{"zh", "Hans", "TW"}, Locale::ChineseSimplified},
        {{"zh", "", "TW"}, Locale::ChineseTraditional},
        {{"sr", "Cyrl", ""}, Locale::Serbian},
        {{"sr", "Latn", ""}, Locale::SerbianLatin},
        {{"de", "", "AT"}, Locale::German},
        {{"de", "", "LI"}, Locale::GermanSwiss},
        {{"fa", "", "AF"}, Locale::PersianDari},
        {{"prs", "", ""}, Locale::PersianDari},
        {{"uz", "Cyrl", "UZ"}, Locale::UzbekCyrillic},
        {{"no", "", ""}, Locale::NorwegianBokmal},
        {{"cnr", "", ""}, Locale::Montenegrin},
        {{"xx", "", ""}, Locale::English},
    };
    for (const auto& row : rows) {
        // The streamed parts name the failing row, as in "zh-Hans-TW"; a row without a script
        // prints two hyphens, as in "pt--BR".
        EXPECT_EQ(locale_from_device(row.device), row.locale)
            << row.device.language << "-" << row.device.script << "-" << row.device.region;
    }
}

}  // namespace
}  // namespace orvella::kit
