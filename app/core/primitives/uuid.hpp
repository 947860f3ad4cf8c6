// A UUID as its 16 bytes, with random version-4 generation and the standard text forms.
#pragma once

#include <array>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "lib/result/result.hpp"

namespace orvella::primitives::uuid {

// Why a text is not a UUID; the description reaches decoding failures and "invalid uuid: …".
struct ParseError {
    std::string description;
    friend bool operator==(const ParseError&, const ParseError&) = default;
};

std::string to_string(const ParseError& error);

class Uuid {
  public:
    using Bytes = std::array<std::uint8_t, 16>;

    // The nil UUID (all zero bytes).
    constexpr Uuid() = default;
    constexpr explicit Uuid(const Bytes& bytes) : bytes_(bytes) {}

    // A random version-4 UUID.
    static Uuid generate_v4();

    // Accepts 32 hexadecimal digits, the hyphenated 8-4-4-4-12 form, the hyphenated form in
    // braces, or the hyphenated form after "urn:uuid:" (prefix in any case); digits in either
    // case. Nothing is trimmed.
    static Result<Uuid, ParseError> parse(std::string_view text);

    constexpr const Bytes& bytes() const { return bytes_; }

    // Byte order, unsigned, first to last; equal to the order of the canonical texts.
    friend constexpr auto operator<=>(const Uuid&, const Uuid&) = default;

  private:
    Bytes bytes_{};
};

// The canonical text: lower-case hyphenated, 36 characters.
std::string to_string(const Uuid& uuid);

}  // namespace orvella::primitives::uuid

template <>
struct std::hash<orvella::primitives::uuid::Uuid> {
    std::size_t operator()(const orvella::primitives::uuid::Uuid& uuid) const noexcept;
};
