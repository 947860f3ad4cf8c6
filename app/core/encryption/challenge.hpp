// The 32 random bytes a server hands out to be answered.
#pragma once

#include <array>
#include <cstdint>
#include <ostream>
#include <span>
#include <string>

#include "app/core/encryption/error.hpp"
#include "lib/result/result.hpp"

namespace orvella::encryption::challenge {

class Challenge {
  public:
    static constexpr std::size_t size = 32;

    // Exactly 32 bytes; any other length is refused.
    static Result<Challenge, Error> from_bytes(std::span<const std::uint8_t> bytes);

    // 64 lower-case hexadecimal digits; also the JSON form.
    std::string to_hex() const;
    std::string debug_string() const { return "Challenge(" + to_hex() + ")"; }

    const std::array<std::uint8_t, size>& bytes() const noexcept { return bytes_; }

    friend bool operator==(const Challenge&, const Challenge&) = default;
    friend std::ostream& operator<<(std::ostream& out, const Challenge& value) {
        return out << value.debug_string();
    }

  private:
    explicit Challenge(const std::array<std::uint8_t, size>& bytes) : bytes_(bytes) {}

    std::array<std::uint8_t, size> bytes_;
};

}  // namespace orvella::encryption::challenge
