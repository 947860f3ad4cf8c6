// Decodes a value over one decoded before, as a view model is read again after each event: the
// parts the new bytes repeat at the same place are not decoded again where they are shared
// (wire::Shared), and the rest is read into what the old value holds. T must be declared with
// ORVELLA_WIRE_DECLARE; its codec is instantiated elsewhere.
#pragma once

#include <span>
#include <utility>

#include "lib/result/result.hpp"
#include "lib/wire/detail/reader.hpp"
#include "lib/wire/wire.hpp"

namespace orvella::wire {

namespace detail {

template <class T>
Result<void, DecodeError> decode_over_with(T& held, Reader& reader) {
    static_assert(separately_instantiated<T>, "declare T with ORVELLA_WIRE_DECLARE");
    Codec<T>::decode_nested(reader, held);
    reader.finish();
    if (reader.failed()) {
        return Unexpected{reader.take_error()};
    }
    return {};
}

}  // namespace detail

// Leaves `held` equal to what decode<T>(bytes, side) returns, or unspecified on failure.
template <class T>
Result<void, DecodeError> decode_over(T& held, std::span<const std::uint8_t> bytes, Side side) {
    detail::Reader reader(bytes, side);
    return detail::decode_over_with(held, reader);
}

// The same from an encoding's segments (lib/wire/segments.hpp): a shared value decoded from a
// segment the core referred to is kept as it is when that segment comes again at its place, unread.
template <class T>
Result<void, DecodeError> decode_over(T& held, std::span<const Segment> segments, Side side) {
    detail::Reader reader(segments, side);
    return detail::decode_over_with(held, reader);
}

}  // namespace orvella::wire
