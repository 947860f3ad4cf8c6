// The codec of a plain record: one member per field, in field order, under the given keys. A
// std::optional field may be missing or null; every other field is required; no other key is
// accepted. Include only in the sources that define codecs.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>
#include <utility>

#include "app/core/api/json/document.hpp"

namespace orvella::api::json {

namespace detail {

template <class F>
F read_field(ObjectReader& object, std::string_view key) {
    if constexpr (IsOptional<F>::value) {
        return object.optional<typename F::value_type>(key);
    } else {
        return object.required<F>(key);
    }
}

}  // namespace detail

// The member pointers name the record's fields in declaration order; reading needs only their
// types, since the record is built by aggregate initialization.
template <class T, class... F>
T read_record(const Value& value, std::string_view expected,
              const std::array<std::string_view, sizeof...(F)>& keys, F T::*...) {
    ObjectReader object(value, expected);
    // Braced initialization reads the fields left to right.
    T record = [&]<std::size_t... I>(std::index_sequence<I...>) {
        return T{detail::read_field<F>(object, keys[I])...};
    }
    (std::index_sequence_for<F...>{});
    object.finish();
    return record;
}

template <class T, class... F>
Written write_record(const T& record, const std::array<std::string_view, sizeof...(F)>& keys,
                     F T::*... members) {
    Written object = Written::object();
    std::size_t index = 0;
    ((object[std::string(keys[index++])] = json::write(record.*members)), ...);
    return object;
}

}  // namespace orvella::api::json

#define ORVELLA_API_JSON_UNPAREN(...) __VA_ARGS__

// Defines Codec<Type> for a record named `Name`: KEYS is the parenthesized list of keys, the
// member pointers of the fields follow in the same order.
#define ORVELLA_API_JSON_RECORD(Type, Name, KEYS, ...)                        \
    namespace orvella::api::json {                                            \
    Type Codec<Type>::read(const Value& value) {                              \
        static constexpr auto keys =                                          \
            std::to_array<std::string_view>({ORVELLA_API_JSON_UNPAREN KEYS}); \
        return read_record<Type>(value, "struct " Name, keys, __VA_ARGS__);   \
    }                                                                         \
    Written Codec<Type>::write(const Type& value) {                           \
        static constexpr auto keys =                                          \
            std::to_array<std::string_view>({ORVELLA_API_JSON_UNPAREN KEYS}); \
        return write_record(value, keys, __VA_ARGS__);                        \
    }                                                                         \
    }                                                                         \
    static_assert(true)
