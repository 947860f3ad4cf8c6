// Builders for age files with chosen stanzas, for tests that need files our encryption would
// never write.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "app/core/encryption/age/header.hpp"
#include "app/core/encryption/secret_bytes.hpp"

namespace orvella::encryption::age::fixtures {

// The header for these stanzas, with a valid MAC, then the sealed payload.
std::vector<std::uint8_t> build_file(const std::vector<Stanza>& stanzas,
                                     const SecretBytes& file_key,
                                     std::span<const std::uint8_t> plaintext);

std::vector<std::uint8_t> bytes_of(std::string_view text);

}  // namespace orvella::encryption::age::fixtures
