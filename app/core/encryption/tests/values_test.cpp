/*
 * Checks the value types around encryption: the texts of errors, the parsing of digests,
 * challenges and encrypted payloads, and the way secrets print and change hands. The parsing tests
 * feed inputs on both sides of a length limit and compare the exact error text. Tests that need a
 * real encrypted payload get it from `payload_of_size`, which encrypts to a throwaway recipient.
 * Nothing is decrypted here, so these tests cover form and size but not the recovery of a
 * plaintext.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/core/encryption/challenge.hpp"
#include "app/core/encryption/encrypted_payload.hpp"
#include "app/core/encryption/error.hpp"
#include "app/core/encryption/hash.hpp"
#include "app/core/encryption/identity.hpp"
#include "app/core/encryption/identity_decryption_payload.hpp"
#include "app/core/encryption/passphrase.hpp"
#include "app/core/encryption/recipient.hpp"
#include "app/core/encryption/recovery_key.hpp"
#include "app/core/encryption/tests/age_fixtures.hpp"

namespace orvella::encryption {
namespace {

using encrypted_payload::EncryptedPayload;
using hash::HashValue;

using age::fixtures::bytes_of;

// The identity is dropped on return, so the result cannot be opened again; callers look only at
// its bytes, size and text. The dereference expects encryption to succeed.
EncryptedPayload payload_of_size(std::size_t plaintext_size) {
    const auto recipient = passphrase::Identity::generate().to_recipient();
    return *recipient::Recipients({recipient})
                .encrypt(std::vector<std::uint8_t>(plaintext_size, 1));
}

TEST(ErrorText, DisplayAndDebugFollowTheVariant) {
    struct Case {
        Error error;
        std::string display;
        std::string debug;
    };
    // The display text carries the message as it is, while the debug text names the variant and
    // escapes the message: the quotes and line break in the last case come out as backslash
    // sequences. `excessive_work` takes the required factor first and the maximum second; 23 and
    // 22 differ so that a swap would show.
    const std::vector<Case> cases = {
        {Error::no_recipients(), "no recipients provided", "NoRecipients"},
        {Error::encrypt(IoError{"disk full"}), "encryption failed: disk full",
         "Encrypt(IoError(\"disk full\"))"},
        {Error::decrypt(DecryptError::no_matching_keys()), "decryption failed: no matching keys",
         "Decrypt(NoMatchingKeys)"},
        {Error::decrypt(DecryptError::excessive_work(23, 22)),
         "decryption failed: passphrase work factor 23 exceeds the maximum 22",
         "Decrypt(ExcessiveWork { required: 23, maximum: 22 })"},
        {Error::decrypt(DecryptError::invalid_header("header is truncated")),
         "decryption failed: invalid header: header is truncated",
         "Decrypt(InvalidHeader(\"header is truncated\"))"},
        {Error::decrypt_read(IoError{"payload chunk 3 failed to authenticate"}),
         "decryption failed while reading plaintext: payload chunk 3 failed to authenticate",
         "DecryptRead(IoError(\"payload chunk 3 failed to authenticate\"))"},
        {Error::parse("bad \"text\"\n"), "identity parse failed: bad \"text\"\n",
         "Parse(\"bad \\\"text\\\"\\n\")"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.error.to_string(), c.display);
        EXPECT_EQ(c.error.debug_string(), c.debug);
    }
}

TEST(HashValue, HashesAndReadsBackItsHexText) {
    const HashValue empty = HashValue::from_bytes({});
    EXPECT_EQ(empty.to_hex(), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    // Upper-case digits are accepted, but the text written back is lower case, so the comparison
    // below is with the lower-case form.
    const auto upper =
        HashValue::from_hex("E3B0C44298FC1C149AFBF4C8996FB92427AE41E4649B934CA495991B7852B855");
    ASSERT_TRUE(upper);
    EXPECT_EQ(upper->to_string(), empty.to_hex());
    EXPECT_TRUE(upper->constant_time_eq(empty));
    // A different digest must compare unequal, or a comparison that always answers true would
    // pass.
    EXPECT_FALSE(HashValue::from_bytes(bytes_of("a")).constant_time_eq(empty));
}

TEST(HashValue, RefusesTextsThatAreNotOneDigest) {
    const std::string digits(64, 'a');
    // 63 digits are both odd in number and too few, and the odd count is what gets reported.
    EXPECT_EQ(HashValue::from_hex(digits.substr(0, 63)).error().to_string(),
              "identity parse failed: odd number of digits");
    // 62 digits make whole bytes, 31 of them, so this reaches the length check.
    EXPECT_EQ(HashValue::from_hex(digits.substr(0, 62)).error().to_string(),
              "identity parse failed: expected 32 digest bytes, got 31");
    // The length is right at 64, which leaves the bad character as the only fault. Positions count
    // from 0, so the last one is 63.
    EXPECT_EQ(HashValue::from_hex(digits.substr(0, 63) + "x").error().to_string(),
              "identity parse failed: invalid hexadecimal character at position 63");
}

TEST(Challenge, TakesExactly32Bytes) {
    const std::vector<std::uint8_t> bytes(32, 0xab);
    std::string expected;
    for (int i = 0; i < 32; ++i) {
        expected += "ab";
    }
    EXPECT_EQ(challenge::Challenge::from_bytes(bytes)->to_hex(), expected);
    // The wording differs from the digest error above, which says "digest bytes"; the two messages
    // are separate.
    EXPECT_EQ(challenge::Challenge::from_bytes(std::span(bytes).first(31)).error().to_string(),
              "identity parse failed: expected 32 bytes, got 31");
}

TEST(EncryptedPayload, RefusesShortAndForeignBytes) {
    // These bytes would be foreign at any length, but the length is what gets reported. 199 is one
    // below the minimum.
    EXPECT_EQ(EncryptedPayload::from_bytes(std::vector<std::uint8_t>(199, 0)).error().to_string(),
              "identity parse failed: encrypted payload too short: 199 bytes (minimum 200)");
    // Long enough to pass the length check, so the refusal comes from the content; only the error
    // variant is compared.
    const auto foreign = EncryptedPayload::from_bytes(std::vector<std::uint8_t>(200, 'a'));
    ASSERT_FALSE(foreign);
    EXPECT_TRUE(orvella::holds_alternative<Error::Parse>(foreign.error().value));
    // The smallest file we write, an empty plaintext to one recipient, is exactly 200 bytes.
    const EncryptedPayload smallest = payload_of_size(0);
    EXPECT_EQ(smallest.size(), 200U);
    // Shows that the minimum is inclusive: a real payload of exactly 200 bytes is read back.
    EXPECT_TRUE(EncryptedPayload::from_bytes(smallest.bytes()));
}

TEST(EncryptedPayload, TextFormIsUnpaddedUrlSafeBase64) {
    // Sizes that leave one, two and no bytes over a group of three.
    for (const std::size_t size : {1UL, 2UL, 3UL, 300UL}) {
        // An empty plaintext gives 200 bytes, so sizes 1, 2 and 3 give 201, 202 and 203, with 0, 1
        // and 2 bytes over. Their texts are 268, 270 and 271 characters long.
        const EncryptedPayload payload = payload_of_size(size);
        const std::string text = payload.to_string();
        EXPECT_EQ(text.find_first_of("+/="), std::string::npos);
        const auto parsed = EncryptedPayload::from_string(text);
        ASSERT_TRUE(parsed) << parsed.error().to_string();
        EXPECT_EQ(*parsed, payload);
        // Padding fills the text up to a multiple of 4: 270 characters would take two signs and
        // 271 one. At 268 there is nothing to add, so that size is skipped.
        if (text.size() % 4 != 0) {
            EXPECT_FALSE(
                EncryptedPayload::from_string(text + std::string(4 - text.size() % 4, '=')));
        }
    }
}

TEST(EncryptedPayload, DebugShowsOnlyTheLength) {
    // `auto` makes a copy here, so the bytes outlive the temporary payload they come from.
    const auto bytes = payload_of_size(0).bytes();
    std::vector<std::uint8_t> padded = bytes;
    // Bytes appended after a real payload do not stop `from_bytes` from accepting it, which gives
    // a round length to print.
    padded.resize(512, 0x41);
    const auto payload = EncryptedPayload::from_bytes(padded);
    ASSERT_TRUE(payload);
    EXPECT_EQ(payload->debug_string(), "EncryptedPayload { len: 512 }");
}

TEST(Secrets, PrintRedacted) {
    const auto identity = passphrase::Identity::generate();
    const auto recovery_key = recovery_key::RecoveryKey::generate();
    const auto passphrase = passphrase::Passphrase::from_text("correct horse");
    // Wrappers are listed next to the secrets they hold, because each has its own debug text. The
    // last entry contains a payload and a passphrase and prints neither, not even the payload's
    // length.
    const std::vector<std::pair<std::string, std::string>> printed = {
        {identity.debug_string(), "Identity([REDACTED])"},
        {recovery_key.debug_string(), "RecoveryKey([REDACTED])"},
        {recovery_key::RecoveryKeyPayload(recovery_key).debug_string(),
         "RecoveryKeyPayload([REDACTED])"},
        {passphrase.debug_string(), "Passphrase([REDACTED])"},
        {passphrase::PassphrasePayload(passphrase).debug_string(), "PassphrasePayload([REDACTED])"},
        {identity_decryption_payload::IdentityDecryptionPayload{
             payload_of_size(0), passphrase::PassphrasePayload(passphrase)}
             .debug_string(),
         "IdentityDecryptionPayload([REDACTED])"},
    };
    for (const auto& [text, expected] : printed) {
        EXPECT_EQ(text, expected);
    }
}

TEST(Passphrase, TakesItsTextOverAndWipesTheSource) {
    // The text is longer than the usual small-string buffer, so it lives on the heap, where a move
    // could hand over the pointer.
    passphrase::PassphrasePayload payload(std::string("a passphrase long enough for the heap"));
    const passphrase::Passphrase taken(std::move(payload));
    EXPECT_EQ(taken.expose_secret(), "a passphrase long enough for the heap");
    EXPECT_TRUE(payload.text().empty());  // NOLINT(bugprone-use-after-move): wiped in place
    // `taken` is const, so this is a true copy, and the payload made from it must carry the full
    // text.
    const passphrase::Passphrase copy = taken;
    EXPECT_EQ(passphrase::PassphrasePayload(copy).text(), "a passphrase long enough for the heap");
    EXPECT_TRUE(passphrase::Passphrase::empty().is_empty());
}

}  // namespace
}  // namespace orvella::encryption
