// Reads wire primitives from untrusted input under one side's rules, from one run of bytes or from
// an encoding's segments in order (lib/wire/segments.hpp), where no primitive straddles two
// segments. The first failure is kept and every later read fails at once without consuming
// anything, so the generic walkers need only check failed() before looping again.
#pragma once

#include <bit>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "lib/wire/errors.hpp"
#include "lib/wire/segment.hpp"

namespace orvella::wire::detail {

// Elements that encode to nothing are capped in total over one decoded value, so a forged count
// cannot make the decoder loop or allocate without the input paying for it. A cap per list would
// not do: nested lists multiply it, 8 bytes of input per inner list. No bridged value needs more.
inline constexpr std::uint64_t max_elements_encoding_to_nothing = 65536;

// A segment the encoding referred to (its serial not 0), found where the next value starts.
struct KeptSegment {
    std::uint64_t serial = 0;
    std::size_t index = 0;
};

class Reader {
  public:
    Reader(std::span<const std::uint8_t> input, Side side)
        : next_(input.data()), end_(input.data() + input.size()), side_(side) {}
    Reader(std::span<const Segment> segments, Side side);

    bool failed() const { return failed_; }
    DecodeError take_error() { return std::move(error_); }
    // The next byte to read: in one run of bytes, what lies between two positions is the encoding
    // of what was read.
    const std::uint8_t* position() const { return next_; }
    Side side() const { return side_; }
    bool reads_segments() const { return !segments_.empty(); }
    // The referred segment that starts at the next byte; serial 0 when there is none.
    KeptSegment kept_segment_here();
    // Whether what was read since `segment` ends where that segment ends.
    bool read_to_end_of(const KeptSegment& segment) const {
        return segment_index_ == segment.index && next_ == end_;
    }
    // Reads the whole of the segment that starts at the next byte.
    void skip_segment() { next_ = end_; }
    // Reads `bytes` when the input goes on with exactly them; reads nothing otherwise.
    bool take_if_next(std::span<const std::uint8_t> bytes) {
        if (failed_ || bytes.size() > static_cast<std::size_t>(end_ - next_) ||
            (!bytes.empty() && std::memcmp(next_, bytes.data(), bytes.size()) != 0)) {
            return false;
        }
        next_ += bytes.size();
        return true;
    }

    template <std::unsigned_integral U>
    U read_uint() {
        U value = 0;
        if (const std::uint8_t* bytes = take(sizeof(U))) {
            std::memcpy(&value, bytes, sizeof(U));
            if constexpr (std::endian::native == std::endian::big) {
                value = std::byteswap(value);
            }
        }
        return value;
    }

    bool read_bool();
    bool read_option_tag();
    // A length or count; the shell refuses 2^31 and more.
    std::uint64_t read_length();
    // A count of elements that encode to nothing, taken from what is left of the cap (see above).
    std::uint64_t read_count_of_empty_elements();
    void read_text(std::string& out);
    void read_byte_array(std::vector<std::uint8_t>& out);
    // A case index, accepted when below `accepted`; returns `accepted` on failure.
    std::uint32_t read_case_index(std::string_view type_name, std::uint32_t accepted);

    void fail_invalid_value(std::string_view problem);
    // After a whole value: the shell refuses unread input, the core ignores it.
    void finish();

  private:
    const std::uint8_t* take(std::uint64_t size) {
        if (failed_ || size > static_cast<std::uint64_t>(end_ - next_)) {
            return take_from_next_segment(size);
        }
        const std::uint8_t* bytes = next_;
        next_ += size;
        return bytes;
    }

    // A read past the segment being read: from the next segment holding bytes when this one is read
    // to its end, a failure otherwise.
    const std::uint8_t* take_from_next_segment(std::uint64_t size);
    bool move_to_next_segment();

    // A byte that must be 0 or 1, named for each side's error text.
    bool read_zero_or_one(std::string_view shell_name, std::string_view core_expectation);
    std::string core_text_for_too_many_empty_elements(std::uint64_t count) const;
    void fail_truncated(std::uint64_t needed);
    void fail(std::string message);

    const std::uint8_t* next_;
    const std::uint8_t* end_;
    // Empty when reading one run of bytes.
    std::span<const Segment> segments_;
    std::size_t segment_index_ = 0;
    Side side_;
    std::uint64_t empty_elements_left_ = max_elements_encoding_to_nothing;
    bool failed_ = false;
    DecodeError error_;
};

}  // namespace orvella::wire::detail
