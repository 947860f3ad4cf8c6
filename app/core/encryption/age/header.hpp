// The age v1 header: version line, recipient stanzas and the closing MAC line.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "app/core/encryption/error.hpp"
#include "app/core/encryption/secret_bytes.hpp"
#include "lib/result/result.hpp"

namespace orvella::encryption::age {

// "-> type arg…" followed by the Base64 body lines.
struct Stanza {
    std::string type;
    std::vector<std::string> args;
    std::vector<std::uint8_t> body;

    friend bool operator==(const Stanza&, const Stanza&) = default;
};

struct Header {
    std::vector<Stanza> stanzas;
    std::array<std::uint8_t, 32> mac;
    // The MAC covers the header up to and including "---".
    std::size_t mac_input_size;
    // The payload starts right after the header's last line feed.
    std::size_t size;
};

// Reads the header at the start of a file. Every stanza must be well formed, and a "scrypt"
// stanza must be the only one. Nothing is decrypted.
Result<Header, DecryptError> parse_header(std::span<const std::uint8_t> file);

// Writes the whole header, its MAC keyed from the file key.
std::string write_header(const std::vector<Stanza>& stanzas, const SecretBytes& file_key);

// Checks the header MAC of a parsed file against the file key, in constant time.
bool header_mac_matches(std::span<const std::uint8_t> file, const Header& header,
                        const SecretBytes& file_key);

}  // namespace orvella::encryption::age
