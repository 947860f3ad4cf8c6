// One encrypted file in the binary age v1 form: what is stored locally and sent to the server.
#pragma once

#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "app/core/encryption/error.hpp"
#include "lib/result/result.hpp"

namespace orvella::encryption::age {
struct PayloadFactory;
}

namespace orvella::encryption::encrypted_payload {

class EncryptedPayload {
  public:
    static constexpr std::size_t minimum_size = 200;

    // Outside bytes: at least 200 of them, beginning with a header the format accepts. Nothing
    // is decrypted here.
    static Result<EncryptedPayload, Error> from_bytes(std::vector<std::uint8_t> bytes);
    // The text form: URL-safe Base64 without padding, with zero bits beyond the data.
    static Result<EncryptedPayload, Error> from_string(std::string_view text);

    // URL-safe Base64 (minus and underscore) without padding.
    std::string to_string() const;
    // Only the length: the bytes are never printed.
    std::string debug_string() const;

    const std::vector<std::uint8_t>& bytes() const& noexcept { return bytes_; }
    std::vector<std::uint8_t> into_bytes() && noexcept { return std::move(bytes_); }
    std::size_t size() const noexcept { return bytes_.size(); }

    friend bool operator==(const EncryptedPayload&, const EncryptedPayload&) = default;
    friend std::ostream& operator<<(std::ostream& out, const EncryptedPayload& value) {
        return out << value.debug_string();
    }

  private:
    // Our own encryption's output is taken as it comes.
    friend struct age::PayloadFactory;
    explicit EncryptedPayload(std::vector<std::uint8_t> bytes) : bytes_(std::move(bytes)) {}

    std::vector<std::uint8_t> bytes_;
};

}  // namespace orvella::encryption::encrypted_payload
