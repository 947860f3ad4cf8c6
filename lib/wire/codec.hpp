// The generic codec behind the entry points of lib/wire/wire.hpp. Include it only in a module's
// single wire.cpp, which instantiates its types with ORVELLA_WIRE_DEFINE.
#pragma once

#include <atomic>
#include <cstddef>
#include <utility>

#include "lib/wire/detail/debug_walk.hpp"
#include "lib/wire/detail/decode_walk.hpp"
#include "lib/wire/detail/encode_walk.hpp"
#include "lib/wire/detail/hash_walk.hpp"
#include "lib/wire/wire.hpp"

namespace orvella::wire {

template <class T>
Result<void, EncodeError> Codec<T>::encode_into(std::vector<std::uint8_t>& out, const T& value,
                                                Side side) {
    // A value encoded again and again (a view model after each event) keeps about its size: room
    // for the last one's size and an eighth more is taken ahead, so a buffer of megabytes is not
    // grown step by step, copying what it holds and touching memory it then gives back.
    static std::atomic<std::size_t> last_size{0};
    const std::size_t start = out.size();
    if (const auto expected = last_size.load(std::memory_order_relaxed); expected > 0) {
        out.reserve(start + expected + expected / 8);
    }
    detail::Writer writer(out, side);
    detail::encode_shape(writer, value);
    if (writer.failed()) {
        out.resize(start);
        return Unexpected{writer.take_error()};
    }
    last_size.store(out.size() - start, std::memory_order_relaxed);
    return {};
}

namespace detail {

template <class T>
Result<T, DecodeError> decode_whole(Reader& reader) {
    T value = make_blank<T>();
    decode_shape(reader, value);
    reader.finish();
    if (reader.failed()) {
        return Unexpected{reader.take_error()};
    }
    return Result<T, DecodeError>(std::in_place, std::move(value));
}

}  // namespace detail

template <class T>
Result<T, DecodeError> Codec<T>::decode(std::span<const std::uint8_t> bytes, Side side) {
    detail::Reader reader(bytes, side);
    return detail::decode_whole<T>(reader);
}

template <class T>
Result<T, DecodeError> Codec<T>::decode(std::span<const Segment> segments, Side side) {
    detail::Reader reader(segments, side);
    return detail::decode_whole<T>(reader);
}

template <class T>
std::size_t Codec<T>::hash(const T& value) {
    detail::HashState state;
    detail::hash_shape(state, value);
    return static_cast<std::size_t>(state.finish());
}

template <class T>
std::string Codec<T>::debug_string(const T& value) {
    std::string out;
    detail::debug_shape(out, value);
    return out;
}

template <class T>
void Codec<T>::encode_nested(detail::Writer& writer, const T& value) {
    detail::encode_shape(writer, value);
}

template <class T>
void Codec<T>::decode_nested(detail::Reader& reader, T& value) {
    detail::decode_shape(reader, value);
}

template <class T>
void Codec<T>::hash_nested(detail::HashState& state, const T& value) {
    detail::hash_shape(state, value);
}

template <class T>
void Codec<T>::debug_nested(std::string& out, const T& value) {
    detail::debug_shape(out, value);
}

}  // namespace orvella::wire
