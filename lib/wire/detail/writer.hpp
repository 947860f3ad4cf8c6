// Appends wire primitives to a byte buffer under one side's rules, or to an encoding in segments
// (lib/wire/segments.hpp), where a shared value's kept bytes are referred to rather than copied.
// The first failure is kept; the caller discards whatever was written once it sees failed().
#pragma once

#include <bit>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "lib/wire/errors.hpp"
#include "lib/wire/segment.hpp"

namespace orvella::wire {
class Segments;
}  // namespace orvella::wire

namespace orvella::wire::detail {

class Writer {
  public:
    Writer(std::vector<std::uint8_t>& out, Side side) : out_(out), side_(side) {}
    Writer(Segments& out, Side side);

    bool failed() const { return failed_; }
    Side side() const { return side_; }
    EncodeError take_error() { return std::move(error_); }

    template <std::unsigned_integral U>
    void write_uint(U value) {
        if constexpr (std::endian::native == std::endian::big) {
            value = std::byteswap(value);
        }
        append(&value, sizeof(U));
    }

    // A length or count; the shell refuses 2^31 and more.
    void write_length(std::size_t length);
    void write_text(std::string_view text);
    void write_byte_array(std::span<const std::uint8_t> bytes);
    // The bytes a shared value keeps, encoded of it whole under the same side's rules: copied, or
    // referred to when writing in segments.
    void write_kept(Segment kept);
    void fail_internal_case(std::string_view type_name, std::string_view case_name);

  private:
    void append(const void* data, std::size_t size) {
        const auto* bytes = static_cast<const std::uint8_t*>(data);
        out_.insert(out_.end(), bytes, bytes + size);
    }

    void fail(std::string message);

    std::vector<std::uint8_t>& out_;
    Segments* segments_ = nullptr;
    Side side_;
    bool failed_ = false;
    EncodeError error_;
};

}  // namespace orvella::wire::detail
