// The fields of a record, for the generic walkers: how many, their types, and each one in turn.
//
// Boost.PFR binds the fields with structured bindings once it knows their count, but it counts
// them by trying initializer lists: a binary search when T{} compiles, and otherwise every length
// up to the type's size in bits. A case type nested in its enumeration with default member
// initializers makes T{} fail for that type, its enumeration and every record holding either, so
// a root event of a hundred bytes took hundreds of lists up to 900 long per walk, tens of seconds
// per file. The count here tries lengths upward from zero and stops one past the last field.
#pragma once

#include <boost/pfr.hpp>
#include <climits>
#include <cstddef>
#include <type_traits>
#include <utility>

namespace orvella::wire::detail {

// Converts to any field type, so a list of them initializes any prefix of a record's fields.
struct AnyField {
    template <class F>
    operator F&() const noexcept;
};

template <std::size_t>
using any_field = AnyField;

template <class T, std::size_t... I>
consteval bool initializable_with(std::index_sequence<I...>) {
    return requires {
        T{any_field<I>{}...};
    };
}

// The lengths that initialize T run from the last field without a usable default to the field
// count, so the count is the length before the first that fails after one succeeded.
template <class T, std::size_t Length = 0, bool SeenOne = false>
consteval std::size_t count_fields() {
    constexpr bool fits = initializable_with<T>(std::make_index_sequence<Length>());
    if constexpr (SeenOne && !fits) {
        return Length - 1;
    } else {
        static_assert(Length <= sizeof(T) * CHAR_BIT, "not an aggregate the walkers can reflect");
        return count_fields < T, Length + 1, SeenOne || fits > ();
    }
}

template <class T>
inline constexpr std::size_t field_count = count_fields<std::remove_cv_t<T>>();

// References to every field, in declaration order.
template <class T>
constexpr auto tie_fields(T& value) {
    return boost::pfr::detail::tie_as_tuple(value, boost::pfr::detail::size_t_<field_count<T>>{});
}

template <std::size_t I, class T>
constexpr auto& field(T& value) {
    return boost::pfr::detail::sequence_tuple::get<I>(tie_fields(value));
}

template <std::size_t I, class T>
using field_type = std::remove_reference_t<decltype(field<I>(std::declval<T&>()))>;

template <class T, class Visit>
void for_each_field(T& value, Visit&& visit) {
    auto fields = tie_fields(value);
    [&]<std::size_t... I>(std::index_sequence<I...>) {
        (visit(boost::pfr::detail::sequence_tuple::get<I>(fields)), ...);
    }
    (std::make_index_sequence<field_count<T>>());
}

}  // namespace orvella::wire::detail
