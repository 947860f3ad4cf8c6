// How a type describes itself to the generic codec. Every macro here is used at global namespace
// scope with the type's fully qualified name, after the type is declared (in the same header or
// in another one, so foundation types can be described where the wire uses them).
//
// - Record: a plain aggregate (no base class, no C array) with a defaulted `==`; nothing to
//   declare. Its fields cross the wire in declaration order (one field: that field alone; no
//   field: nothing).
// - Unit-only enumeration: `enum class X : std::uint32_t { a, b, c };` then
//     ORVELLA_WIRE_ENUM(ns::X, "X", a, b, c)
//   listing every case in declaration order.
// - Enumeration with payloads: a struct whose only field is an orvella::Variant of case records in
//   declaration order (variant index = wire index; a case without payload is an empty struct),
//     ORVELLA_WIRE_VARIANT(ns::Effect, "NativeEffect", 10, render, http, ..., internalCase)
//   giving the wire name, how many leading cases cross the bridge, and every case's name. The
//   remaining cases are internal: encoding one fails, decoding accepts only bridge indices, and
//   their payloads are never walked by the codec. The codec does not need the struct to be
//   default-constructible (a nested first case with default member initializers prevents it).
// - Validated leaf: specialize orvella::wire::Leaf<T> (see below).
// - Debug printing redacts a record or enumeration with payloads unless it is marked with
//     ORVELLA_WIRE_DEBUG_SAFE(ns::Type)
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <type_traits>

namespace orvella::wire {

// 128-bit integers cross the wire as 16 bytes, low 64 bits first.
__extension__ using Int128 = __int128;
__extension__ using UInt128 = unsigned __int128;

// Description of a unit-only enumeration; specialized by ORVELLA_WIRE_ENUM.
template <class E>
struct UnitEnum;

// Description of an enumeration with payloads; specialized by ORVELLA_WIRE_VARIANT.
template <class T>
struct VariantEnum;

// A leaf type that crosses the wire as another wire type and is checked when decoded, such as an
// identifier read from text. Specialize it as:
//   template <> struct orvella::wire::Leaf<ns::Id> {
//       using Wire = std::string;                       // any wire type
//       static std::string to_wire(const ns::Id& id);   // may also return const Wire&
//       static orvella::Result<ns::Id, std::string> from_wire(std::string text);
//   };
// from_wire's error text says what is wrong ("not a UUID"); decoding reports it as an invalid
// value. The leaf type must be default-constructible (values are decoded in place), and
// to_wire must be injective, since hashing and printing go through the wire value.
template <class T>
struct Leaf;

// True for types whose debug form may show their contents; see ORVELLA_WIRE_DEBUG_SAFE.
template <class T>
inline constexpr bool debug_safe = false;

namespace detail {

constexpr std::size_t count_case_names(std::string_view list) {
    std::size_t count = 1;
    for (const char c : list) {
        count += c == ',' ? 1 : 0;
    }
    return count;
}

// Splits a stringized case list such as "english, french" into its names.
template <std::size_t N>
constexpr std::array<std::string_view, N> split_case_names(std::string_view list) {
    std::array<std::string_view, N> names{};
    for (std::size_t i = 0; i < N; ++i) {
        const std::size_t comma = list.find(',');
        std::string_view name = list.substr(0, comma);
        while (!name.empty() && name.front() == ' ') {
            name.remove_prefix(1);
        }
        while (!name.empty() && name.back() == ' ') {
            name.remove_suffix(1);
        }
        names[i] = name;
        list = comma == std::string_view::npos ? std::string_view() : list.substr(comma + 1);
    }
    return names;
}

template <class E, std::size_t N>
constexpr bool listed_in_declaration_order(const std::array<E, N>& cases) {
    for (std::size_t i = 0; i < N; ++i) {
        if (static_cast<std::size_t>(cases[i]) != i) {
            return false;
        }
    }
    return true;
}

}  // namespace detail
}  // namespace orvella::wire

#define ORVELLA_WIRE_ENUM(Type, WireName, ...)                                                 \
    template <>                                                                                \
    struct orvella::wire::UnitEnum<Type> {                                                     \
        static_assert(std::is_same_v<std::underlying_type_t<Type>, std::uint32_t>,             \
                      WireName " must be an enum class over std::uint32_t");                   \
        static constexpr std::string_view name = WireName;                                     \
        static constexpr auto cases = [] {                                                     \
            using enum Type;                                                                   \
            return std::array<Type, ::orvella::wire::detail::count_case_names(#__VA_ARGS__)>{  \
                __VA_ARGS__};                                                                  \
        }();                                                                                   \
        static_assert(::orvella::wire::detail::listed_in_declaration_order(cases),             \
                      "the cases of " WireName " must be listed in declaration order from 0"); \
        static constexpr auto case_names =                                                     \
            ::orvella::wire::detail::split_case_names<cases.size()>(#__VA_ARGS__);             \
    }

#define ORVELLA_WIRE_VARIANT(Type, WireName, BridgeCases, ...)                                    \
    template <>                                                                                   \
    struct orvella::wire::VariantEnum<Type> {                                                     \
        static constexpr std::string_view name = WireName;                                        \
        static constexpr auto case_names =                                                        \
            ::orvella::wire::detail::split_case_names< ::orvella::wire::detail::count_case_names( \
                #__VA_ARGS__)>(#__VA_ARGS__);                                                     \
        static constexpr std::size_t bridge_cases = BridgeCases;                                  \
        static_assert(bridge_cases <= case_names.size(),                                          \
                      WireName " cannot have more bridge cases than cases");                      \
    }

#define ORVELLA_WIRE_DEBUG_SAFE(...) \
    template <>                      \
    inline constexpr bool orvella::wire::debug_safe<__VA_ARGS__> = true
