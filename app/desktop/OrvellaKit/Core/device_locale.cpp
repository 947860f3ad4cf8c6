/*
 * Turns the system's language, script and region codes into one of the core's locales.
 * device_locale reads the codes and blanks the platform's placeholders; locale_from_device then
 * tries the rules from the most specific to the most general and takes the first match. The
 * helpers return nullopt for "no rule here", which passes control to the next step, so their order
 * decides the result.
 */
#include "app/desktop/OrvellaKit/Core/device_locale.hpp"

#include <QLocale>
#include <QString>
#include <algorithm>
#include <array>
#include <initializer_list>
#include <optional>
#include <string>
#include <tuple>
#include <utility>

namespace orvella::kit {
namespace {

using localization::Locale;

bool among(std::string_view code, std::initializer_list<std::string_view> codes) {
    return std::find(codes.begin(), codes.end(), code) != codes.end();
}

// Holds only the regions whose locale differs from the language's general one. "en" with "AU"
// gives EnglishAustralian; "en" with "US" matches nothing and ends as English, and "pt" with "BR"
// goes on to the plain Portuguese row.
std::optional<Locale> by_region(std::string_view language, std::string_view region) {
    if (language == "de" && among(region, {"CH", "LI"})) {
        return Locale::GermanSwiss;
    }
    if (language == "fa" && region == "AF") {
        return Locale::PersianDari;
    }
    if (language == "en") {
        if (among(region,
                  {"GB", "NZ", "IE", "ZA", "IN", "PK", "NG", "GH", "KE", "TZ", "UG", "MY", "SG"})) {
            return Locale::EnglishBritish;
        }
        if (region == "AU") {
            return Locale::EnglishAustralian;
        }
        if (region == "CA") {
            return Locale::EnglishCanadian;
        }
    }
    if (language == "pt" &&
        among(region, {"AO", "CH", "CV", "FR", "GQ", "GW", "LU", "MO", "MZ", "PT", "ST", "TL"})) {
        return Locale::PortuguesePortugal;
    }
    return std::nullopt;
}

// Lists just the scripts that depart from the language's row in by_language: "sr" with "Latn"
// gives SerbianLatin, while "sr" with "Cyrl" or no script falls through to Serbian.
std::optional<Locale> by_script(std::string_view language, std::string_view script) {
    constexpr std::array<std::tuple<std::string_view, std::string_view, Locale>, 4> rows{{
        {"bs", "Cyrl", Locale::BosnianCyrillic},
        {"cnr", "Cyrl", Locale::MontenegrinCyrillic},
        {"sr", "Latn", Locale::SerbianLatin},
        {"uz", "Cyrl", Locale::UzbekCyrillic},
    }};
    for (const auto& [code, wanted, locale] : rows) {
        if (language == code && script == wanted) {
            return locale;
        }
    }
    return std::nullopt;
}

// A known script outranks the region: "Hans" with "HK" is ChineseSimplified, "Hant" with "HK" is
// ChineseHongKong. Without a known script the region decides: "MO" gives ChineseHongKong, "TW"
// ChineseTraditional, and any other region, or none, ChineseSimplified.
Locale chinese(std::string_view script, std::string_view region) {
    const bool hong_kong = among(region, {"HK", "MO"});
    if (script == "Hant") {
        return hong_kong ? Locale::ChineseHongKong : Locale::ChineseTraditional;
    }
    if (script == "Hans") {
        return Locale::ChineseSimplified;
    }
    if (hong_kong) {
        return Locale::ChineseHongKong;
    }
    return region == "TW" ? Locale::ChineseTraditional : Locale::ChineseSimplified;
}

std::optional<Locale> by_language(std::string_view language) {
    // The array size has to follow the rows: too small does not compile, too large leaves entries
    // with an empty code at the end. "en" and "zh" have no row, since the caller covers both.
    constexpr std::array<std::pair<std::string_view, Locale>, 46> rows{{
        {"fr", Locale::French},          {"pl", Locale::Polish},    {"cs", Locale::Czech},
        {"es", Locale::Spanish},         {"de", Locale::German},    {"it", Locale::Italian},
        {"pt", Locale::Portuguese},      {"nl", Locale::Dutch},     {"ro", Locale::Romanian},
        {"hu", Locale::Hungarian},       {"hi", Locale::Hindi},     {"id", Locale::Indonesian},
        {"ja", Locale::Japanese},        {"ko", Locale::Korean},    {"vi", Locale::Vietnamese},
        {"tr", Locale::Turkish},         {"da", Locale::Danish},    {"nb", Locale::NorwegianBokmal},
        {"no", Locale::NorwegianBokmal}, {"sv", Locale::Swedish},   {"fi", Locale::Finnish},
        {"ar", Locale::Arabic},          {"ca", Locale::Catalan},   {"is", Locale::Icelandic},
        {"et", Locale::Estonian},        {"lv", Locale::Latvian},   {"lt", Locale::Lithuanian},
        {"sk", Locale::Slovak},          {"sl", Locale::Slovenian}, {"sq", Locale::Albanian},
        {"bs", Locale::Bosnian},         {"bg", Locale::Bulgarian}, {"hr", Locale::Croatian},
        {"mk", Locale::Macedonian},      {"ru", Locale::Russian},   {"uk", Locale::Ukrainian},
        {"el", Locale::Greek},           {"bn", Locale::Bengali},   {"th", Locale::Thai},
        {"uz", Locale::Uzbek},           {"fa", Locale::Persian},   {"prs", Locale::PersianDari},
        {"am", Locale::Amharic},         {"my", Locale::Burmese},   {"sr", Locale::Serbian},
        {"cnr", Locale::Montenegrin},
    }};
    for (const auto& [code, locale] : rows) {
        if (language == code) {
            return locale;
        }
    }
    return std::nullopt;
}

}  // namespace

Locale locale_from_device(const DeviceLocale& device) {
    // An empty language counts as English before the region rules run, so a device that reports
    // only the region "GB" still gets EnglishBritish.
    const std::string_view language = device.language.empty() ? "en" : device.language;
    if (const auto locale = by_region(language, device.region)) {
        return *locale;
    }
    if (const auto locale = by_script(language, device.script)) {
        return *locale;
    }
    // Has to be settled here: by_language has no "zh" row, so Chinese would otherwise come out as
    // English.
    if (language == "zh") {
        return chinese(device.script, device.region);
    }
    return by_language(language).value_or(Locale::English);
}

Locale device_locale() {
    const QLocale system = QLocale::system();
    // "und" stands for no language, "Zzzz" for no script, "ZZ" for no region.
    auto code = [](QString text, const char* none) {
        auto value = text.toStdString();
        return value == none ? std::string() : value;
    };
    const auto language = code(QLocale::languageToCode(system.language()), "und");
    const auto script = code(QLocale::scriptToCode(system.script()), "Zzzz");
    const auto region = code(QLocale::territoryToCode(system.territory()), "ZZ");
    // DeviceLocale holds only views, so the three strings above must stay alive until this call
    // returns.
    return locale_from_device({language, script, region});
}

}  // namespace orvella::kit
