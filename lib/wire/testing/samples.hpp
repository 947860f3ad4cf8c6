// Generated values of any wire type for round-trip tests: together they reach every bridge case
// of the type and of every type inside it, and both ends of every scalar's range. Records vary one
// field at a time around a first value, so the count grows with the sum of the parts, not their
// product. A case whose payload has no value that can cross (only internal cases inside) yields
// none.
//
// A big type's samples can be generated in a file of their own, as codecs are: declare them where
// tests see the type, so files that nest it do not generate them again:
//   ORVELLA_WIRE_SAMPLES_DECLARE(orvella::model::Event);   // in a test header, at global scope
//   ORVELLA_WIRE_SAMPLES_DEFINE(orvella::model::Event);    // in one test source
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "lib/variant/variant.hpp"
#include "lib/wire/describe.hpp"
#include "lib/wire/detail/shape.hpp"

namespace orvella::wire::testing {

template <class T>
const std::vector<T>& samples();

namespace detail_samples {

using namespace ::orvella::wire::detail;

template <class T>
std::vector<T> record_samples(std::index_sequence<>) {
    return {T{}};
}

template <class T, std::size_t... I>
std::vector<T> record_samples(std::index_sequence<I...>) {
    if ((samples<field_type<I, T>>().empty() || ...)) {
        return {};
    }
    const T first{samples<field_type<I, T>>().front()...};
    std::vector<T> out{first};
    const auto vary = [&]<std::size_t Field>() {
        const auto& values = samples<field_type<Field, T>>();
        for (std::size_t v = 1; v < values.size(); ++v) {
            T changed = first;
            field<Field>(changed) = values[v];
            out.push_back(std::move(changed));
        }
    };
    (vary.template operator()<I>(), ...);
    return out;
}

template <class T, std::size_t... I>
std::vector<T> enumeration_samples(std::index_sequence<I...>) {
    using Cases = CasesOf<T>;
    std::vector<T> out;
    [[maybe_unused]] const auto add = [&]<std::size_t Case>() {
        for (const auto& payload : samples<orvella::variant_alternative_t<Case, Cases>>()) {
            out.push_back(T{Cases(std::in_place_index<Case>, payload)});
        }
    };
    (add.template operator()<I>(), ...);
    return out;
}

template <class T>
std::vector<T> compute() {
    if constexpr (Boolean<T>) {
        return {false, true};
    } else if constexpr (Integer128<T>) {
        return {T{0}, static_cast<T>(~static_cast<UInt128>(0) >> 1)};
    } else if constexpr (Integer<T>) {
        return {T{0}, std::numeric_limits<T>::max(), std::numeric_limits<T>::min()};
    } else if constexpr (Floating<T>) {
        return {T{0}, T{1.5}};
    } else if constexpr (Text<T>) {
        return {std::string(), std::string("abc \xC3\xA9")};
    } else if constexpr (ByteArray<T>) {
        return {{}, {0x00, 0xFF}};
    } else if constexpr (List<T>) {
        const auto& elements = samples<typename T::value_type>();
        return {T{}, T(elements.begin(), elements.end())};
    } else if constexpr (Optional<T>) {
        std::vector<T> out{T{}};
        for (const auto& value : samples<typename T::value_type>()) {
            out.emplace_back(value);
        }
        return out;
    } else if constexpr (BoxedValue<T>) {
        const auto& values = samples<std::remove_cvref_t<decltype(*std::declval<T&>())>>();
        return std::vector<T>(values.begin(), values.end());
    } else if constexpr (Map<T>) {
        const auto& keys = samples<typename T::key_type>();
        const auto& values = samples<typename T::mapped_type>();
        std::vector<T> out{T{}};
        if (!keys.empty() && !values.empty()) {
            out.push_back(T{{keys.back(), values.back()}});
        }
        return out;
    } else if constexpr (DescribedUnitEnum<T>) {
        return std::vector<T>(UnitEnum<T>::cases.begin(), UnitEnum<T>::cases.end());
    } else if constexpr (ValidatedLeaf<T>) {
        // A leaf's default value is valid by contract: decoders build it before filling it in.
        return {T{}};
    } else if constexpr (PayloadEnum<T>) {
        return enumeration_samples<T>(std::make_index_sequence<VariantEnum<T>::bridge_cases>());
    } else if constexpr (Record<T>) {
        return record_samples<T>(std::make_index_sequence<field_count<T>>());
    } else {
        static_assert(unsupported<T>, "not a wire type");
    }
}

}  // namespace detail_samples

template <class T>
const std::vector<T>& samples() {
    static const std::vector<T> all = detail_samples::compute<T>();
    return all;
}

}  // namespace orvella::wire::testing

#define ORVELLA_WIRE_SAMPLES_DECLARE(...) \
    extern template const std::vector<__VA_ARGS__>& orvella::wire::testing::samples<__VA_ARGS__>()

#define ORVELLA_WIRE_SAMPLES_DEFINE(...) \
    template const std::vector<__VA_ARGS__>& orvella::wire::testing::samples<__VA_ARGS__>()
