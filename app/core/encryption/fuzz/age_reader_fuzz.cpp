// Feeds arbitrary bytes to everything that reads an age file from outside: the header reader,
// the payload validation, its text form, and decryption with an X25519 identity and with a
// passphrase. None of them may crash or read past the input.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "app/core/encryption/age/file.hpp"
#include "app/core/encryption/age/header.hpp"
#include "app/core/encryption/age/scrypt.hpp"
#include "app/core/encryption/age/x25519.hpp"
#include "app/core/encryption/encrypted_payload.hpp"

namespace {

using namespace orvella::encryption;

// The seeds in the corpus are encrypted to this test key and to this passphrase.
constexpr std::string_view test_secret_key =
    "AGE-SECRET-KEY-1ANAZ2S08CA4XYAWDGVLMCQ6094NVTW4VGV4V6WZNQA7R06LUR5HQ0G5GX4";
constexpr std::string_view test_passphrase = "fuzz";
// Keeps each passphrase attempt to a few kilobytes of scrypt work.
constexpr std::uint32_t test_maximum_work_factor = 2;

const age::X25519SecretKey& test_identity() {
    static const age::X25519SecretKey key = age::X25519SecretKey::parse(test_secret_key).value();
    return key;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // An exact-size heap copy, so reading past the input is caught.
    const std::vector<std::uint8_t> input(data, data + size);
    const std::span<const std::uint8_t> bytes(input);

    (void)age::parse_header(bytes);
    (void)encrypted_payload::EncryptedPayload::from_bytes(input);
    (void)encrypted_payload::EncryptedPayload::from_string(
        std::string_view(reinterpret_cast<const char*>(input.data()), input.size()));
    (void)age::decrypt_file(bytes, test_identity());
    (void)age::decrypt_file(bytes, [](const age::Stanza& stanza) {
        return age::unwrap_scrypt(stanza, test_passphrase, test_maximum_work_factor);
    });
    return 0;
}
