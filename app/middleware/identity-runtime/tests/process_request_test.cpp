/*
 * Checks process_request by calling it directly on the test's thread, with real encryption at a
 * lowered scrypt cost. The fixture's helpers build a request, run it and unwrap the response kind
 * that belongs to it, so the tests read as generate, validate and rewrap steps. Identities made by
 * one step are fed into the next, which shows that the results work together and not just that
 * each call succeeds.
 */
#include "app/middleware/identity-runtime/process_request.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "app/core/effects/identity/testing/key_payload.hpp"
#include "app/core/encryption/recovery_key.hpp"
#include "app/core/encryption/testing/scrypt_work_factor.hpp"
#include "lib/variant/variant.hpp"

namespace orvella::identity_runtime {
namespace {

using effects::identity::GenerateIdentityResponse;
using effects::identity::IdentityRequest;
using effects::identity::IdentityResponse;
using effects::identity::RewrapIdentityResponse;
using effects::identity::ValidateIdentityResponse;
using effects::identity::testing::encrypted_to_a_key;
using encryption::encrypted_payload::EncryptedPayload;
using encryption::passphrase::PassphrasePayload;
using encryption::recipient::Recipients;

class IdentityProcessing : public ::testing::Test {
  protected:
    // Unwraps two variants, first the response kind and then its Generated alternative, so it
    // suits only requests that are expected to succeed.
    static GenerateIdentityResponse::Generated generate(const std::string& passphrase,
                                                        bool with_recovery_key) {
        auto reply = orvella::get<GenerateIdentityResponse>(
            process_request({IdentityRequest::GenerateIdentity{PassphrasePayload(passphrase),
                                                               with_recovery_key}})
                .value);
        return orvella::get<GenerateIdentityResponse::Generated>(std::move(reply.value));
    }

    // Returns the whole response rather than one alternative, so that tests can compare refusals
    // as well as success.
    static ValidateIdentityResponse validate(const EncryptedPayload& identity,
                                             const std::string& passphrase) {
        return orvella::get<ValidateIdentityResponse>(
            process_request(
                {IdentityRequest::ValidateIdentity{identity, PassphrasePayload(passphrase)}})
                .value);
    }

    static RewrapIdentityResponse rewrap(const EncryptedPayload& identity,
                                         const std::string& old_passphrase,
                                         const std::string& new_passphrase) {
        return orvella::get<RewrapIdentityResponse>(
            process_request(
                {IdentityRequest::RewrapIdentity{identity, PassphrasePayload(old_passphrase),
                                                 PassphrasePayload(new_passphrase)}})
                .value);
    }

    // GoogleTest builds a new fixture for each test, so the lowered cost is set before the test
    // body runs and lasts until the body has ended.
    encryption::testing::ScopedScryptWorkFactor cheap_work_{4};
};

const ValidateIdentityResponse valid{ValidateIdentityResponse::Valid{}};
const ValidateIdentityResponse wrong_passphrase{ValidateIdentityResponse::WrongPassphrase{}};

TEST_F(IdentityProcessing, AGeneratedIdentityOpensWithItsPassphraseOnly) {
    // The empty passphrase is a real case: an identity generated with \"\" validates with \"\" and
    // rejects \"!\".
    for (const std::string passphrase : {"correct horse", ""}) {
        const auto generated = generate(passphrase, false);
        EXPECT_FALSE(generated.recovery.has_value());
        EXPECT_EQ(validate(generated.identity, passphrase), valid);
        EXPECT_EQ(validate(generated.identity, passphrase + "!"), wrong_passphrase);
    }
}

TEST_F(IdentityProcessing, ARecoveryKeyHasItsOwnRecipientAndOpensWhatIsEncryptedToIt) {
    const auto generated = generate("secret", true);
    // ASSERT rather than EXPECT, because the lines below dereference the optional.
    ASSERT_TRUE(generated.recovery.has_value());
    EXPECT_NE(generated.recovery->recovery_recipient, generated.recipient);

    // Both halves go through their payload forms and back: the recipient encrypts and the key
    // decrypts, so the test fails if either payload is damaged or the two do not match.
    const auto recipient = generated.recovery->recovery_recipient.into_recipient().value();
    const std::vector<std::uint8_t> plaintext{'h', 'i'};
    const auto payload = Recipients({recipient}).encrypt(plaintext).value();
    const auto key = generated.recovery->recovery_key.into_recovery_key().value();
    EXPECT_EQ(key.decrypt(payload).value(), plaintext);
}

// The payload is encrypted to a key, so no passphrase could open it. The answer must be Failed,
// since WrongPassphrase would suggest trying another one.
TEST_F(IdentityProcessing, AFileThatIsNotPassphraseProtectedFailsValidation) {
    EXPECT_EQ(
        validate(encrypted_to_a_key(), "secret"),
        ValidateIdentityResponse{ValidateIdentityResponse::Failed{"identity validation failed"}});
}

TEST_F(IdentityProcessing, RewrapRefusesBeforeReprotecting) {
    // One generated identity serves several rows, because a refused rewrap returns no new payload
    // and the helper passes the request a copy.
    const auto identity = generate("old", false).identity;
    const auto failed = [](const char* message) {
        return RewrapIdentityResponse{RewrapIdentityResponse::Failed{message}};
    };
    struct Case {
        std::string name;
        EncryptedPayload identity;
        std::string old_passphrase;
        std::string new_passphrase;
        RewrapIdentityResponse expected;
    };
    // The rows pin the order of the checks. With old passphrase \"wrong\" and new passphrase \"\",
    // the empty new one decides the answer; with \"wrong\" and \"new\", the check gets as far as
    // WrongPassphrase.
    const std::vector<Case> cases{
        {"empty new passphrase, right old one", identity, "old", "",
         failed("new passphrase must not be empty")},
        {"empty new passphrase, wrong old one", identity, "wrong", "",
         failed("new passphrase must not be empty")},
        {"wrong old passphrase", identity, "wrong", "new",
         RewrapIdentityResponse{RewrapIdentityResponse::WrongPassphrase{}}},
        {"not passphrase protected", encrypted_to_a_key(), "old", "new",
         failed("identity rewrap validation failed")},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(rewrap(c.identity, c.old_passphrase, c.new_passphrase), c.expected) << c.name;
    }
}

TEST_F(IdentityProcessing, RewrapKeepsTheIdentityUnderTheNewPassphraseOnly) {
    const auto generated = generate("old", false);
    const auto reply = rewrap(generated.identity, "old", "new");
    // The pointer refers into reply, so reply must outlive its uses below.
    const auto* rewrapped = orvella::get_if<RewrapIdentityResponse::Rewrapped>(&reply.value);
    ASSERT_NE(rewrapped, nullptr);
    // An equal recipient shows that the key pair was kept, not replaced by a fresh one.
    EXPECT_EQ(rewrapped->recipient, generated.recipient);
    EXPECT_EQ(validate(rewrapped->identity, "new"), valid);
    // This concerns the new payload only; the payload from before the rewrap is a separate value
    // and is not changed by it.
    EXPECT_EQ(validate(rewrapped->identity, "old"), wrong_passphrase);
}

}  // namespace
}  // namespace orvella::identity_runtime
