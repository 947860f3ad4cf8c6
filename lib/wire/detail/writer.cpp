/*
 * Encodes by appending to one byte buffer, either the caller's or one obtained from the Segments.
 * A failure is recorded rather than thrown, and number writes still append after it, so the buffer
 * is meaningful only while failed() is false.
 */
#include "lib/wire/detail/writer.hpp"

#include <fmt/format.h>

#include "lib/wire/detail/length_limit.hpp"
#include "lib/wire/segments.hpp"

namespace orvella::wire::detail {
Writer::Writer(Segments& out, Side side) : out_(out.fresh_bytes()), segments_(&out), side_(side) {}

void Writer::write_kept(Segment kept) {
    if (segments_ != nullptr) {
        segments_->refer(kept);
    } else {
        // No length goes in front: the kept bytes are already a complete encoding.
        append(kept.bytes.data(), kept.bytes.size());
    }
}

void Writer::write_length(std::size_t length) {
    if (side_ == Side::shell && length > shell_length_limit) {
        fail("Invalid length value");
        return;
    }
    write_uint(static_cast<std::uint64_t>(length));
}

void Writer::write_text(std::string_view text) {
    write_length(text.size());
    // A refused length wrote nothing, so the text must not follow without its prefix.
    if (!failed_) {
        append(text.data(), text.size());
    }
}

void Writer::write_byte_array(std::span<const std::uint8_t> bytes) {
    write_length(bytes.size());
    if (!failed_) {
        append(bytes.data(), bytes.size());
    }
}

void Writer::fail_internal_case(std::string_view type_name, std::string_view case_name) {
    fail(fmt::format("the enum variant {}::{} cannot be serialized", type_name, case_name));
}

void Writer::fail(std::string message) {
    // Later failures are dropped, so the first cause is reported.
    if (!failed_) {
        failed_ = true;
        error_.message = std::move(message);
    }
}

}  // namespace orvella::wire::detail
