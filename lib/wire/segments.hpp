// A value encoded in segments, as the core hands a view model of tens of megabytes to the shell:
// the bytes its shared parts (wire::Shared) keep from an earlier encoding are not copied but
// referred to where they lie, each segment named by its serial, and the bytes written for this
// encoding lie in segments of their own between them. Read in order, the segments are exactly the
// bytes encode() writes. The encoding keeps the value, and with it every byte it refers to, until
// it is dropped. T must be declared with ORVELLA_WIRE_DECLARE; its codec is instantiated elsewhere.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "lib/result/result.hpp"
#include "lib/wire/detail/writer.hpp"
#include "lib/wire/segment.hpp"
#include "lib/wire/wire.hpp"

namespace orvella::wire {

class Segments;

template <class T>
Result<Segments, EncodeError> encode_segments(std::shared_ptr<const T> value,
                                              Side side = Side::core);

class Segments {
  public:
    explicit Segments(std::shared_ptr<const void> value) : value_(std::move(value)) {}
    // The segments point into this object's own bytes, which a move keeps where they are.
    Segments(Segments&&) noexcept = default;
    Segments& operator=(Segments&&) noexcept = default;
    Segments(const Segments&) = delete;
    Segments& operator=(const Segments&) = delete;
    ~Segments() = default;

    const std::vector<Segment>& segments() const { return segments_; }

  private:
    // Only the writer fills an encoding, and only a sealed one is handed out.
    friend class detail::Writer;
    template <class T>
    friend Result<Segments, EncodeError> encode_segments(std::shared_ptr<const T> value, Side side);

    // The bytes written for this encoding, appended to as it goes.
    std::vector<std::uint8_t>& fresh_bytes() { return fresh_; }
    // A shared part's kept bytes, after the fresh bytes written since the last segment.
    void refer(Segment kept);
    // Once done: the last fresh bytes become a segment, and every fresh segment points where the
    // fresh bytes now lie for good.
    void seal();
    void end_fresh_run();

    std::shared_ptr<const void> value_;
    std::vector<std::uint8_t> fresh_;
    std::size_t fresh_run_start_ = 0;
    std::vector<Segment> segments_;
};

template <class T>
Result<Segments, EncodeError> encode_segments(std::shared_ptr<const T> value, Side side) {
    static_assert(separately_instantiated<T>, "declare T with ORVELLA_WIRE_DECLARE");
    const T& encoded = *value;
    Segments segments(std::move(value));
    detail::Writer writer(segments, side);
    Codec<T>::encode_nested(writer, encoded);
    if (writer.failed()) {
        return Unexpected{writer.take_error()};
    }
    segments.seal();
    return Result<Segments, EncodeError>(std::in_place, std::move(segments));
}

}  // namespace orvella::wire
