// Entry points of the bridge wire codec: encode, decode, hash and print any declared wire type.
//
// Headers only declare these per type; the generic templates are instantiated in one source file
// per module, so including a type's header stays cheap:
//   some_type.hpp:  ORVELLA_WIRE_DECLARE(orvella::model::Event);   // at global scope
//   wire.cpp:       #include "lib/wire/codec.hpp"
//                   #include "app/core/model/event.hpp"
//                   ORVELLA_WIRE_DEFINE(orvella::model::Event);
// Only types that are encoded, decoded, hashed or printed on their own need this. A declared type
// nested inside another is walked by its own module's instantiation, so a module's codecs never
// compile another module's types; undeclared nested types are walked inline. Declare a type in
// its own header, so every file that sees the type walks it the same way.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "lib/result/result.hpp"
#include "lib/wire/describe.hpp"
#include "lib/wire/errors.hpp"
#include "lib/wire/segment.hpp"

namespace orvella::wire {

namespace detail {
class Writer;
class Reader;
class HashState;
}  // namespace detail

// True for the types declared with ORVELLA_WIRE_DECLARE.
template <class T>
inline constexpr bool separately_instantiated = false;

// The per-type entry points; defined in lib/wire/codec.hpp and instantiated by
// ORVELLA_WIRE_DEFINE. Call them through the functions below.
template <class T>
struct Codec {
    static Result<void, EncodeError> encode_into(std::vector<std::uint8_t>& out, const T& value,
                                                 Side side);
    static Result<T, DecodeError> decode(std::span<const std::uint8_t> bytes, Side side);
    static Result<T, DecodeError> decode(std::span<const Segment> segments, Side side);
    static std::size_t hash(const T& value);
    static std::string debug_string(const T& value);

    // The same walks for T nested inside another type's value.
    static void encode_nested(detail::Writer& writer, const T& value);
    static void decode_nested(detail::Reader& reader, T& value);
    static void hash_nested(detail::HashState& state, const T& value);
    static void debug_nested(std::string& out, const T& value);
};

// Appends the value's bytes to `out` (so a caller can write a frame header first). On failure
// `out` is left as it was.
template <class T>
Result<void, EncodeError> encode_into(std::vector<std::uint8_t>& out, const T& value,
                                      Side side = Side::core) {
    return Codec<T>::encode_into(out, value, side);
}

template <class T>
Result<std::vector<std::uint8_t>, EncodeError> encode(const T& value, Side side = Side::core) {
    std::vector<std::uint8_t> out;
    return Codec<T>::encode_into(out, value, side).transform([&] { return std::move(out); });
}

// Decodes one whole value. The core ignores bytes after it; the shell fails on them.
template <class T>
Result<T, DecodeError> decode(std::span<const std::uint8_t> bytes, Side side) {
    return Codec<T>::decode(bytes, side);
}

// The same from an encoding's segments, read in order (lib/wire/segments.hpp).
template <class T>
Result<T, DecodeError> decode(std::span<const Segment> segments, Side side) {
    return Codec<T>::decode(segments, side);
}

// Hash consistent with the type's `==`, seeded once per process; never crosses the interface.
template <class T>
std::size_t hash(const T& value) {
    return Codec<T>::hash(value);
}

// Structure of the value for logs; "TypeName([REDACTED])" unless the type is marked safe.
template <class T>
std::string debug_string(const T& value) {
    return Codec<T>::debug_string(value);
}

// Hash functor for unordered containers keyed by wire types.
struct Hasher {
    template <class T>
    std::size_t operator()(const T& value) const {
        return wire::hash(value);
    }
};

}  // namespace orvella::wire

// In the type's header, at global scope: the entry points exist, instantiated elsewhere.
#define ORVELLA_WIRE_DECLARE(...)                                                     \
    template <>                                                                       \
    inline constexpr bool orvella::wire::separately_instantiated<__VA_ARGS__> = true; \
    extern template struct orvella::wire::Codec<__VA_ARGS__>

// In the module's single wire.cpp, after including lib/wire/codec.hpp: instantiate them.
#define ORVELLA_WIRE_DEFINE(...) template struct orvella::wire::Codec<__VA_ARGS__>
