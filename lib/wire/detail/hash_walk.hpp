// Feeds exactly what `==` compares, in the same order, so equal values hash alike.
#pragma once

#include <bit>
#include <cstdint>
#include <span>
#include <type_traits>

#include "lib/wire/detail/hash_state.hpp"
#include "lib/wire/detail/shape.hpp"
#include "lib/wire/wire.hpp"

namespace orvella::wire::detail {

template <class T>
void hash_value(HashState& state, const T& value);

template <PayloadEnum T>
void hash_payload_enum(HashState& state, const T& value) {
    static_assert(payload_enum_is_well_formed<T>());
    const auto& cases = field<0>(value);
    state.feed(cases.index());
    // Internal payloads are not walked; their case index alone keeps the hash consistent.
    visit_bridge_case<T>(cases, [&](const auto& payload) { hash_value(state, payload); });
}

template <class T>
void hash_map(HashState& state, const T& value) {
    // Entries are hashed alone and summed, so the result does not depend on their order.
    std::uint64_t entries = 0;
    for (const auto& [key, mapped] : value) {
        HashState entry;
        hash_value(entry, key);
        hash_value(entry, mapped);
        entries += entry.finish();
    }
    state.feed(value.size());
    state.feed(entries);
}

template <class T>
void hash_shape(HashState& state, const T& value) {
    if constexpr (Boolean<T> || Integer<T> || DescribedUnitEnum<T>) {
        state.feed(static_cast<std::uint64_t>(value));
    } else if constexpr (Integer128<T>) {
        const auto bits = static_cast<UInt128>(value);
        state.feed(static_cast<std::uint64_t>(bits));
        state.feed(static_cast<std::uint64_t>(bits >> 64));
    } else if constexpr (Floating<T>) {
        // 0.0 == -0.0, so both feed the same word.
        state.feed(value == 0 ? 0 : std::bit_cast<std::uint64_t>(static_cast<double>(value)));
    } else if constexpr (Text<T> || ByteArray<T>) {
        state.feed(value.size());
        state.feed_bytes({reinterpret_cast<const std::uint8_t*>(value.data()), value.size()});
    } else if constexpr (List<T>) {
        state.feed(value.size());
        for (const auto& element : value) {
            hash_value<typename T::value_type>(state, element);
        }
    } else if constexpr (Optional<T>) {
        state.feed(value.has_value() ? 1 : 0);
        if (value.has_value()) {
            hash_value(state, *value);
        }
    } else if constexpr (BoxedValue<T>) {
        hash_value(state, *value);
    } else if constexpr (Map<T>) {
        hash_map(state, value);
    } else if constexpr (ValidatedLeaf<T>) {
        hash_value<typename Leaf<T>::Wire>(state, Leaf<T>::to_wire(value));
    } else if constexpr (PayloadEnum<T>) {
        hash_payload_enum(state, value);
    } else if constexpr (Record<T>) {
        for_each_field(value, [&](const auto& field) { hash_value(state, field); });
    } else {
        static_assert(unsupported<T>, "not a wire type: describe it (see lib/wire/describe.hpp)");
    }
}

// A type whose codec another module instantiates is walked there; every other type inline.
template <class T>
void hash_value(HashState& state, const T& value) {
    if constexpr (separately_instantiated<T>) {
        Codec<T>::hash_nested(state, value);
    } else {
        hash_shape(state, value);
    }
}

}  // namespace orvella::wire::detail
