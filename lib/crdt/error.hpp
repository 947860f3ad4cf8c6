// Failures of the mergeable document library: a fixed code with a fixed English message.
#pragma once

#include <cstdint>
#include <string_view>

namespace orvella::crdt {

class Error {
  public:
    enum class Code : std::uint8_t {
        corrupt_data,         // bytes that are not a save of this library
        unsupported_format,   // a save written by a newer format version
        invalid_change,       // a change whose operations refer to what does not exist
        conflicting_change,   // two different changes claim one actor's sequence number
        unknown_heads,        // heads naming a change the document does not hold
        invalid_hash_length,  // a hash text that is not 64 hexadecimal digits
        invalid_hash_digit,   // a hash text with a character that is no hexadecimal digit
        unknown_object,       // an object id that does not name an object of this document
        not_a_map,            // a key operation on a list or text
        not_a_sequence,       // an index operation on a map
        index_out_of_range,   // an index past the end of a list or text
        text_needs_string,    // a non-string inserted into a text
        oversized_data,       // a save that would take far more memory or work than its size,
                              // or a text of 4 GiB or more
    };

    constexpr explicit Error(Code code) noexcept : code_(code) {}

    constexpr Code code() const noexcept { return code_; }
    std::string_view message() const noexcept;

    friend constexpr bool operator==(Error, Error) noexcept = default;

  private:
    Code code_;
};

}  // namespace orvella::crdt
