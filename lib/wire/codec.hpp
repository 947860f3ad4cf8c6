// The generic codec behind the entry points of lib/wire/wire.hpp. Include it only in a module's
// single wire.cpp, which instantiates its types with ORVELLA_WIRE_DEFINE.
#pragma once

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
    const std::size_t start = out.size();
    detail::Writer writer(out, side);
    detail::encode_value(writer, value);
    if (writer.failed()) {
        out.resize(start);
        return Unexpected{writer.take_error()};
    }
    return {};
}

template <class T>
Result<T, DecodeError> Codec<T>::decode(std::span<const std::uint8_t> bytes, Side side) {
    detail::Reader reader(bytes, side);
    T value = detail::make_blank<T>();
    detail::decode_value(reader, value);
    reader.finish();
    if (reader.failed()) {
        return Unexpected{reader.take_error()};
    }
    return Result<T, DecodeError>(std::in_place, std::move(value));
}

template <class T>
std::size_t Codec<T>::hash(const T& value) {
    detail::HashState state;
    detail::hash_value(state, value);
    return static_cast<std::size_t>(state.finish());
}

template <class T>
std::string Codec<T>::debug_string(const T& value) {
    std::string out;
    detail::debug_value(out, value);
    return out;
}

}  // namespace orvella::wire
