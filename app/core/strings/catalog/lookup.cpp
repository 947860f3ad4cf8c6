#include "app/core/strings/catalog/lookup.hpp"

#include <array>

#include "app/core/localization/plural.hpp"
#include "app/core/strings/catalog/placeholders.hpp"
#include "app/core/strings/catalog/table.hpp"

namespace orvella::strings::catalog {

namespace {

constexpr std::string_view english = "en";

}  // namespace

std::optional<std::string_view> lookup_fallback(std::string_view tag) {
    const std::size_t dash = tag.rfind('-');
    if (dash == std::string_view::npos) {
        return std::nullopt;
    }
    std::string_view parent = tag.substr(0, dash);
    while (parent.ends_with("-x")) {
        parent.remove_suffix(2);
    }
    return parent;
}

std::optional<std::string_view> try_translate(std::span<const Module> modules,
                                              std::string_view locale, std::string_view key) {
    const std::uint64_t key_hash = hash_text(key);
    for (const Module module : modules) {
        const Backend& backend = module();
        std::optional<std::string_view> tag = locale;
        std::string_view last;
        for (; tag; tag = lookup_fallback(*tag)) {
            if (auto text = backend.translate(*tag, key, key_hash)) {
                return text;
            }
            last = *tag;
        }
        if (last != english) {
            if (auto text = backend.translate(english, key, key_hash)) {
                return text;
            }
        }
    }
    return std::nullopt;
}

std::optional<std::string_view> plural_form(const Backend& module, std::string_view locale,
                                            std::string_view plural_key) {
    const std::uint64_t key_hash = hash_text(plural_key);
    for (std::optional<std::string_view> tag = locale; tag; tag = lookup_fallback(*tag)) {
        if (auto text = module.translate(*tag, plural_key, key_hash)) {
            return text;
        }
    }
    return std::nullopt;
}

std::optional<std::string_view> first_found(std::span<const Lookup> lookups,
                                            std::string_view locale, std::string_view key) {
    for (const Lookup lookup : lookups) {
        if (auto text = lookup(locale, key)) {
            return text;
        }
    }
    return std::nullopt;
}

std::string counted_text(Lookup plural_pattern, Translate translate, std::string_view key,
                         std::string_view locale, std::string_view name, std::uint64_t count) {
    std::string plural_key(key);
    plural_key += '.';
    plural_key += localization::plural::cardinal_suffix(locale, count);
    const std::optional<std::string_view> form = plural_pattern(locale, plural_key);
    const std::string_view text = form ? *form : translate(key, locale);
    const std::string digits = std::to_string(count);
    const std::array<std::string_view, 1> names{name};
    const std::array<std::string_view, 1> values{digits};
    return replace_placeholders(text, names, values);
}

}  // namespace orvella::strings::catalog
