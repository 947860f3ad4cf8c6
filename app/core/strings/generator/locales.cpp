/*
 * Decides from a module's kind and a locale tag whether a table must be full, may be partial or
 * may not exist. table_role tests fixed tag lists in order, and the first match wins.
 * split_families names the pairs of partial tables that validation must check together.
 */
#include "app/core/strings/generator/locales.hpp"

#include <algorithm>
#include <array>

namespace orvella::strings::generator {

namespace {

constexpr std::array<std::string_view, 48> complete_tags{
    "am", "ar", "bg", "bn", "bs",      "bs-Cyrl", "ca", "cnr", "cnr-Cyrl", "cs", "da",      "de",
    "el", "en", "es", "et", "fa",      "fi",      "fr", "hi",  "hr",       "hu", "id",      "is",
    "it", "ja", "ko", "lt", "lv",      "mk",      "my", "nb",  "nl",       "pl", "ro",      "ru",
    "sk", "sl", "sq", "sr", "sr-Latn", "sv",      "th", "tr",  "uk",       "uz", "uz-Cyrl", "vi"};

// Tables of the few texts that differ from the parent locale.
constexpr std::array<std::string_view, 5> override_tags{"de-CH", "fa-AF", "en-AU", "en-GB",
                                                        "zh-Hant-HK"};

constexpr std::array<std::string_view, 6> split_tags{"pt", "pt-BR",   "pt-PT",
                                                     "zh", "zh-Hans", "zh-Hant"};

// The intent modules carry no shared "pt" and no "zh-Hans"; "zh" is Simplified there.
constexpr std::array<std::string_view, 4> intent_complete_tags{"pt-BR", "pt-PT", "zh", "zh-Hant"};

constexpr std::array<SplitFamily, 4> families{{
    {"pt", "pt-BR"},
    {"pt", "pt-PT"},
    {"zh", "zh-Hans"},
    {"zh", "zh-Hant"},
}};

template <std::size_t size>
bool among(const std::array<std::string_view, size>& tags, std::string_view tag) {
    return std::find(tags.begin(), tags.end(), tag) != tags.end();
}

}  // namespace

TableRole table_role(ModuleKind kind, std::string_view tag) {
    const bool plural = kind == ModuleKind::plural || kind == ModuleKind::plural_pairs;
    if (among(complete_tags, tag)) {
        // Plural tables are never held to the English key set, because locales differ in the
        // categories they use.
        return plural ? TableRole::partial : TableRole::complete;
    }
    if (kind == ModuleKind::intent && among(intent_complete_tags, tag)) {
        return TableRole::complete;
    }
    // This has to come before the general split test: there "pt" would be partial, while an intent
    // module must not have it. So "pt" gives partial for texts and absent for intent, and "zh"
    // gives partial and complete.
    if (kind == ModuleKind::intent && among(split_tags, tag)) {
        return TableRole::absent;
    }
    if (among(split_tags, tag) || among(override_tags, tag)) {
        return TableRole::partial;
    }
    return TableRole::absent;
}

std::span<const SplitFamily> split_families(ModuleKind kind) {
    // Other kinds get an empty span. The array has static storage, so callers may keep the span.
    if (kind == ModuleKind::texts) {
        return families;
    }
    return {};
}

}  // namespace orvella::strings::generator
