// Reads any wire type by its shape, in place. Lists and maps grow element by element, never from
// a count read off the input, and stop at the first failure. A value decoded before may be
// decoded over: lists, options and enumerations of the same case are read into what they hold,
// so a shared part whose bytes the input repeats is kept as it is (see decode_shared).
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <unordered_map>
#include <utility>

#include "lib/variant/variant.hpp"
#include "lib/wire/detail/reader.hpp"
#include "lib/wire/detail/shape.hpp"
#include "lib/wire/wire.hpp"

namespace orvella::wire::detail {

template <class T>
void decode_value(Reader& reader, T& out);

template <class T>
T make_blank();

template <class T>
void decode_shared_list(Reader& reader, T& out, std::uint64_t count);

template <class T, std::size_t... I>
T make_blank_record(std::index_sequence<I...>) {
    return T{make_blank<field_type<I, T>>()...};
}

// A value to decode into. Records and enumerations are built part by part rather than with T{}:
// a case type nested in its enumeration with default member initializers leaves the variant
// without a default constructor (they are not seen before the enumeration is complete), yet
// building the first case explicitly works.
template <class T>
T make_blank() {
    if constexpr (PayloadEnum<T>) {
        using Cases = CasesOf<T>;
        if constexpr (VariantEnum<T>::bridge_cases == 0) {
            // Only internal cases: nothing will be decoded into it, and they are not walked.
            return T{Cases(std::in_place_index<0>)};
        } else {
            return T{Cases(std::in_place_index<0>,
                           make_blank<orvella::variant_alternative_t<0, Cases>>())};
        }
    } else if constexpr (Record<T>) {
        return make_blank_record<T>(std::make_index_sequence<field_count<T>>());
    } else {
        return T{};
    }
}

template <bool ElementsEncodeToNothing>
std::uint64_t read_element_count(Reader& reader) {
    if constexpr (ElementsEncodeToNothing) {
        return reader.read_count_of_empty_elements();
    } else {
        return reader.read_length();
    }
}

template <PayloadEnum T, std::size_t I>
void decode_case(Reader& reader, CasesOf<T>& cases) {
    using Case = orvella::variant_alternative_t<I, CasesOf<T>>;
    if (cases.index() == I) {
        decode_value(reader, orvella::get<I>(cases));
    } else {
        decode_value(reader, cases.template emplace<I>(make_blank<Case>()));
    }
}

// One reader per bridge case: internal cases are neither accepted nor walked.
template <PayloadEnum T, std::size_t... I>
constexpr auto bridge_case_decoders(std::index_sequence<I...>) {
    return std::array<void (*)(Reader&, CasesOf<T>&), sizeof...(I)>{&decode_case<T, I>...};
}

template <PayloadEnum T>
std::uint32_t read_bridge_case_index(Reader& reader) {
    static_assert(payload_enum_is_well_formed<T>());
    return reader.read_case_index(VariantEnum<T>::name,
                                  std::uint32_t{VariantEnum<T>::bridge_cases});
}

// Reads the payload of the bridge case `index`, already read, into `out`.
template <PayloadEnum T>
void decode_bridge_case(Reader& reader, T& out, std::uint32_t index) {
    static constexpr auto decoders =
        bridge_case_decoders<T>(std::make_index_sequence<VariantEnum<T>::bridge_cases>());
    decoders[index](reader, field<0>(out));
}

template <PayloadEnum T>
void decode_payload_enum(Reader& reader, T& out) {
    const std::uint32_t index = read_bridge_case_index<T>(reader);
    if (!reader.failed()) {
        decode_bridge_case(reader, out, index);
    }
}

// The serial of the segment a row of a shared list was decoded from on `side`, 0 when none, and
// the case it holds (0 for a shared value itself).
template <class Element>
std::uint64_t decoded_segment_of(const Element& element, Side side) {
    if constexpr (SharedValue<Element>) {
        return element.decoded_segment(side);
    } else {
        std::uint64_t serial = 0;
        visit_bridge_case<Element>(field<0>(element), [&](const auto& payload) {
            serial = field<0>(payload).decoded_segment(side);
        });
        return serial;
    }
}

template <class Element>
std::size_t case_of(const Element& element) {
    if constexpr (SharedValue<Element>) {
        return 0;
    } else {
        return field<0>(element).index();
    }
}

template <class T>
void decode_list(Reader& reader, T& out) {
    using Element = typename T::value_type;
    const std::uint64_t count = read_element_count<encodes_to_nothing<Element>()>(reader);
    if constexpr (SharedValue<Element> || SharedCases<Element>) {
        if (reader.reads_segments()) {
            decode_shared_list(reader, out, count);
            return;
        }
    }
    std::size_t read = 0;
    for (; read < count && !reader.failed(); ++read) {
        if (read < out.size()) {
            decode_value(reader, out[read]);
        } else {
            Element element = make_blank<Element>();
            decode_value(reader, element);
            out.push_back(std::move(element));
        }
    }
    out.erase(out.begin() + static_cast<std::ptrdiff_t>(read), out.end());
}

// In segments, a value decoded on this side from the whole of a referred segment is kept, shared as
// it was, when a segment of that serial comes next: those are the same bytes, which passed this
// side's checks when they were first decoded. Nothing of them is read or compared.
template <class T>
void decode_shared_segment(Reader& reader, T& out) {
    const KeptSegment segment = reader.kept_segment_here();
    if (segment.serial != 0 && out.decoded_segment(reader.side()) == segment.serial) {
        reader.skip_segment();
        return;
    }
    decode_value(reader, out.value_to_decode());
    if (!reader.failed() && segment.serial != 0 && reader.read_to_end_of(segment)) {
        out.keep_segment(segment.serial, reader.side());
    }
}

// A list of shared values, or of enumerations of shared values, read in segments: a value whose
// segment comes again is kept wherever it was in the list before, so a row put in or taken out
// leaves the rows after it unread rather than read again at their new places. One serial names one
// value's bytes, so the value kept is the one those bytes decode to.
template <class T>
void decode_shared_list(Reader& reader, T& out, std::uint64_t count) {
    using Element = typename T::value_type;
    T before = std::move(out);
    out.clear();
    // Built at the first value not at its old place, as most renders move none.
    std::unordered_map<std::uint64_t, std::size_t> by_serial;
    const auto kept_before = [&](std::size_t at, std::uint64_t serial) -> const Element* {
        if (at < before.size() && decoded_segment_of(before[at], reader.side()) == serial) {
            return &before[at];
        }
        if (by_serial.empty()) {
            for (std::size_t k = 0; k < before.size(); ++k) {
                if (const auto kept = decoded_segment_of(before[k], reader.side()); kept != 0) {
                    by_serial.emplace(kept, k);
                }
            }
        }
        const auto found = by_serial.find(serial);
        return found == by_serial.end() ? nullptr : &before[found->second];
    };
    for (std::uint64_t read = 0; read < count && !reader.failed(); ++read) {
        std::uint32_t index = 0;
        if constexpr (SharedCases<Element>) {
            index = read_bridge_case_index<Element>(reader);
            if (reader.failed()) {
                break;
            }
        }
        const KeptSegment segment = reader.kept_segment_here();
        if (segment.serial != 0) {
            const auto* kept = kept_before(static_cast<std::size_t>(read), segment.serial);
            if (kept != nullptr && case_of(*kept) == index) {
                reader.skip_segment();
                out.push_back(*kept);
                continue;
            }
        }
        Element element = make_blank<Element>();
        if constexpr (SharedCases<Element>) {
            decode_bridge_case(reader, element, index);
        } else {
            decode_value(reader, element);
        }
        out.push_back(std::move(element));
    }
}

// A value decoded before on this side whose bytes come next is kept, shared as it was: decoding
// the same bytes again would give it back, and a value's encoding ends where it ends, so they are
// exactly its extent. Those bytes passed this side's checks when they were first decoded.
template <class T>
void decode_shared(Reader& reader, T& out) {
    if (reader.reads_segments()) {
        decode_shared_segment(reader, out);
        return;
    }
    if (const auto* held = out.decoded_bytes(reader.side());
        held != nullptr && reader.take_if_next(*held)) {
        return;
    }
    const auto* first = reader.position();
    decode_value(reader, out.value_to_decode());
    if (!reader.failed()) {
        out.keep_bytes({first, reader.position()}, reader.side());
    }
}

template <class T>
void decode_map(Reader& reader, T& out) {
    using Key = typename T::key_type;
    using Mapped = typename T::mapped_type;
    const std::uint64_t count =
        read_element_count < encodes_to_nothing<Key>() && encodes_to_nothing<Mapped>() > (reader);
    out.clear();
    for (std::uint64_t i = 0; i < count && !reader.failed(); ++i) {
        Key key = make_blank<Key>();
        Mapped mapped = make_blank<Mapped>();
        decode_value(reader, key);
        decode_value(reader, mapped);
        // A key read a second time keeps the later value.
        out.insert_or_assign(std::move(key), std::move(mapped));
    }
}

template <class T>
void decode_shape(Reader& reader, T& out) {
    if constexpr (Boolean<T>) {
        out = reader.read_bool();
    } else if constexpr (Integer128<T>) {
        const auto low = reader.read_uint<std::uint64_t>();
        const auto high = reader.read_uint<std::uint64_t>();
        out = static_cast<T>((static_cast<UInt128>(high) << 64) | low);
    } else if constexpr (Integer<T>) {
        out = static_cast<T>(reader.read_uint<std::make_unsigned_t<T>>());
    } else if constexpr (std::is_same_v<T, float>) {
        out = std::bit_cast<float>(reader.read_uint<std::uint32_t>());
    } else if constexpr (std::is_same_v<T, double>) {
        out = std::bit_cast<double>(reader.read_uint<std::uint64_t>());
    } else if constexpr (Text<T>) {
        reader.read_text(out);
    } else if constexpr (ByteArray<T>) {
        reader.read_byte_array(out);
    } else if constexpr (List<T>) {
        decode_list(reader, out);
    } else if constexpr (Optional<T>) {
        if (!reader.read_option_tag()) {
            out.reset();
        } else if (out.has_value()) {
            decode_value(reader, *out);
        } else {
            decode_value(reader, out.emplace(make_blank<typename T::value_type>()));
        }
    } else if constexpr (SharedValue<T>) {
        decode_shared(reader, out);
    } else if constexpr (BoxedValue<T>) {
        decode_value(reader, *out);
    } else if constexpr (Map<T>) {
        decode_map(reader, out);
    } else if constexpr (DescribedUnitEnum<T>) {
        constexpr auto count = static_cast<std::uint32_t>(UnitEnum<T>::cases.size());
        const std::uint32_t index = reader.read_case_index(UnitEnum<T>::name, count);
        if (!reader.failed()) {
            out = static_cast<T>(index);
        }
    } else if constexpr (ValidatedLeaf<T>) {
        auto wire = make_blank<typename Leaf<T>::Wire>();
        decode_value(reader, wire);
        if (reader.failed()) {
            return;
        }
        auto checked = Leaf<T>::from_wire(std::move(wire));
        if (checked.has_value()) {
            out = std::move(checked).value();
        } else {
            reader.fail_invalid_value(checked.error());
        }
    } else if constexpr (PayloadEnum<T>) {
        decode_payload_enum(reader, out);
    } else if constexpr (Record<T>) {
        for_each_field(out, [&](auto& field) { decode_value(reader, field); });
    } else {
        static_assert(unsupported<T>, "not a wire type: describe it (see lib/wire/describe.hpp)");
    }
}

// A type whose codec another module instantiates is walked there; every other type inline.
template <class T>
void decode_value(Reader& reader, T& out) {
    if constexpr (separately_instantiated<T>) {
        Codec<T>::decode_nested(reader, out);
    } else {
        decode_shape(reader, out);
    }
}

}  // namespace orvella::wire::detail
