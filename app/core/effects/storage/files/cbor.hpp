// The canonical, integer-keyed subset of CBOR that stored records use. The writer emits
// definite lengths and shortest integers; the reader also takes indefinite-length maps and
// arrays, skips what it does not know, and is bounded and total on any input: every failure is
// a description, never a crash, and nothing is reserved from a length the input cannot hold.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace orvella::effects::storage::files::cbor {

class Writer {
  public:
    void unsigned_integer(std::uint64_t value) { head(0, value); }
    void bytes(std::span<const std::uint8_t> value);
    void text(std::string_view value);
    void array(std::size_t count) { head(4, count); }
    void map(std::size_t count) { head(5, count); }

    const std::vector<std::uint8_t>& output() const& { return out_; }
    std::vector<std::uint8_t> output() && { return std::move(out_); }

  private:
    void head(std::uint8_t major, std::uint64_t value);
    void append(const void* data, std::size_t size);

    std::vector<std::uint8_t> out_;
};

// Thrown by the reader; the record codecs turn it into their failure text.
class DecodeError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class Reader {
  public:
    explicit Reader(std::span<const std::uint8_t> input) : input_(input) {}

    // An unsigned integer no larger than `maximum`.
    std::uint64_t unsigned_integer(std::uint64_t maximum);
    // A definite-length byte string; the view points into the input.
    std::span<const std::uint8_t> bytes();
    // A definite-length byte string of exactly `size` bytes.
    std::span<const std::uint8_t> fixed_bytes(std::size_t size);
    std::string text();

    // Calls `entry` with each integer key, the reader placed at its value, which `entry` must
    // consume (skip() for an unknown key). Definite or indefinite length.
    void map(const std::function<void(std::int64_t key)>& entry);
    // Calls `item` once per element, placed at it.
    void array(const std::function<void()>& item);
    // Steps over one complete item of any type.
    void skip();

    bool at_end() const { return offset_ == input_.size(); }
    std::size_t offset() const { return offset_; }

  private:
    struct Head {
        std::uint8_t major;
        std::uint8_t info;
        std::uint64_t argument;
    };

    Head read_head();
    std::uint8_t next_byte();
    // Calls `element` per element of an array or map (pairs for a map) of the given head.
    void each(const Head& head, const std::function<void()>& element);
    [[noreturn]] void fail(const std::string& what) const;
    void skip_item(int depth);

    std::span<const std::uint8_t> input_;
    std::size_t offset_ = 0;
};

// "missing value: <label>", for a record's field that never came.
[[noreturn]] void missing(std::string_view label);

}  // namespace orvella::effects::storage::files::cbor
