/*
 * Decodes primitives by moving one cursor through the current segment and, at its end, into the
 * next one that holds bytes. Numbers, lengths and byte runs are obtained through take(), whose
 * slow path here either changes segment or records a truncation. A failed read returns a neutral
 * value or leaves its output untouched, so the caller has to consult failed() before using a
 * result. The side given at construction decides the length limit, whether leftover input is
 * refused, and the wording of errors.
 */
#include "lib/wire/detail/reader.hpp"

#include <fmt/format.h>

#include "lib/wire/detail/length_limit.hpp"
#include "lib/wire/detail/utf8.hpp"

namespace orvella::wire::detail {
Reader::Reader(std::span<const Segment> segments, Side side)
    : Reader(segments.empty() ? std::span<const std::uint8_t>() : segments.front().bytes, side) {
    // Set in the body because a delegating constructor can take no other member initializer; an
    // empty list reads as an empty run.
    segments_ = segments;
}

// Steps over a finished segment first, since the next value then starts in the following one.
// Serial 0 comes back when the cursor is inside a segment, the segment is empty or it was not
// referred to.
KeptSegment Reader::kept_segment_here() {
    if (!failed_ && next_ == end_) {
        move_to_next_segment();
    }
    if (failed_ || segment_index_ >= segments_.size()) {
        return {};
    }
    const Segment& segment = segments_[segment_index_];
    if (segment.serial == 0 || next_ != segment.bytes.data() || next_ == end_) {
        return {};
    }
    return {segment.serial, segment_index_};
}

const std::uint8_t* Reader::take_from_next_segment(std::uint64_t size) {
    // A primitive never straddles two segments: only one read from the segment's start goes on.
    if (!failed_ && next_ == end_ && move_to_next_segment() &&
        size <= static_cast<std::uint64_t>(end_ - next_)) {
        const std::uint8_t* bytes = next_;
        next_ += size;
        return bytes;
    }
    // With 4 bytes left, an 8-byte read ends here even if another segment follows. After an
    // earlier failure this call changes nothing, because fail() keeps the first message.
    fail_truncated(size);
    return nullptr;
}

bool Reader::move_to_next_segment() {
    // Empty segments are passed over; when none with bytes is left, the cursor rests at the end of
    // the last.
    while (segment_index_ + 1 < segments_.size()) {
        const auto bytes = segments_[++segment_index_].bytes;
        next_ = bytes.data();
        end_ = bytes.data() + bytes.size();
        if (next_ != end_) {
            return true;
        }
    }
    return false;
}

bool Reader::read_bool() {
    return read_zero_or_one("boolean", "a boolean");
}

bool Reader::read_option_tag() {
    return read_zero_or_one("option tag", "an option tag 0 or 1");
}

bool Reader::read_zero_or_one(std::string_view shell_name, std::string_view core_expectation) {
    // A failed read gives 0, which passes the check and returns false without a second error.
    const auto byte = read_uint<std::uint8_t>();
    if (byte > 1) {
        fail(side_ == Side::shell
                 ? fmt::format("Incorrect value for {}: {}", shell_name, byte)
                 : fmt::format("invalid value: integer `{}`, expected {}", byte, core_expectation));
        return false;
    }
    return byte == 1;
}

std::uint64_t Reader::read_length() {
    const auto length = read_uint<std::uint64_t>();
    // The shell accepts 2147483647 and refuses 2147483648; the core's lengths are bounded later,
    // when take() compares them with the bytes left.
    if (side_ == Side::shell && length > shell_length_limit) {
        fail("Incorrect length value");
        return 0;
    }
    return length;
}

std::uint64_t Reader::read_count_of_empty_elements() {
    const std::uint64_t count = read_length();
    // The allowance is shared by the whole value: after a list of 40000, 25536 remain, so a second
    // list of 30000 fails although it is below the cap by itself.
    if (count > empty_elements_left_) {
        fail(side_ == Side::shell ? std::string("Incorrect length value")
                                  : core_text_for_too_many_empty_elements(count));
        return 0;
    }
    empty_elements_left_ -= count;
    return count;
}

std::string Reader::core_text_for_too_many_empty_elements(std::uint64_t count) const {
    // A count above the whole cap could never fit, so earlier lists are mentioned only when they
    // used up the room.
    if (count > max_elements_encoding_to_nothing) {
        return fmt::format("invalid length {}, expected at most {} elements that take no bytes",
                           count, max_elements_encoding_to_nothing);
    }
    return fmt::format(
        "invalid length {}, expected at most {} elements that take no bytes: earlier lists and "
        "maps of the value hold {} of the {} allowed",
        count, empty_elements_left_, max_elements_encoding_to_nothing - empty_elements_left_,
        max_elements_encoding_to_nothing);
}

void Reader::read_text(std::string& out) {
    const std::uint64_t length = read_length();
    const std::uint8_t* bytes = take(length);
    if (bytes == nullptr) {
        return;
    }
    // The length fits: take() checked it against the input held in memory.
    const std::span<const std::uint8_t> text(bytes, static_cast<std::size_t>(length));
    if (!is_valid_utf8(text)) {
        fail(side_ == Side::shell ? "Incorrect UTF8 string"
                                  : "invalid value: bytes that are not UTF-8, expected a text");
        return;
    }
    out.assign(reinterpret_cast<const char*>(text.data()), text.size());
}

// On failure the output keeps its previous contents.
void Reader::read_byte_array(std::vector<std::uint8_t>& out) {
    const std::uint64_t length = read_length();
    if (const std::uint8_t* bytes = take(length)) {
        out.assign(bytes, bytes + length);
    }
}

std::uint32_t Reader::read_case_index(std::string_view type_name, std::uint32_t accepted) {
    const auto index = read_uint<std::uint32_t>();
    // Needed because a failed read yields 0, which would otherwise pass for the first case;
    // `accepted` is one past the last valid index.
    if (failed_) {
        return accepted;
    }
    if (index >= accepted) {
        fail(side_ == Side::shell
                 ? fmt::format("Unknown variant index for {}: {}", type_name, index)
                 : fmt::format("invalid value: integer `{}`, expected variant index 0 <= i < {}",
                               index, accepted));
        return accepted;
    }
    return index;
}

void Reader::fail_invalid_value(std::string_view problem) {
    fail(fmt::format("invalid value: {}", problem));
}

void Reader::finish() {
    // Trailing empty segments do not count as unread input, since moving on succeeds only when a
    // later segment holds bytes.
    if (side_ == Side::shell && (next_ != end_ || move_to_next_segment())) {
        fail("Some input bytes were not read");
    }
}

void Reader::fail_truncated(std::uint64_t needed) {
    // The remaining count covers the current segment only, not the ones after it.
    fail(side_ == Side::shell ? std::string("Input is too small")
                              : fmt::format("unexpected end of input: needed {} bytes, {} remain",
                                            needed, end_ - next_));
}

void Reader::fail(std::string message) {
    if (!failed_) {
        failed_ = true;
        error_.message = std::move(message);
    }
}

}  // namespace orvella::wire::detail
