// Reading and writing single stored fields, and the record reader and writer that go through a
// record's keys in declared order.
//
// A reader takes the document, the map holding the value and the key; a writer takes the typed
// value and the slot (document, map, key) it goes to. Writers put only what differs from what
// is stored, so writing an unchanged record records no operation.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "app/core/documents/surgeon/hydrate_error.hpp"
#include "app/core/documents/text_table.hpp"
#include "lib/crdt/document.hpp"

namespace orvella::documents::surgeon {

using WriteResult = Result<void, crdt::Error>;

// Where a value is written: a key of a stored map.
struct Slot {
    crdt::Document& document;
    crdt::ObjectId map;
    std::string_view key;
};

// --- Reading ---

Hydrated<std::optional<crdt::Value>> value_at(const crdt::Document& document, crdt::ObjectId map,
                                              std::string_view key);
// Whether the map holds the key, whatever its value.
Hydrated<bool> has_key(const crdt::Document& document, crdt::ObjectId map, std::string_view key);
// The map stored at a key; anything else, a missing key included, fails.
Hydrated<crdt::ObjectId> hydrate_map(const crdt::Document& document, crdt::ObjectId map,
                                     std::string_view key);
Hydrated<std::string> hydrate_string(const crdt::Document& document, crdt::ObjectId map,
                                     std::string_view key);
// Null or a string; the key must be present.
Hydrated<std::optional<std::string>> hydrate_optional_string(const crdt::Document& document,
                                                             crdt::ObjectId map,
                                                             std::string_view key);
Hydrated<std::uint64_t> hydrate_unsigned(const crdt::Document& document, crdt::ObjectId map,
                                         std::string_view key);

// A string that must be one of the table's texts; `expected` names the type otherwise.
template <class E, std::size_t N>
Hydrated<E> hydrate_choice(const crdt::Document& document, crdt::ObjectId map, std::string_view key,
                           const TextTable<E, N>& table, std::string_view expected) {
    return hydrate_string(document, map, key).and_then([&](const std::string& text) -> Hydrated<E> {
        if (const std::optional<E> value = value_of(table, text)) {
            return *value;
        }
        return Unexpected{HydrateError::unexpected(expected, text)};
    });
}

// A value that may be missing or null (both give none); a value of `kind` is read by
// `hydrate(document, map, key)`; any other kind fails, named by `expected`.
template <class Hydrate>
auto hydrate_unless_null(const crdt::Document& document, crdt::ObjectId map, std::string_view key,
                         crdt::ValueKind kind, std::string_view expected, Hydrate&& hydrate) {
    using Read =
        std::invoke_result_t<Hydrate&, const crdt::Document&, crdt::ObjectId, std::string_view>;
    using Optional = std::optional<typename Read::value_type>;
    return value_at(document, map, key)
        .and_then([&](const std::optional<crdt::Value>& value) -> Hydrated<Optional> {
            if (!value || value->kind == crdt::ValueKind::null) {
                return Optional{};
            }
            if (value->kind != kind) {
                return Unexpected{unexpected_kind(expected, value)};
            }
            return std::invoke(hydrate, document, map, key).transform([](auto read) {
                return Optional{std::move(read)};
            });
        });
}

// --- Writing ---

WriteResult reconcile_string(std::string_view text, const Slot& slot);
WriteResult reconcile_optional_string(const std::optional<std::string_view>& text,
                                      const Slot& slot);
WriteResult reconcile_unsigned(std::uint64_t number, const Slot& slot);
WriteResult reconcile_null(const Slot& slot);
// The map at the slot, edited in place; a new map when the slot holds anything else.
Result<crdt::ObjectId, crdt::Error> reconcile_map(const Slot& slot);
// The map of a data-carrying enumeration: kept in place, every key but `variant` removed.
Result<crdt::ObjectId, crdt::Error> reconcile_variant_map(const Slot& slot,
                                                          std::string_view variant);
// Removes every key of a map that `keep` refuses.
WriteResult remove_keys_except(crdt::Document& document, crdt::ObjectId map,
                               const std::function<bool(std::string_view)>& keep);

template <class E, std::size_t N>
WriteResult reconcile_choice(const TextTable<E, N>& table, E value, const Slot& slot) {
    return reconcile_string(text_of(table, value), slot);
}

// --- Records ---

// Reads the keys of one record map in order; after the first failure nothing more is read.
class FieldReader {
  public:
    FieldReader(const crdt::Document& document, crdt::ObjectId map)
        : document_(document), map_(map) {}

    // `hydrate(document, map, key)` returns a Hydrated<T>; this gives the T, or none once a key
    // has failed.
    template <class Hydrate>
    auto read(std::string_view key, Hydrate&& hydrate) {
        using Read =
            std::invoke_result_t<Hydrate&, const crdt::Document&, crdt::ObjectId, std::string_view>;
        std::optional<typename Read::value_type> value;
        if (!failure_) {
            Read result = std::invoke(hydrate, document_, map_, key);
            if (result) {
                value.emplace(std::move(*result));
            } else {
                failure_.emplace(std::move(result).error());
            }
        }
        return value;
    }

    // The record built from the values read, or the first failure.
    template <class Build>
    auto finish(Build&& build) && -> Hydrated<std::invoke_result_t<Build&>> {
        if (failure_) {
            return Unexpected{std::move(*failure_)};
        }
        return std::invoke(build);
    }

  private:
    const crdt::Document& document_;
    crdt::ObjectId map_;
    std::optional<HydrateError> failure_;
};

// Writes the keys of one record map in order; after the first failure nothing more is written.
class FieldWriter {
  public:
    FieldWriter(crdt::Document& document, crdt::ObjectId map) : document_(document), map_(map) {}

    // `reconcile(value, slot)` returns a WriteResult.
    template <class Value, class Reconcile>
    FieldWriter& write(std::string_view key, const Value& value, Reconcile&& reconcile) {
        if (result_) {
            result_ = std::invoke(reconcile, value, Slot{document_, map_, key});
        }
        return *this;
    }

    WriteResult finish() const { return result_; }

  private:
    crdt::Document& document_;
    crdt::ObjectId map_;
    WriteResult result_;
};

}  // namespace orvella::documents::surgeon
