/*
 * Reads context texts that may be stored under a current key or an older one. Both readers first
 * ask stored_key which of the two is present, then read the string there; they differ only in what
 * they do when neither is.
 */
#include "app/core/documents/surgeon/contexts.hpp"

#include <array>
#include <utility>

#include "app/core/documents/surgeon/field_io.hpp"

namespace orvella::documents::surgeon::contexts {

namespace {

// Each pair is the current key, then its legacy key. The views point at string literals, so
// legacy_key can return them without any lifetime concern.
constexpr std::array<std::pair<std::string_view, std::string_view>, 6> kLegacyKeys{{
    {"context", "overview"},
    {"user_context", "user_overview"},
    {"align_context", "align_overview"},
    {"guide_context", "guide_overview"},
    {"partner_context", "partner_overview"},
    {"network_context", "network_overview"},
}};

// The key that holds the context: the key itself when present, else its legacy key when that is
// present, else none.
Hydrated<std::optional<std::string_view>> stored_key(const crdt::Document& document,
                                                     crdt::ObjectId map, std::string_view key) {
    using Key = std::optional<std::string_view>;
    return value_at(document, map, key).and_then([&](const auto& current) -> Hydrated<Key> {
        const std::optional<std::string_view> legacy = legacy_key(key);
        // A present current key wins even if the legacy one is also stored. For "context" with
        // only "overview" stored, the search goes on and yields "overview"; a key without a legacy
        // name ends here with none.
        if (current || !legacy) {
            return current ? Key{key} : Key{};
        }
        return value_at(document, map, *legacy).transform([&](const auto& old) {
            return old ? Key{*legacy} : Key{};
        });
    });
}

}  // namespace

std::optional<std::string_view> legacy_key(std::string_view key) {
    for (const auto& [current, legacy] : kLegacyKeys) {
        if (current == key) {
            return legacy;
        }
    }
    return std::nullopt;
}

Hydrated<std::string> hydrate_context(const crdt::Document& document, crdt::ObjectId map,
                                      std::string_view key) {
    return stored_key(document, map, key)
        .and_then([&](std::optional<std::string_view> found) -> Hydrated<std::string> {
            // With neither key present this reads the current key anyway, so hydrate_string
            // decides the outcome and the legacy name is not involved.
            return hydrate_string(document, map, found.value_or(key));
        });
}

Hydrated<std::string> context_or_default(const crdt::Document& document, crdt::ObjectId map,
                                         std::string_view key) {
    return stored_key(document, map, key)
        .and_then([&](std::optional<std::string_view> found) -> Hydrated<std::string> {
            // Only absence gives the empty text; a value that is present but cannot be read as a
            // string still goes through hydrate_string.
            if (!found) {
                return std::string();
            }
            return hydrate_string(document, map, *found);
        });
}

}  // namespace orvella::documents::surgeon::contexts
