/*
 * Turns single stored values into typed ones and back, as the base for the record readers and
 * writers. On the read side everything passes through value_at, which keeps two cases apart: a
 * document failure is an error, while a missing key is a success holding nothing, and each reader
 * decides what that means. On the write side, plain values go through put_if_changed and nested
 * maps through ensure_map, with remove_keys_except clearing what no longer belongs.
 */
#include "app/core/documents/surgeon/field_io.hpp"

#include <vector>

namespace orvella::documents::surgeon {

namespace {

bool holds(const std::optional<crdt::Value>& value, crdt::ValueKind kind) {
    return value && value->kind == kind;
}

}  // namespace

Hydrated<std::optional<crdt::Value>> value_at(const crdt::Document& document, crdt::ObjectId map,
                                              std::string_view key) {
    return lift(document.get(map, key));
}

Hydrated<bool> has_key(const crdt::Document& document, crdt::ObjectId map, std::string_view key) {
    // A stored null counts as present here, unlike in hydrate_unless_null.
    return value_at(document, map, key).transform([](const std::optional<crdt::Value>& value) {
        return value.has_value();
    });
}

Hydrated<crdt::ObjectId> hydrate_map(const crdt::Document& document, crdt::ObjectId map,
                                     std::string_view key) {
    return value_at(document, map, key)
        .and_then([](const std::optional<crdt::Value>& value) -> Hydrated<crdt::ObjectId> {
            if (holds(value, crdt::ValueKind::map)) {
                return value->object;
            }
            return Unexpected{unexpected_kind("a map", value)};
        });
}

Hydrated<std::string> hydrate_string(const crdt::Document& document, crdt::ObjectId map,
                                     std::string_view key) {
    return value_at(document, map, key)
        .and_then([](const std::optional<crdt::Value>& value) -> Hydrated<std::string> {
            if (holds(value, crdt::ValueKind::string)) {
                // Copied, so the result owns its characters. A text object is a different kind
                // from a string and is refused below.
                return std::string(value->string);
            }
            return Unexpected{unexpected_kind("a string", value)};
        });
}

Hydrated<std::optional<std::string>> hydrate_optional_string(const crdt::Document& document,
                                                             crdt::ObjectId map,
                                                             std::string_view key) {
    using Text = std::optional<std::string>;
    return value_at(document, map, key)
        .and_then([](const std::optional<crdt::Value>& value) -> Hydrated<Text> {
            if (!value) {
                // A missing key is an error, not a none; it reads as "unexpected nothing, expected
                // null".
                return Unexpected{HydrateError::unexpected("null", "nothing")};
            }
            if (value->kind == crdt::ValueKind::null) {
                return Text{};
            }
            if (value->kind == crdt::ValueKind::string) {
                return Text{std::string(value->string)};
            }
            return Unexpected{unexpected_kind("null or a string", value)};
        });
}

Hydrated<std::uint64_t> hydrate_unsigned(const crdt::Document& document, crdt::ObjectId map,
                                         std::string_view key) {
    return value_at(document, map, key)
        .and_then([](const std::optional<crdt::Value>& value) -> Hydrated<std::uint64_t> {
            // Only the unsigned kind passes; a value stored as a signed integer fails even when it
            // is not negative.
            if (holds(value, crdt::ValueKind::unsigned_integer)) {
                return value->unsigned_integer;
            }
            return Unexpected{unexpected_kind("an unsigned integer", value)};
        });
}

WriteResult reconcile_string(std::string_view text, const Slot& slot) {
    // The bool from put_if_changed is dropped, so callers get only success or the document's
    // error.
    return slot.document.put_if_changed(slot.map, slot.key, text).transform([](bool) {});
}

WriteResult reconcile_optional_string(const std::optional<std::string_view>& text,
                                      const Slot& slot) {
    return text ? reconcile_string(*text, slot) : reconcile_null(slot);
}

WriteResult reconcile_unsigned(std::uint64_t number, const Slot& slot) {
    return slot.document.put_if_changed(slot.map, slot.key, number).transform([](bool) {});
}

WriteResult reconcile_null(const Slot& slot) {
    // Stores a null rather than removing the key, because hydrate_optional_string needs to find
    // the key present.
    return slot.document.put_if_changed(slot.map, slot.key, crdt::Null{}).transform([](bool) {});
}

Result<crdt::ObjectId, crdt::Error> reconcile_map(const Slot& slot) {
    return slot.document.ensure_map(slot.map, slot.key);
}

Result<crdt::ObjectId, crdt::Error> reconcile_variant_map(const Slot& slot,
                                                          std::string_view variant) {
    // The map comes first because its id is needed for the removal; the same id is then handed
    // back for the caller to write the variant into. A stored {"A": 1, "B": 2} with variant "B"
    // becomes {"B": 2}. If "B" is not there yet, the map is left empty, as the key is not created
    // here.
    return reconcile_map(slot).and_then(
        [&](crdt::ObjectId map) -> Result<crdt::ObjectId, crdt::Error> {
            return remove_keys_except(slot.document, map,
                                      [variant](std::string_view key) { return key == variant; })
                .transform([map] { return map; });
        });
}

WriteResult remove_keys_except(crdt::Document& document, crdt::ObjectId map,
                               const std::function<bool(std::string_view)>& keep) {
    auto entries = document.entries(map);
    if (!entries) {
        return Unexpected{entries.error()};
    }
    // Keys are views into the document: copy them before the first removal changes it.
    std::vector<std::string> stale;
    for (const crdt::MapEntry& entry : *entries) {
        if (!keep(entry.key)) {
            stale.emplace_back(entry.key);
        }
    }
    // Stops at the first failed removal, and keys removed before it stay removed. With no stale
    // keys nothing is removed and the call succeeds.
    for (const std::string& key : stale) {
        if (auto removed = document.remove(map, key); !removed) {
            return removed;
        }
    }
    return {};
}

}  // namespace orvella::documents::surgeon
