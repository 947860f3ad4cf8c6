/*
 * Checks preparing, hydrating and rekeying an asset by calling process_request directly on the
 * test's own thread. A fixture builds requests around one identity, one content and one trace;
 * each test changes the part it is about, such as the passphrase, the recipients or the bytes, and
 * compares the answer. Expected errors are compared as whole values where the text is known, so
 * both the kind and the message count. One test skips process_request and opens the identity
 * through SessionIdentity itself.
 */
#include "app/middleware/asset-runtime/process_request.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/core/effects/asset/testing/requests.hpp"
#include "app/core/encryption/recovery_key.hpp"
#include "app/core/encryption/testing/scrypt_work_factor.hpp"

namespace orvella::asset_runtime {
namespace {

using api::id::to_string;
using documents::assets::AssetContentExtension;
using documents::assets::AssetContentHash;
using effects::asset::AssetResponse;
using effects::asset::AssetRuntimeError;
using effects::asset::HydrateAssetRequest;
using effects::asset::HydrateAssetResponse;
using effects::asset::PrepareAssetRequest;
using effects::asset::PrepareAssetResponse;
using effects::asset::RekeyAssetRequest;
using effects::asset::RekeyAssetResponse;
using encryption::encrypted_payload::EncryptedPayload;
using encryption::hash::HashValue;
using encryption::identity_decryption_payload::IdentityDecryptionPayload;
using encryption::passphrase::Identity;
using encryption::passphrase::Passphrase;
using encryption::passphrase::PassphrasePayload;
using encryption::recipient::Recipient;
using encryption::recipient::Recipients;
using encryption::recovery_key::RecoveryKey;
using encryption::recovery_key::RecoveryKeyPayload;

using Bytes = std::vector<std::uint8_t>;

AssetRuntimeError verify(std::string message) {
    return {AssetRuntimeError::Verify{std::move(message)}};
}

AssetRuntimeError decrypt(std::string message) {
    return {AssetRuntimeError::Decrypt{std::move(message)}};
}

// Each test gets a fresh fixture, so no opened identity carries over from one test to the next,
// while the requests within a test share identities_.
class AssetProcessing : public ::testing::Test {
  protected:
    // Response names the kind of answer the test expects to find in the variant. A wrong trace is
    // reported without stopping, so the caller still gets the answer to examine.
    template <class Response, class Request>
    Response process(Request request) {
        auto response =
            orvella::get<Response>(process_request(identities_, {std::move(request)}).value);
        EXPECT_EQ(response.trace, trace_) << "every answer returns its request's trace";
        return response;
    }

    // Opening consumes the passphrase, so each request needs a payload of its own.
    IdentityDecryptionPayload opener(const std::string& passphrase) const {
        return {protected_identity_, PassphrasePayload(passphrase)};
    }

    PrepareAssetRequest prepare_request(const std::string& passphrase,
                                        std::vector<Recipient> recipients) const {
        return {opener(passphrase), std::move(recipients), 3, content_, extension_, trace_,
                identifiers_};
    }

    // A download of `encrypted`, expected to hold this fixture's content.
    HydrateAssetRequest hydrate_request(EncryptedPayload encrypted,
                                        std::optional<RecoveryKeyPayload> recovery_key) const {
        // The reference carries the digest of content_ whatever was encrypted, so a payload
        // holding other bytes must fail verification.
        return {opener("secret"),
                std::move(encrypted),
                std::move(recovery_key),
                {identifiers_.document_id, AssetContentHash(HashValue::from_bytes(content_)),
                 extension_},
                identifiers_,
                3,
                trace_};
    }

    RekeyAssetRequest rekey_request(std::vector<Recipient> recipients, Bytes content) const {
        // The expected hash is that of content_ even when other content is passed, which is how a
        // test provokes a mismatch. Generation 4 follows the 3 used for preparing.
        return {std::move(recipients),
                4,
                std::move(content),
                HashValue::from_bytes(content_),
                extension_,
                trace_,
                identifiers_};
    }

    // Encrypts without process_request, so a test can choose a recipient or plaintext that
    // preparing would not have produced.
    EncryptedPayload encrypted_to(const Recipient& recipient, const Bytes& content) const {
        return Recipients({recipient}).encrypt(content).value();
    }

    SessionIdentity identities_;
    // Members initialise in declaration order, so this has to stand before protected_identity_,
    // whose initialiser runs the passphrase derivation. identity_ must precede it for the same
    // reason.
    encryption::testing::ScopedScryptWorkFactor cheap_work_{4};
    const Identity identity_ = Identity::generate();
    const EncryptedPayload protected_identity_ =
        identity_.serialize(Passphrase::from_text(std::string("secret"))).value();
    // One value for the whole suite: the requests of a test therefore belong to one session, and
    // process can compare each answer with it.
    inline static const effects::document::DocumentTrace trace_ =
        effects::asset::testing::some_trace();
    const effects::asset::WorkspaceAssetBinding identifiers_ =
        effects::asset::testing::some_identifiers();
    const Bytes content_{0x89, 'P', 'N', 'G'};
    const std::optional<AssetContentExtension> extension_ =
        AssetContentExtension::from("png").value();
};

TEST_F(AssetProcessing, PrepareNeedsAPassphraseThatOpensTheIdentity) {
    const auto response =
        process<PrepareAssetResponse>(prepare_request("wrong", {identity_.to_recipient()}));
    ASSERT_FALSE(response.result);
    // Only the start is matched, leaving the rest of the message free to change.
    EXPECT_THAT(response.result.error().to_string(),
                ::testing::StartsWith("decrypt: decryption failed"));
}

TEST_F(AssetProcessing, PrepareToNobodyIsAnEncryptionFailure) {
    // The passphrase is right, so the identity opens and the empty recipient list is the only
    // cause of failure.
    const auto response = process<PrepareAssetResponse>(prepare_request("secret", {}));
    EXPECT_EQ(response.result.error(),
              AssetRuntimeError{AssetRuntimeError::Encrypt{"no recipients provided"}});
}

TEST_F(AssetProcessing, PreparedMaterialHydratesBack) {
    // A second recipient unrelated to the device shows that one ciphertext opens for both: for
    // this key directly, for the identity through hydrating below.
    const auto other = RecoveryKey::generate();
    const auto prepared = process<PrepareAssetResponse>(
        prepare_request("secret", {other.to_recipient(), identity_.to_recipient()}));
    ASSERT_TRUE(prepared.result);
    const auto& material = *prepared.result;
    EXPECT_EQ(material.content, content_);
    EXPECT_EQ(material.content_hash, HashValue::from_bytes(content_));
    EXPECT_EQ(material.content_extension, extension_);
    EXPECT_EQ(material.ring_generation, 3U);
    EXPECT_EQ(material.identifiers, identifiers_);
    EXPECT_EQ(other.decrypt(material.encrypted_content).value(), content_);

    const auto hydrated =
        process<HydrateAssetResponse>(hydrate_request(material.encrypted_content, std::nullopt));
    ASSERT_TRUE(hydrated.result);
    EXPECT_EQ(hydrated.result->content, content_);
    EXPECT_EQ(hydrated.result->encrypted_content, material.encrypted_content);
    EXPECT_EQ(hydrated.result->binding, identifiers_);
    EXPECT_EQ(hydrated.result->ring_generation, 3U);
}

TEST_F(AssetProcessing, HydrateFallsBackToTheRecoveryKey) {
    const auto recovery = RecoveryKey::generate();
    const auto encrypted = encrypted_to(recovery.to_recipient(), content_);
    // The expected texts come from real failures, not literals. The content is encrypted to the
    // recovery key alone, so the identity's own attempt must fail and its error is the one
    // reported first.
    const std::string first = identity_.decrypt(encrypted).error().to_string();
    const RecoveryKeyPayload unreadable("AGE-SECRET-KEY-1NOTAKEY");
    const std::string unreadable_error = unreadable.into_recovery_key().error().to_string();

    EXPECT_EQ(
        process<HydrateAssetResponse>(hydrate_request(encrypted, RecoveryKeyPayload(recovery)))
            .result.value()
            .content,
        content_);
    EXPECT_EQ(
        process<HydrateAssetResponse>(hydrate_request(encrypted, std::nullopt)).result.error(),
        decrypt(first));
    // When the fallback fails too, the answer keeps both errors, the identity's first, and remains
    // a Decrypt failure.
    EXPECT_EQ(process<HydrateAssetResponse>(hydrate_request(encrypted, unreadable)).result.error(),
              decrypt(first + "; recovery fallback failed: " + unreadable_error));
}

TEST_F(AssetProcessing, HydrateRefusesAnotherAssetBeforeDecrypting) {
    auto request = hydrate_request(encrypted_to(identity_.to_recipient(), content_), std::nullopt);
    // The wrong passphrase proves the order: had the identity been opened first, the answer would
    // be a Decrypt error instead of Verify.
    request.identity = opener("wrong");
    // Relies on some_identifiers giving a different document id on each call.
    request.binding.document_id = effects::asset::testing::some_identifiers().document_id;
    const auto expected = "asset binding " + to_string(request.binding.document_id) +
                          " does not match document reference " +
                          to_string(identifiers_.document_id);
    EXPECT_EQ(process<HydrateAssetResponse>(std::move(request)).result.error(), verify(expected));
}

TEST_F(AssetProcessing, ContentOfAnotherDigestIsRefused) {
    const Bytes tampered{'G', 'I', 'F'};
    const auto expected = verify("asset " + to_string(identifiers_.document_id) +
                                 " content hash did not match expected reference");
    // The identity can decrypt this payload, so the refusal comes from the digest check: three
    // bytes that are not content_. Rekeying takes its content already in the clear and must refuse
    // it with the same message.
    EXPECT_EQ(process<HydrateAssetResponse>(
                  hydrate_request(encrypted_to(identity_.to_recipient(), tampered), std::nullopt))
                  .result.error(),
              expected);
    EXPECT_EQ(process<RekeyAssetResponse>(rekey_request({identity_.to_recipient()}, tampered))
                  .result.error(),
              expected);
}

TEST_F(AssetProcessing, RekeyEncryptsKnownContentForTheNewRingOnly) {
    const auto next = RecoveryKey::generate();
    const auto rekeyed =
        process<RekeyAssetResponse>(rekey_request({next.to_recipient()}, content_));
    ASSERT_TRUE(rekeyed.result);
    EXPECT_EQ(rekeyed.result->ring_generation, 4U);
    EXPECT_EQ(rekeyed.result->content_hash, HashValue::from_bytes(content_));
    EXPECT_EQ(next.decrypt(rekeyed.result->encrypted_content).value(), content_);
    // The old identity is not among the new recipients, so it must no longer open the content.
    EXPECT_FALSE(identity_.decrypt(rekeyed.result->encrypted_content));
}

TEST_F(AssetProcessing, OpeningTheIdentityWipesThePassphraseEitherWay) {
    // The refused second pass empties the slot, so the third opens the identity afresh instead of
    // reusing the first.
    for (const std::string passphrase : {"secret", "wrong", "secret"}) {
        auto payload = opener(passphrase);
        EXPECT_EQ(identities_.open(trace_.session_id, payload).has_value(), passphrase == "secret");
        // The payload is passed by reference, which lets the test see what open left in it.
        EXPECT_TRUE(payload.passphrase.text().empty()) << passphrase;
    }
}

}  // namespace
}  // namespace orvella::asset_runtime
