#include "app/core/localization/locale.hpp"

#include <array>

namespace orvella::localization {

namespace {

// Indexed by the enumeration's value.
constexpr std::array<std::string_view, locale_count> codes = {
    "en",          // English
    "fr",          // French
    "pl",          // Polish
    "cs",          // Czech
    "es",          // Spanish
    "de",          // German
    "it",          // Italian
    "pt-BR",       // Portuguese
    "nl",          // Dutch
    "ro",          // Romanian
    "hu",          // Hungarian
    "pt-PT",       // PortuguesePortugal
    "hi",          // Hindi
    "id",          // Indonesian
    "ja",          // Japanese
    "zh-Hans",     // ChineseSimplified
    "zh-Hant",     // ChineseTraditional
    "zh-Hant-HK",  // ChineseHongKong
    "ko",          // Korean
    "vi",          // Vietnamese
    "en-GB",       // EnglishBritish
    "en-AU",       // EnglishAustralian
    "en-CA",       // EnglishCanadian
    "tr",          // Turkish
    "da",          // Danish
    "nb",          // NorwegianBokmal
    "sv",          // Swedish
    "fi",          // Finnish
    "ar",          // Arabic
    "ca",          // Catalan
    "is",          // Icelandic
    "et",          // Estonian
    "lv",          // Latvian
    "lt",          // Lithuanian
    "sk",          // Slovak
    "sl",          // Slovenian
    "sq",          // Albanian
    "bs",          // Bosnian
    "bg",          // Bulgarian
    "hr",          // Croatian
    "mk",          // Macedonian
    "ru",          // Russian
    "uk",          // Ukrainian
    "el",          // Greek
    "bn",          // Bengali
    "th",          // Thai
    "uz",          // Uzbek
    "fa",          // Persian
    "am",          // Amharic
    "my",          // Burmese
    "sr",          // Serbian
    "sr-Latn",     // SerbianLatin
    "cnr",         // Montenegrin
    "de-CH",       // GermanSwiss
    "bs-Cyrl",     // BosnianCyrillic
    "cnr-Cyrl",    // MontenegrinCyrillic
    "uz-Cyrl",     // UzbekCyrillic
    "fa-AF",       // PersianDari
};

}  // namespace

std::string_view as_ref(Locale locale) {
    return codes.at(static_cast<std::size_t>(locale));
}

std::string to_string(Locale locale) {
    return std::string(as_ref(locale));
}

}  // namespace orvella::localization
