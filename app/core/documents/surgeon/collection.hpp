// Collections of records: a stored map from each record's identifier text to the record's map.
#pragma once

#include <map>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "app/core/documents/surgeon/field_io.hpp"
#include "app/core/primitives/error.hpp"

namespace orvella::documents::surgeon {

// How one record of a collection is read from and written to its key.
template <class Record>
struct RecordLayout {
    Hydrated<Record> (*hydrate)(const crdt::Document&, crdt::ObjectId, std::string_view);
    WriteResult (*reconcile)(const Record&, const Slot&);
};

// Every record is read before any key is parsed, so a malformed record is reported before a
// malformed key; the first failure ends the reading and nothing partial is returned.
// `expected_id` names the identifier a malformed key should have been.
template <class Id, class Record>
Hydrated<std::unordered_map<Id, Record>> hydrate_collection(const crdt::Document& document,
                                                            crdt::ObjectId holder,
                                                            std::string_view key,
                                                            RecordLayout<Record> layout,
                                                            std::string_view expected_id) {
    auto map = hydrate_map(document, holder, key);
    if (!map) {
        return Unexpected{std::move(map).error()};
    }
    auto entries = lift(document.entries(*map));
    if (!entries) {
        return Unexpected{std::move(entries).error()};
    }
    std::vector<std::pair<std::string_view, Record>> records;
    records.reserve(entries->size());
    for (const crdt::MapEntry& entry : *entries) {
        auto record = layout.hydrate(document, *map, entry.key);
        if (!record) {
            return Unexpected{std::move(record).error()};
        }
        records.emplace_back(entry.key, std::move(*record));
    }
    std::unordered_map<Id, Record> collection;
    collection.reserve(records.size());
    for (auto& [text, record] : records) {
        auto id = Id::from_str(text);
        if (!id) {
            return Unexpected{
                HydrateError::unexpected(expected_id, primitives::error::to_string(id.error()))};
        }
        collection.emplace(*id, std::move(record));
    }
    return collection;
}

// Reads the named records again into `collection`, which held the stored records before some of
// them changed: each one stored replaces the one in memory, each one no longer stored is dropped;
// every other record stays as it is. Fails as a whole read would on a named record.
template <class Id, class Record>
Hydrated<void> hydrate_records(const crdt::Document& document, crdt::ObjectId holder,
                               std::string_view key, std::span<const Id> ids,
                               std::unordered_map<Id, Record>& collection,
                               RecordLayout<Record> layout) {
    auto map = hydrate_map(document, holder, key);
    if (!map) {
        return Unexpected{std::move(map).error()};
    }
    for (const Id& id : ids) {
        const std::string text = to_string(id);
        auto stored = has_key(document, *map, text);
        if (!stored) {
            return Unexpected{std::move(stored).error()};
        }
        if (!*stored) {
            collection.erase(id);
            continue;
        }
        auto record = layout.hydrate(document, *map, text);
        if (!record) {
            return Unexpected{std::move(record).error()};
        }
        collection.insert_or_assign(id, std::move(*record));
    }
    return {};
}

// Writes every record under its identifier text (stored record maps are edited in place), then
// deletes every stored key that names no record in memory.
template <class Id, class Record>
WriteResult reconcile_collection(const std::unordered_map<Id, Record>& collection, const Slot& slot,
                                 RecordLayout<Record> layout) {
    // Ordered by text so that the same collection always records the same operations.
    std::map<std::string, const Record*, std::less<>> by_text;
    for (const auto& [id, record] : collection) {
        by_text.emplace(to_string(id), &record);
    }
    return reconcile_map(slot).and_then([&](crdt::ObjectId map) -> WriteResult {
        for (const auto& [text, record] : by_text) {
            if (auto written = layout.reconcile(*record, Slot{slot.document, map, text});
                !written) {
                return written;
            }
        }
        return remove_keys_except(
            slot.document, map, [&](std::string_view stored) { return by_text.contains(stored); });
    });
}

// Writes only the named records: each one the collection holds is written as
// `reconcile_collection` writes it, each one it lacks has its stored key deleted; every other
// stored record stays as it is.
template <class Id, class Record>
WriteResult reconcile_records(const std::unordered_map<Id, Record>& collection,
                              std::span<const Id> ids, const Slot& slot,
                              RecordLayout<Record> layout) {
    // Identifiers order as their texts do: the same changes always record the same operations.
    const std::set<Id> named(ids.begin(), ids.end());
    return reconcile_map(slot).and_then([&](crdt::ObjectId map) -> WriteResult {
        for (const Id& id : named) {
            const std::string text = to_string(id);
            const auto record = collection.find(id);
            auto written = record == collection.end()
                               ? slot.document.remove(map, text)
                               : layout.reconcile(record->second, Slot{slot.document, map, text});
            if (!written) {
                return written;
            }
        }
        return {};
    });
}

}  // namespace orvella::documents::surgeon
