// SHA-256 digests of content, written as 64 lower-case hexadecimal digits.
#pragma once

#include <array>
#include <cstdint>
#include <ostream>
#include <span>
#include <string>
#include <string_view>

#include "app/core/encryption/error.hpp"
#include "lib/result/result.hpp"

namespace orvella::encryption::hash {

class HashValue {
  public:
    static constexpr std::size_t size = 32;

    // The SHA-256 digest of the given bytes (this hashes; it does not take a digest over).
    static HashValue from_bytes(std::span<const std::uint8_t> bytes);
    // An even number of hexadecimal digits of either case that decode to exactly 32 bytes.
    static Result<HashValue, Error> from_hex(std::string_view text);

    std::string to_hex() const;
    std::string to_string() const { return to_hex(); }
    std::string debug_string() const { return "HashValue(" + to_hex() + ")"; }

    const std::array<std::uint8_t, size>& bytes() const noexcept { return digest_; }

    // Examines all 32 bytes whatever they hold: no data-dependent early exit.
    bool constant_time_eq(const HashValue& other) const noexcept;
    friend bool operator==(const HashValue& a, const HashValue& b) noexcept {
        return a.constant_time_eq(b);
    }
    friend std::ostream& operator<<(std::ostream& out, const HashValue& value) {
        return out << value.debug_string();
    }

  private:
    explicit HashValue(const std::array<std::uint8_t, size>& digest) : digest_(digest) {}

    std::array<std::uint8_t, size> digest_;
};

}  // namespace orvella::encryption::hash
