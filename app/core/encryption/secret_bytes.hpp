// Memory for secrets: keys, passphrases and secret-key texts are overwritten with zeros when
// released, so they do not linger in freed heap blocks.
#pragma once

#include <cstddef>
#include <cstdint>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace orvella::encryption {

// A fixed-size block of secret bytes; wiped when destroyed, moved from or assigned over.
// Copies are independent blocks. The size never changes after construction, so the buffer is
// never reallocated behind a stale copy.
class SecretBytes {
  public:
    SecretBytes() = default;
    // size bytes, all zero.
    explicit SecretBytes(std::size_t size);
    explicit SecretBytes(std::span<const std::uint8_t> bytes);
    // Takes the buffer over without copying it.
    static SecretBytes adopt(std::vector<std::uint8_t>&& bytes) noexcept;
    // size bytes from the system's secure random source.
    static SecretBytes random(std::size_t size);

    SecretBytes(const SecretBytes& other);
    SecretBytes(SecretBytes&& other) noexcept;
    SecretBytes& operator=(const SecretBytes& other);
    SecretBytes& operator=(SecretBytes&& other) noexcept;
    ~SecretBytes();

    std::uint8_t* data() noexcept { return bytes_.data(); }
    const std::uint8_t* data() const noexcept { return bytes_.data(); }
    std::size_t size() const noexcept { return bytes_.size(); }
    bool empty() const noexcept { return bytes_.empty(); }
    std::span<const std::uint8_t> span() const noexcept { return bytes_; }
    std::span<std::uint8_t> span() noexcept { return bytes_; }
    std::string_view as_text() const noexcept {
        return {reinterpret_cast<const char*>(bytes_.data()), bytes_.size()};
    }

    std::string debug_string() const { return "SecretBytes([REDACTED])"; }
    friend std::ostream& operator<<(std::ostream& out, const SecretBytes& value) {
        return out << value.debug_string();
    }

  private:
    void wipe() noexcept;

    std::vector<std::uint8_t> bytes_;
};

// Overwrites a plain text with zeros and empties it.
void wipe(std::string& text) noexcept;
void wipe(std::vector<std::uint8_t>& bytes) noexcept;

}  // namespace orvella::encryption
