// Writes any wire type by its shape: records field by field, enumerations index then payload.
#pragma once

#include <bit>
#include <cstddef>
#include <optional>
#include <type_traits>
#include <utility>

#include "lib/wire/detail/shape.hpp"
#include "lib/wire/detail/writer.hpp"
#include "lib/wire/wire.hpp"

namespace orvella::wire::detail {

// Declared ahead for the recursion through the helpers below. Whatever this walk writes,
// decode_walk.hpp reads back in the same order and widths with no type tags to guide it, so a
// change to one needs its match in the other.
template <class T>
void encode_value(Writer& writer, const T& value);

template <PayloadEnum T>
void encode_payload_enum(Writer& writer, const T& value) {
    static_assert(payload_enum_is_well_formed<T>());
    const auto& cases = field<0>(value);
    // The index is written inside the visit, so an internal case puts nothing out before it fails.
    // It precedes the payload because the decoder picks the payload's reader by it.
    const bool bridged = visit_bridge_case<T>(cases, [&](const auto& payload) {
        writer.write_uint(static_cast<std::uint32_t>(cases.index()));
        encode_value(writer, payload);
    });
    if (!bridged) {
        writer.fail_internal_case(VariantEnum<T>::name, VariantEnum<T>::case_names[cases.index()]);
    }
}

template <class T>
void encode_shape(Writer& writer, const T& value) {
    if constexpr (Boolean<T>) {
        writer.write_uint(static_cast<std::uint8_t>(value ? 1 : 0));
    } else if constexpr (Integer128<T>) {
        // Going through the unsigned type gives the two's complement bits: 2^64 + 5 is written as
        // 5 then 1, and -1 as two words of all ones.
        const auto bits = static_cast<UInt128>(value);
        writer.write_uint(static_cast<std::uint64_t>(bits));
        writer.write_uint(static_cast<std::uint64_t>(bits >> 64));
    } else if constexpr (Integer<T>) {
        // A negative value goes out as its unsigned counterpart, a 16-bit -2 as 65534, and the
        // decoder casts it back.
        writer.write_uint(static_cast<std::make_unsigned_t<T>>(value));
    } else if constexpr (std::is_same_v<T, float>) {
        // Copying the bit pattern keeps -0.0 and NaN bits as they are.
        writer.write_uint(std::bit_cast<std::uint32_t>(value));
    } else if constexpr (std::is_same_v<T, double>) {
        writer.write_uint(std::bit_cast<std::uint64_t>(value));
    } else if constexpr (Text<T>) {
        writer.write_text(value);
    } else if constexpr (ByteArray<T>) {
        writer.write_byte_array(value);
    } else if constexpr (List<T>) {
        writer.write_length(value.size());
        for (const auto& element : value) {
            // Tested before each element, so a failure in the length or in an element ends the
            // walk there.
            if (writer.failed()) {
                return;
            }
            encode_value<typename T::value_type>(writer, element);
        }
    } else if constexpr (Optional<T>) {
        // An empty option is this single 0 byte; nothing follows it.
        writer.write_uint(static_cast<std::uint8_t>(value.has_value() ? 1 : 0));
        if (value.has_value()) {
            encode_value(writer, *value);
        }
    } else if constexpr (SharedValue<T>) {
        // Bytes the core encoded of the value before are written as they are.
        const auto kept = writer.side() == Side::core ? value.core_bytes() : std::nullopt;
        // On the other side this is empty and the value is walked. No mark tells the decoder which
        // path was taken, so kept bytes must equal what the walk would write.
        if (kept) {
            writer.write_kept(*kept);
        } else {
            encode_value(writer, *value);
        }
    } else if constexpr (BoxedValue<T>) {
        encode_value(writer, *value);
    } else if constexpr (Map<T>) {
        writer.write_length(value.size());
        for (const auto& [key, mapped] : value) {
            if (writer.failed()) {
                return;
            }
            encode_value(writer, key);
            encode_value(writer, mapped);
        }
    } else if constexpr (DescribedUnitEnum<T>) {
        // ORVELLA_WIRE_ENUM asserts that cases count up from 0, so the enumerator's value is its
        // wire index: the third case is written as 2.
        writer.write_uint(static_cast<std::uint32_t>(value));
    } else if constexpr (ValidatedLeaf<T>) {
        // No check is made here; from_wire checks the value when it is decoded.
        encode_value<typename Leaf<T>::Wire>(writer, Leaf<T>::to_wire(value));
    } else if constexpr (PayloadEnum<T>) {
        encode_payload_enum(writer, value);
    } else if constexpr (Record<T>) {
        // Neither names nor a field count are written, so adding, removing or reordering fields
        // changes the format.
        for_each_field(value, [&](const auto& field) { encode_value(writer, field); });
    } else {
        static_assert(unsupported<T>, "not a wire type: describe it (see lib/wire/describe.hpp)");
    }
}

// A type whose codec another module instantiates is walked there; every other type inline.
template <class T>
void encode_value(Writer& writer, const T& value) {
    if constexpr (separately_instantiated<T>) {
        Codec<T>::encode_nested(writer, value);
    } else {
        encode_shape(writer, value);
    }
}

}  // namespace orvella::wire::detail
