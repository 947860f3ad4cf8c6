// Sorts every wire type into the shape that decides how the generic walkers treat it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "lib/variant/variant.hpp"
#include "lib/wire/boxed.hpp"
#include "lib/wire/describe.hpp"
#include "lib/wire/detail/fields.hpp"
#include "lib/wire/shared.hpp"

namespace orvella::wire::detail {

template <class T, template <class...> class Template>
inline constexpr bool is_instance_of = false;
template <template <class...> class Template, class... Args>
inline constexpr bool is_instance_of<Template<Args...>, Template> = true;

template <class T>
concept Boolean = std::is_same_v<T, bool>;

template <class T>
concept Integer128 = std::is_same_v<T, Int128> || std::is_same_v<T, UInt128>;

// Fixed-width integers up to 64 bits; character types are not wire values.
template <class T>
concept Integer =
    std::is_integral_v<T> && !Integer128<T> && !std::is_same_v<T, bool> &&
    !std::is_same_v<T, char> && !std::is_same_v<T, wchar_t> && !std::is_same_v<T, char8_t> &&
    !std::is_same_v<T, char16_t> && !std::is_same_v<T, char32_t>;

template <class T>
concept Floating = std::is_same_v<T, float> || std::is_same_v<T, double>;

template <class T>
concept Text = std::is_same_v<T, std::string>;

template <class T>
concept ByteArray = std::is_same_v<T, std::vector<std::uint8_t>>;

template <class T>
concept List = is_instance_of<T, std::vector> && !ByteArray<T>;

template <class T>
concept Optional = is_instance_of<T, std::optional>;

template <class T>
concept Map = is_instance_of<T, std::map>;

template <class T>
concept SharedValue = is_instance_of<T, Shared>;

// Walked as the value it points at.
template <class T>
concept BoxedValue = is_instance_of<T, Boxed> || SharedValue<T>;

template <class T>
concept DescribedUnitEnum = std::is_enum_v<T> && requires {
    UnitEnum<T>::name;
};

template <class T>
concept ValidatedLeaf = requires {
    typename Leaf<T>::Wire;
};

template <class T>
concept PayloadEnum = requires {
    VariantEnum<T>::name;
};

template <class T>
concept Record =
    std::is_class_v<T> && std::is_aggregate_v<T> && !ValidatedLeaf<T> && !PayloadEnum<T>;

template <class T>
inline constexpr bool unsupported = false;

// The Variant held by an enumeration with payloads, checked against its description.
template <PayloadEnum T>
using CasesOf = std::remove_cvref_t<decltype(field<0>(std::declval<T&>()))>;

template <PayloadEnum T>
consteval bool payload_enum_is_well_formed() {
    static_assert(field_count<T> == 1,
                  "an enumeration with payloads holds exactly one field, its Variant");
    static_assert(is_instance_of<CasesOf<T>, Variant>,
                  "an enumeration with payloads holds a Variant of its cases");
    static_assert(orvella::variant_size_v<CasesOf<T>> == VariantEnum<T>::case_names.size(),
                  "ORVELLA_WIRE_VARIANT must name every case of the variant");
    return true;
}

// Calls visit with the held case's payload when it is a bridge case; false for an internal case,
// whose payload type is never instantiated by the caller's visitor.
template <PayloadEnum T, class Visit>
bool visit_bridge_case(const CasesOf<T>& cases, Visit&& visit) {
    return [&]<std::size_t... I>(std::index_sequence<I...>) {
        return ((cases.index() == I && (visit(*orvella::get_if<I>(&cases)), true)) || ...);
    }
    (std::make_index_sequence<VariantEnum<T>::bridge_cases>());
}

template <PayloadEnum T, std::size_t... I>
consteval bool every_case_is_one_shared_value(std::index_sequence<I...>) {
    const auto one_shared = []<class Case>(std::type_identity<Case>) {
        if constexpr (Record<Case>) {
            if constexpr (field_count<Case> == 1) {
                return SharedValue<field_type<0, Case>>;
            }
        }
        return false;
    };
    return sizeof...(I) > 0 &&
           (one_shared(std::type_identity<orvella::variant_alternative_t<I, CasesOf<T>>>{}) && ...);
}

// An enumeration each of whose bridge cases holds one shared value and nothing else: its encoding
// is a case index then that value's, so a list of them is read as a list of shared rows.
template <class T>
concept SharedCases = PayloadEnum<T> &&
    every_case_is_one_shared_value<T>(std::make_index_sequence<VariantEnum<T>::bridge_cases>());

template <class T>
consteval bool encodes_to_nothing();

template <class T, std::size_t... I>
consteval bool all_fields_encode_to_nothing(std::index_sequence<I...>) {
    return (encodes_to_nothing<field_type<I, T>>() && ...);
}

// True when every value of T encodes to zero bytes (records of such records); a list of them
// could claim any count without the input having to hold anything.
template <class T>
consteval bool encodes_to_nothing() {
    if constexpr (Record<T>) {
        return all_fields_encode_to_nothing<T>(std::make_index_sequence<field_count<T>>());
    } else if constexpr (ValidatedLeaf<T>) {
        return encodes_to_nothing<typename Leaf<T>::Wire>();
    } else if constexpr (BoxedValue<T>) {
        return encodes_to_nothing<std::remove_cvref_t<decltype(*std::declval<T&>())>>();
    } else {
        return false;
    }
}

}  // namespace orvella::wire::detail
