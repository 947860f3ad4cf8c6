/*
 * Exercises encryption to recipients and identities kept under a passphrase, down to the error
 * each refusal gives. Payloads from Recipients::encrypt go back through decrypt, whole or with a
 * byte changed; protected identities go through serialize, deserialize and validate_passphrase.
 * Where those calls can't produce a needed file, the tests build it from the age layer below. The
 * fixture lowers the scrypt cost for its own tests, while the work factor tests do without it
 * because they look at the real default and limit.
 */
#include "app/core/encryption/identity.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "app/core/encryption/age/file.hpp"
#include "app/core/encryption/age/file_key.hpp"
#include "app/core/encryption/age/header.hpp"
#include "app/core/encryption/age/scrypt.hpp"
#include "app/core/encryption/recipient.hpp"
#include "app/core/encryption/recovery_key.hpp"
#include "app/core/encryption/testing/scrypt_work_factor.hpp"
#include "app/core/encryption/tests/age_fixtures.hpp"

namespace orvella::encryption {
namespace {

using age::fixtures::bytes_of;
using encrypted_payload::EncryptedPayload;
using passphrase::Identity;
using passphrase::Passphrase;
using passphrase::PassphraseValidation;
using recipient::Recipient;
using recipient::Recipients;
using recovery_key::RecoveryKey;
using recovery_key::RecoveryKeyPayload;

// Records a failure and falls back to Io when the error is not a Decrypt one. No test here expects
// Io, so the caller's comparison then fails as well, and no null pointer is read.
DecryptError::Kind decrypt_kind(const Error& error) {
    const auto* decrypt = orvella::get_if<Error::Decrypt>(&error.value);
    EXPECT_NE(decrypt, nullptr) << error.debug_string();
    return decrypt == nullptr ? DecryptError::Kind::Io : decrypt->error.kind;
}

// gtest builds a new fixture for each test, so the factor is set before the body runs. 4 means N =
// 2^4 = 16 instead of the default 2^18.
class ProtectedIdentity : public ::testing::Test {
  protected:
    // Cheap enough for many derivations per test.
    testing::ScopedScryptWorkFactor cheap_work_{4};
};

TEST(Recipients, EncryptToNobodyIsRefused) {
    const auto refused = Recipients().encrypt(bytes_of("hello"));
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error().to_string(), "no recipients provided");
}

// One file key is wrapped for both recipients, and either identity alone is enough to open it.
// NoMatchingKeys tells the stranger that no stanza was for its key.
TEST(Recipients, EveryListedIdentityDecryptsAndNoOtherDoes) {
    const Identity first = Identity::generate();
    const RecoveryKey second = RecoveryKey::generate();
    const auto payload =
        Recipients({first.to_recipient(), second.to_recipient()}).encrypt(bytes_of("hello"));
    ASSERT_TRUE(payload);
    EXPECT_EQ(first.decrypt(*payload).value(), bytes_of("hello"));
    EXPECT_EQ(second.decrypt(*payload).value(), bytes_of("hello"));
    const auto stranger = Identity::generate().decrypt(*payload);
    ASSERT_FALSE(stranger);
    EXPECT_EQ(decrypt_kind(stranger.error()), DecryptError::Kind::NoMatchingKeys);
}

TEST(Recipients, ALowOrderRecipientIsAnEncryptionFailure) {
    // Building the recipient reports nothing; the refusal comes from encrypt, as an error the
    // caller can show.
    const auto refused = Recipients({Recipient::from_public_key({})}).encrypt(bytes_of("x"));
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error().to_string(),
              "encryption failed: recipient public key is a low-order point");
}

TEST(Recipients, TamperingIsDetectedWhereItHappens) {
    const Identity identity = Identity::generate();
    const auto payload = Recipients({identity.to_recipient()}).encrypt(bytes_of("hello"));
    ASSERT_TRUE(payload);
    const auto header = age::parse_header(payload->bytes());
    ASSERT_TRUE(header);

    // Another Base64 digit in the middle of the MAC keeps the header well formed.
    auto mac_changed = payload->bytes();
    // The header ends in 43 MAC digits and a line feed, so size - 10 is the 35th digit. The last
    // digit would not do: it carries two spare bits that must be zero, and a change there could be
    // refused as a malformed MAC before any comparison.
    auto& digit = mac_changed[header->size - 10];
    // Picks a digit that differs from the present one, whatever that is.
    digit = digit == 'A' ? 'B' : 'A';
    const auto bad_mac = identity.decrypt(EncryptedPayload::from_bytes(mac_changed).value());
    ASSERT_FALSE(bad_mac);
    EXPECT_EQ(decrypt_kind(bad_mac.error()), DecryptError::Kind::InvalidMac);

    auto payload_flipped = payload->bytes();
    // The last byte belongs to the tag of the final chunk. The header still verifies, so the error
    // is DecryptRead and not Decrypt.
    payload_flipped.back() ^= 0x01;
    const auto bad_payload =
        identity.decrypt(EncryptedPayload::from_bytes(payload_flipped).value());
    ASSERT_FALSE(bad_payload);
    EXPECT_TRUE(orvella::holds_alternative<Error::DecryptRead>(bad_payload.error().value));
}

TEST(Recipient, TextFormRoundTripsAndIsNotTrimmed) {
    const Recipient recipient = Identity::generate().to_recipient();
    const std::string text = recipient.to_string();
    EXPECT_TRUE(text.starts_with("age1"));
    // 4 characters of age1, 52 for 256 bits at 5 bits each and 6 of checksum make 62.
    EXPECT_EQ(text.size(), 62U);
    EXPECT_EQ(Recipient::parse(text).value(), recipient);
    EXPECT_EQ(recipient::RecipientPayload(recipient).into_recipient().value(), recipient);
    // Recipient::parse takes the text exactly as given, unlike RecoveryKeyPayload, so a caller has
    // to trim line ends before calling it.
    for (const std::string& refused : {text + " ", " " + text, text + "\n"}) {
        const auto parsed = Recipient::parse(refused);
        ASSERT_FALSE(parsed) << refused;
        EXPECT_TRUE(orvella::holds_alternative<Error::Parse>(parsed.error().value));
    }
}

TEST(Recipient, RefusesOtherCasesChecksumsAndKinds) {
    const std::string text = Identity::generate().to_recipient().to_string();
    std::string upper = text;
    for (char& c : upper) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    // With only the first letter raised, this reaches the mixed case error. The wholly upper-case
    // text is refused as well, although Bech32 itself allows it.
    const std::string mixed = "A" + text.substr(1);
    std::string bad_checksum = text;
    // Swaps the last character for another one of the Bech32 alphabet, so the checksum is all that
    // is wrong.
    bad_checksum.back() = bad_checksum.back() == 'q' ? 'p' : 'q';
    // Well-formed text of the wrong kind: a secret key where a recipient belongs.
    const std::string secret = Identity::generate().expose_secret();
    for (const std::string& refused : {upper, bad_checksum, secret}) {
        EXPECT_FALSE(Recipient::parse(refused)) << refused;
    }
    EXPECT_EQ(Recipient::parse(mixed).error().to_string(),
              "identity parse failed: malformed recipient: mixed case");
}

TEST(RecoveryKey, TextIsUpperCaseAndReadBackAroundWhiteSpace) {
    const RecoveryKey key = RecoveryKey::generate();
    const std::string text = RecoveryKeyPayload(key).text();
    EXPECT_TRUE(text.starts_with("AGE-SECRET-KEY-1"));
    // 16 characters of prefix, 52 of key and 6 of checksum make 74.
    EXPECT_EQ(text.size(), 74U);
    const auto read = RecoveryKeyPayload("  " + text + " \n").into_recovery_key();
    ASSERT_TRUE(read) << read.error().to_string();
    EXPECT_EQ(read->to_recipient(), key.to_recipient());

    std::string lower = text;
    for (char& c : lower) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    // Case works the other way round from recipients: here lower case is refused. The 73-character
    // text has lost the end of its checksum, and the recipient text is of the wrong kind.
    EXPECT_FALSE(RecoveryKeyPayload(lower).into_recovery_key());
    EXPECT_FALSE(RecoveryKeyPayload(text.substr(0, 73)).into_recovery_key());
    EXPECT_FALSE(RecoveryKeyPayload(key.to_recipient().to_string()).into_recovery_key());
}

TEST_F(ProtectedIdentity, OpensWithItsPassphraseOnly) {
    const Identity identity = Identity::generate();
    const auto passphrase = Passphrase::from_text("correct horse battery staple");
    const auto protected_identity = identity.serialize(passphrase);
    ASSERT_TRUE(protected_identity);

    // serialize leaves its derived key behind for one open with the same passphrase, so this open
    // can use it and the validation after it derives again. The order covers both ways.
    const auto opened = Identity::deserialize(*protected_identity, passphrase);
    ASSERT_TRUE(opened) << opened.error().to_string();
    EXPECT_EQ(opened->to_recipient(), identity.to_recipient());
    EXPECT_EQ(Identity::validate_passphrase(*protected_identity, passphrase),
              PassphraseValidation::Valid);

    const auto wrong = Passphrase::from_text("correct horse battery stapler");
    const auto refused = Identity::deserialize(*protected_identity, wrong);
    ASSERT_FALSE(refused);
    // A wrong passphrase derives a key that fails to unwrap the file key. validate_passphrase
    // reports this case, and not other failures, as InvalidPassphrase.
    EXPECT_EQ(decrypt_kind(refused.error()), DecryptError::Kind::DecryptionFailed);
    EXPECT_EQ(Identity::validate_passphrase(*protected_identity, wrong),
              PassphraseValidation::InvalidPassphrase);
    EXPECT_EQ(Identity::validate_passphrase(*protected_identity, Passphrase::empty()),
              PassphraseValidation::InvalidPassphrase);
}

TEST_F(ProtectedIdentity, TheEmptyPassphraseIsAccepted) {
    const Identity identity = Identity::generate();
    const auto protected_identity = identity.serialize(Passphrase::empty());
    ASSERT_TRUE(protected_identity);
    EXPECT_EQ(Identity::deserialize(*protected_identity, Passphrase::empty())->to_recipient(),
              identity.to_recipient());
}

TEST_F(ProtectedIdentity, AnythingButAPassphraseStanzaFailsValidation) {
    const auto passphrase = Passphrase::from_text("pw");
    const auto to_recipient =
        Recipients({Identity::generate().to_recipient()}).encrypt(bytes_of("AGE-SECRET-KEY-1"));
    ASSERT_TRUE(to_recipient);
    // The file has a recipient stanza only, so no passphrase could open it. Validation answers
    // Failed, which lets a caller tell a file that asking again won't open from a mistyped
    // passphrase.
    EXPECT_EQ(decrypt_kind(Identity::deserialize(*to_recipient, passphrase).error()),
              DecryptError::Kind::NoMatchingKeys);
    EXPECT_EQ(Identity::validate_passphrase(*to_recipient, passphrase),
              PassphraseValidation::Failed);
}

TEST_F(ProtectedIdentity, ThePlaintextMustBeOneTrimmedSecretKeyText) {
    const auto passphrase = Passphrase::from_text("pw");
    const Identity identity = Identity::generate();
    // Encrypts any text under the passphrase, which serialize can't do because it writes its own
    // key. encrypt_file hands the file key to wrap, and the list has one element because a scrypt
    // stanza must be the only stanza.
    const auto protect = [&](const std::string& text) {
        const auto wrap =
            [&](const SecretBytes& file_key) -> Result<std::vector<age::Stanza>, IoError> {
            return age::wrap_scrypt(passphrase.expose_secret(), file_key, 4)
                .transform([](age::Stanza stanza) { return std::vector{std::move(stanza)}; });
        };
        return *age::encrypt_file(wrap, bytes_of(text));
    };
    // White space around the key is dropped, so a key text that ends in a line feed still opens.
    const auto spaced =
        Identity::deserialize(protect("\n " + identity.expose_secret() + "\n"), passphrase);
    ASSERT_TRUE(spaced) << spaced.error().to_string();
    EXPECT_EQ(spaced->to_recipient(), identity.to_recipient());

    // The bytes are checked as UTF-8 before the key is parsed, so the error names byte 0 and not a
    // malformed key.
    EXPECT_EQ(Identity::deserialize(protect("\xff" + identity.expose_secret()), passphrase)
                  .error()
                  .to_string(),
              "identity parse failed: invalid utf-8 at byte 0");
    // A comment line above the key is refused, because the whole trimmed text has to be the key.
    const auto commented = Identity::deserialize(
        protect("# created by hand\n" + identity.expose_secret()), passphrase);
    ASSERT_FALSE(commented);
    EXPECT_TRUE(orvella::holds_alternative<Error::Parse>(commented.error().value));
    // The passphrase is right here but the text inside is no key, so the answer is Failed and not
    // InvalidPassphrase.
    EXPECT_EQ(Identity::validate_passphrase(protect("not a key"), passphrase),
              PassphraseValidation::Failed);
}

TEST(ProtectedIdentityWorkFactor, AnExcessiveWorkFactorIsRefusedWithoutDerivingAKey) {
    const SecretBytes file_key = age::generate_file_key();
    // Put together by hand, since a real stanza at this factor would need N = 2^23 blocks of 1
    // KiB, 8 GiB in all. The salt has the usual 22 digits and the body 32 bytes, so the work
    // factor is what gets refused.
    const age::Stanza stanza{
        "scrypt", {"AAAAAAAAAAAAAAAAAAAAAA", "23"}, std::vector<std::uint8_t>(32, 0)};
    const auto payload = EncryptedPayload::from_bytes(
        age::fixtures::build_file({stanza}, file_key, std::vector<std::uint8_t>(60, 1)));
    ASSERT_TRUE(payload) << payload.error().to_string();
    const auto started = std::chrono::steady_clock::now();
    const auto refused = Identity::deserialize(*payload, Passphrase::from_text("pw"));
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error(), Error::decrypt(DecryptError::excessive_work(23, 22)));
    EXPECT_EQ(Identity::validate_passphrase(*payload, Passphrase::from_text("pw")),
              PassphraseValidation::Failed);
    // The bound covers both calls together, so neither can have run the derivation.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(1));
}

TEST(ProtectedIdentityWorkFactor, ProductionProtectionUsesTheDefaultFactor) {
    const Identity identity = Identity::generate();
    const auto passphrase = Passphrase::from_text("pw");
    const auto protected_identity = identity.serialize(passphrase);
    ASSERT_TRUE(protected_identity);
    const auto header = age::parse_header(protected_identity->bytes());
    ASSERT_TRUE(header);
    ASSERT_EQ(header->stanzas.size(), 1U);
    EXPECT_EQ(header->stanzas[0].type, "scrypt");
    // args[0] is the salt and args[1] the factor in decimal. N = 2^18 blocks of 1 KiB take 256 MiB
    // for each derivation, so a change of the default shows up here.
    EXPECT_EQ(header->stanzas[0].args[1], "18");
    EXPECT_EQ(Identity::deserialize(*protected_identity, passphrase)->to_recipient(),
              identity.to_recipient());
}

}  // namespace
}  // namespace orvella::encryption
