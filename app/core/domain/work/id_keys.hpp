// Identifiers as keys, ordered, compared and hashed as two machine words instead of through
// library calls over their 16 bytes: the indexes and the repair look identifiers up tens of
// thousands of times per pass. The order is the identifiers' own (by their bytes, which is the
// order of their texts); the hash folds the words, which are random in generated identifiers.
#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>

#include "app/core/documents/id.hpp"
#include "app/core/documents/people/individual.hpp"
#include "app/core/domain/work/flat_id_map.hpp"
#include "lib/variant/variant.hpp"

namespace orvella::domain::work {

namespace detail {

struct IdWords {
    std::uint64_t high;
    std::uint64_t low;
};

inline std::uint64_t big_endian_word(const std::uint8_t* bytes) {
    std::uint64_t word = 0;
    std::memcpy(&word, bytes, sizeof word);
    return std::endian::native == std::endian::little ? std::byteswap(word) : word;
}

template <class Tag>
IdWords words(const documents::id::RecordId<Tag>& id) {
    const std::uint8_t* bytes = id.uuid().bytes().data();
    return {big_endian_word(bytes), big_endian_word(bytes + 8)};
}

}  // namespace detail

struct IdOrder {
    template <class Tag>
    bool operator()(const documents::id::RecordId<Tag>& left,
                    const documents::id::RecordId<Tag>& right) const {
        const auto first = detail::words(left);
        const auto second = detail::words(right);
        return first.high != second.high ? first.high < second.high : first.low < second.low;
    }
};

struct IdEqual {
    template <class Tag>
    bool operator()(const documents::id::RecordId<Tag>& left,
                    const documents::id::RecordId<Tag>& right) const {
        const auto first = detail::words(left);
        const auto second = detail::words(right);
        return first.high == second.high && first.low == second.low;
    }
};

struct IdHash {
    template <class Tag>
    std::size_t operator()(const documents::id::RecordId<Tag>& id) const {
        const auto folded = detail::words(id);
        return static_cast<std::size_t>(folded.high ^ (folded.low * 0x9e3779b97f4a7c15ULL));
    }
};

// The user hashes as one constant; a contact as its identifier.
struct IndividualHash {
    std::size_t operator()(const documents::people::individual::IndividualId& individual) const {
        const auto* contact = orvella::get_if<documents::people::individual::IndividualId::Contact>(
            &individual.value);
        return contact == nullptr ? 0 : IdHash{}(contact->id);
    }
};

template <class Id>
using IdSet = FlatSet<Id, IdHash, IdEqual>;

template <class Id, class Value>
using IdMap = FlatMap<Id, Value, IdHash, IdEqual>;

template <class Value>
using IndividualMap =
    FlatMap<documents::people::individual::IndividualId, Value, IndividualHash, std::equal_to<>>;

// Takes the id off the key's list, and the key off the map once its list is empty, as a walk
// over the records would have left it.
template <class Map, class Key, class Id>
void unlist(Map& map, const Key& key, const Id& id) {
    const auto found = map.find(key);
    if (found == map.end()) {
        return;
    }
    std::erase_if(found->second, [&](const Id& listed) { return IdEqual{}(listed, id); });
    if (found->second.empty()) {
        map.erase(key);
    }
}

// Whether two maps hold the same keys with equal values under each, lists of ids compared as
// sets of members when `any_order`.
template <bool any_order, class Map>
bool same_entries(const Map& left, const Map& right) {
    using Value = typename Map::mapped_type;
    const auto same = [](const Value& one, const Value& other) {
        if constexpr (any_order) {
            Value first = one;
            Value second = other;
            std::sort(first.begin(), first.end(), IdOrder{});
            std::sort(second.begin(), second.end(), IdOrder{});
            return first == second;
        } else {
            return one == other;
        }
    };
    if (left.size() != right.size()) {
        return false;
    }
    for (const auto& [key, value] : left) {
        const auto found = right.find(key);
        if (found == right.end() || !same(value, found->second)) {
            return false;
        }
    }
    return true;
}

}  // namespace orvella::domain::work
