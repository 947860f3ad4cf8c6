/*
 * Builds a test file in one buffer, giving the same file key to the header writer and the payload
 * sealer so that both parts belong together.
 */
#include "app/core/encryption/tests/age_fixtures.hpp"

#include "app/core/encryption/age/stream.hpp"

namespace orvella::encryption::age::fixtures {

std::vector<std::uint8_t> build_file(const std::vector<Stanza>& stanzas,
                                     const SecretBytes& file_key,
                                     std::span<const std::uint8_t> plaintext) {
    const std::string header = write_header(stanzas, file_key);
    std::vector<std::uint8_t> file(header.begin(), header.end());
    file.resize(header.size() + sealed_payload_size(plaintext.size()));
    // The buffer already has its final size here; resizing it later could invalidate the span
    // being written through.
    seal_payload(file_key, plaintext, std::span(file).subspan(header.size()));
    return file;
}

std::vector<std::uint8_t> bytes_of(std::string_view text) {
    return {text.begin(), text.end()};
}

}  // namespace orvella::encryption::age::fixtures
