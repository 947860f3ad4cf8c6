// The key of a passphrase stanza written or opened serves the next open of that stanza with the
// same passphrase once, so a protected identity checked and then opened at launch derives once;
// every other open derives, and the kept key still goes through the stanza's and header's checks.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <optional>

#include "app/core/encryption/age/header.hpp"
#include "app/core/encryption/age/scrypt.hpp"
#include "app/core/encryption/identity.hpp"
#include "app/core/encryption/testing/scrypt_work_factor.hpp"

namespace orvella::encryption {
namespace {

using encrypted_payload::EncryptedPayload;
using passphrase::Identity;
using passphrase::Passphrase;
using passphrase::PassphraseValidation;

class RememberedKey : public ::testing::Test {
  protected:
    // The keys derived while `step` runs.
    static std::uint64_t derivations_of(const std::function<void()>& step) {
        const auto before = age::detail::scrypt_derivations().load();
        step();
        return age::detail::scrypt_derivations().load() - before;
    }

    testing::ScopedScryptWorkFactor cheap_work_{4};
    const Passphrase passphrase_ = Passphrase::from_text("correct horse battery staple");
    const Identity identity_ = Identity::generate();
};

TEST_F(RememberedKey, TheNextOpenOfAStanzaWithItsPassphraseReusesTheKeyOnce) {
    std::optional<EncryptedPayload> protected_identity;
    EXPECT_EQ(derivations_of([&] { protected_identity = *identity_.serialize(passphrase_); }), 1U);
    const auto open = [&] {
        EXPECT_EQ(Identity::deserialize(*protected_identity, passphrase_)->to_recipient(),
                  identity_.to_recipient());
    };
    // Written, then checked and opened as a launch does: the open after the check reuses its key.
    EXPECT_EQ(derivations_of(open), 0U);
    EXPECT_EQ(derivations_of(open), 1U);
    EXPECT_EQ(derivations_of([&] {
                  EXPECT_EQ(Identity::validate_passphrase(*protected_identity, passphrase_),
                            PassphraseValidation::Valid);
              }),
              0U);
    EXPECT_EQ(derivations_of(open), 1U);
}

TEST_F(RememberedKey, AKeptKeyServesNoOtherPassphraseOrStanza) {
    const auto first = *identity_.serialize(passphrase_);
    const auto other_passphrase = Passphrase::from_text("correct horse battery stapler");
    EXPECT_EQ(derivations_of([&] {
                  EXPECT_EQ(Identity::validate_passphrase(first, other_passphrase),
                            PassphraseValidation::InvalidPassphrase);
              }),
              1U);
    // The refused passphrase's key is not kept; the written one still is.
    EXPECT_EQ(derivations_of([&] { EXPECT_TRUE(Identity::deserialize(first, passphrase_)); }), 0U);

    // Another stanza under the same passphrase has a salt of its own.
    const auto second = *Identity::generate().serialize(passphrase_);
    EXPECT_EQ(derivations_of([&] { EXPECT_TRUE(Identity::deserialize(first, passphrase_)); }), 1U);
    EXPECT_EQ(derivations_of([&] { EXPECT_TRUE(Identity::deserialize(second, passphrase_)); }), 1U);
}

TEST_F(RememberedKey, AKeptKeyStillMeetsTheHeadersMac) {
    const auto protected_identity = *identity_.serialize(passphrase_);
    const auto header = age::parse_header(protected_identity.bytes());
    ASSERT_TRUE(header);
    // Another Base64 digit in the middle of the MAC keeps the header well formed.
    auto tampered = protected_identity.bytes();
    auto& digit = tampered[header->size - 10];
    digit = digit == 'A' ? 'B' : 'A';
    EXPECT_EQ(derivations_of([&] {
                  const auto refused = Identity::deserialize(
                      EncryptedPayload::from_bytes(tampered).value(), passphrase_);
                  ASSERT_FALSE(refused);
                  EXPECT_EQ(refused.error(), Error::decrypt(DecryptError::invalid_mac()));
              }),
              0U);
}

}  // namespace
}  // namespace orvella::encryption
