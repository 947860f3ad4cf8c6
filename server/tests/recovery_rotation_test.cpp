// Proving possession of the recovery key: recovering the account on a new device, and replacing
// the key.
#include <gtest/gtest.h>

#include "app/core/api/auth/recover.hpp"
#include "app/core/api/auth/rotate.hpp"
#include "app/core/api/client/snapshot.hpp"
#include "app/core/encryption/challenge.hpp"
#include "server/tests/harness.hpp"

namespace orvella::devserver::testing {
namespace {

using namespace api::auth;
using api::client::ClientSnapshot;
using encryption::challenge::Challenge;

// The parse result is unwrapped without a check, so this helper is only for addresses known to be
// well formed.
const auto address = [](const std::string& text) {
    return primitives::email::EmailAddress::from_str(text).value();
};

Result<recover::PostAuthRecoverVerifyEmailResponse, CloudError> start_recovery(
    Harness& harness, const std::string& email, const api::id::DevicePublicId& device) {
    // Keeps code requests a minute apart on the harness's clock, since one test asks several times
    // for the same address.
    harness.advance(std::chrono::seconds(60));
    EXPECT_TRUE(harness.empty(
        harness.request(Method::Post, {AuthEndpoint::RecoverRequestVerification}, std::nullopt,
                        body(recover::PostAuthRecoverRequestVerificationRequest{address(email)}))));
    // Codes are looked up by purpose and address, so this has to follow the request that issues
    // one. The rotation tests use "rotate" in the same place.
    const auto code =
        primitives::verification_code::VerificationCode::from_str(harness.code("recover", email))
            .value();
    return harness.typed<recover::PostAuthRecoverVerifyEmailResponse>(harness.request(
        Method::Post, {AuthEndpoint::RecoverVerifyEmail}, std::nullopt,
        body(recover::PostAuthRecoverVerifyEmailRequest{
            address(email), code, device, device_name("Borrowed laptop"), linux_details()})));
}

// What the recovery workflow does with the key the user typed.
Challenge opened(const encryption::recovery_key::RecoveryKey& key,
                 const encryption::encrypted_payload::EncryptedPayload& challenge) {
    // Both results are unwrapped, so a key that does not fit the payload fails here and is not
    // mistaken for an answer the server refused.
    return Challenge::from_bytes(key.decrypt(challenge).value()).value();
}

// Sends the decrypted challenge together with the recipient the new device wants in the ring. The
// token is the one the email step handed out, not that of a device already signed in.
effects::http::types::EmptyCloudResponse answer_recovery(
    const Harness& harness, const Credentials& token, const Challenge& challenge,
    const encryption::recipient::Recipient& key) {
    return harness.empty(
        harness.request(Method::Post, {AuthEndpoint::RecoverVerify}, token,
                        body(recover::PostAuthRecoverVerifyRequest{challenge, key})));
}

TEST(Recovery, ActivatesTheNewClientAndRevokesAllOthers) {
    Harness harness;
    const auto account = harness.sign_up("ada@example.com");
    // The device id has to be a new one: the id of a device whose client still works is refused,
    // as the next test checks.
    const auto started =
        start_recovery(harness, "ada@example.com", api::id::DevicePublicId::generate());
    ASSERT_TRUE(started) << failure_of(started);
    // The email code alone gives a Pending client. Only the answer to the challenge makes it
    // active.
    EXPECT_EQ(started->client_access_state, api::client::ClientAccessState::Pending);
    const auto token =
        effects::http::command::credentials_of(started->client_authentication).value();

    // The new device makes its own identity, and only the recipient derived from it goes into the
    // request.
    const auto identity = encryption::passphrase::Identity::generate();
    const auto challenge = opened(account.recovery_key, started->encrypted_challenge);
    ASSERT_TRUE(answer_recovery(harness, token, challenge, identity.to_recipient()));
    // The device may not have seen the reply: the same answer again is accepted.
    EXPECT_TRUE(answer_recovery(harness, token, challenge, identity.to_recipient()));

    // The token from the pending stage is used again here, so it has to carry over to the active
    // client.
    const auto recovered = harness.typed<ClientSnapshot>(
        harness.request(Method::Get, {ClientEndpoint::Client}, token));
    ASSERT_TRUE(recovered) << failure_of(recovered);
    // Only the Active alternative has the fields read below.
    const auto& active = orvella::get<ClientSnapshot::Active>(recovered->value);
    EXPECT_EQ(active.client.id, started->client_id);
    // The client is new but the user is the one who signed up: recovery joins the existing account
    // and does not open another.
    EXPECT_EQ(active.account->user.id, account.device.user_id);
    // The order counts in this comparison: the recovery key first, then the new device. The
    // identity from sign-up must be gone, so a ring that merely gained a recipient would fail.
    EXPECT_EQ(active.sync->ring.recipients,
              (std::vector{account.recovery_key.to_recipient(), identity.to_recipient()}));
    // The ring change leaves a request for a new snapshot, and its reasons say which changes led
    // to it. The first of them is the recovery.
    const auto& request = active.sync->snapshot_request.value();
    const auto& event =
        orvella::get<api::client::SnapshotReasons::RingChanges>(request.reasons.value)
            .ring_changes.first;
    EXPECT_EQ(event.reason, (api::ring::RingGenerationReason{
                                api::ring::RingGenerationReason::Recover{started->client_id}}));
    // Comparing the whole vector fixes the order, removal before addition, and rules out further
    // mutations. The account had one client, so there is one removal.
    EXPECT_EQ(event.mutations,
              (std::vector<api::ring::RingMutation>{
                  {api::ring::RingMutation::ClientRemoved{account.device.client_id}},
                  {api::ring::RingMutation::ClientAdded{started->client_id}}}));

    // The old token gets a reason of its own, unlike an unknown token, which the validation tests
    // see refused as Invalid.
    EXPECT_EQ(harness
                  .typed<ClientSnapshot>(
                      harness.request(Method::Get, {ClientEndpoint::Client}, account.device.token))
                  .error(),
              rejected(Reason::RecoveryRevokeAll));
}

TEST(Recovery, RefusesWhatItCannotAccept) {
    Harness harness;
    const auto account = harness.sign_up("ada@example.com");

    EXPECT_EQ(
        start_recovery(harness, "nobody@example.com", api::id::DevicePublicId::generate()).error(),
        conflict_message("recoveryUnavailable"));
    // The address is right this time, but the device id belongs to a client that is still valid,
    // so there is nothing to recover on that device.
    EXPECT_EQ(start_recovery(harness, "ada@example.com", account.device.device_id).error(),
              (CloudError{CloudError::Conflict{{CloudConflict::RecoverRequiresInvalidClient{}}}}));

    const auto started =
        start_recovery(harness, "ada@example.com", api::id::DevicePublicId::generate()).value();
    const auto token =
        effects::http::command::credentials_of(started.client_authentication).value();
    // Both answers below send this same key, so the challenge is the only thing that differs
    // between them.
    const auto key = encryption::passphrase::Identity::generate().to_recipient();
    // Long enough for from_bytes to accept, so the refusal comes from the server and not from
    // building the request.
    const auto guess = Challenge::from_bytes(std::vector<std::uint8_t>(32, 7)).value();
    EXPECT_EQ(answer_recovery(harness, token, guess, key).error(),
              CloudError{CloudError::Unauthorized{}});
    // A wrong answer spends the challenge: the ceremony starts again.
    EXPECT_EQ(answer_recovery(harness, token,
                              opened(account.recovery_key, started.encrypted_challenge), key)
                  .error(),
              conflict_message("recoveryNotPending"));
    // The account is untouched.
    EXPECT_TRUE(harness.typed<ClientSnapshot>(
        harness.request(Method::Get, {ClientEndpoint::Client}, account.device.token)));
}

// Goes through a whole rotation: request a code, verify it, decrypt the challenge with the current
// key, then send the new one. Unlike a recovery, it runs on the signed-in device's own token,
// which still works afterwards.
TEST(Rotation, ReplacesTheRecoveryKeyOnceUnderItsOperation) {
    Harness harness;
    const auto account = harness.sign_up("ada@example.com");
    const auto& token = account.device.token;
    ASSERT_TRUE(harness.empty(harness.request(
        Method::Post, {AuthEndpoint::RotateRequestVerification}, token,
        effects::http::command::json_body(effects::http::command::rotate::EmptyRequest{}))));
    const auto code = primitives::verification_code::VerificationCode::from_str(
                          harness.code("rotate", "ada@example.com"))
                          .value();
    const auto verified = harness.typed<rotate::PostAuthRotateVerifyEmailResponse>(
        harness.request(Method::Post, {AuthEndpoint::RotateVerifyEmail}, token,
                        body(rotate::PostAuthRotateVerifyEmailRequest{code})));
    ASSERT_TRUE(verified) << failure_of(verified);

    const auto replacement = encryption::recovery_key::RecoveryKey::generate();
    // Operation, challenge and key stay parameters so that each call below can change one of them
    // and keep the rest.
    const auto rotating = [&](const api::id::RecoveryKeyRotationOperationId& operation,
                              const Challenge& challenge,
                              const encryption::recipient::Recipient& key) {
        return harness.empty(
            harness.request(Method::Post, {AuthEndpoint::Rotate}, token,
                            body(rotate::PostAuthRotateRequest{operation, challenge, key})));
    };
    const auto operation = api::id::RecoveryKeyRotationOperationId::generate();
    const auto challenge = opened(account.recovery_key, verified->encrypted_challenge);
    // The next call repeats this one exactly, as a device would that missed the reply. Both
    // succeed, yet the generation checked below has moved only once.
    ASSERT_TRUE(rotating(operation, challenge, replacement.to_recipient()));
    EXPECT_TRUE(rotating(operation, challenge, replacement.to_recipient()));
    // An operation id stands for one particular request: reusing it with another key is a
    // conflict, not a replay and not a second rotation.
    EXPECT_EQ(rotating(operation, challenge, account.recovery_key.to_recipient()).error(),
              (CloudError{CloudError::Conflict{{CloudConflict::OperationIdConflict{}}}}));
    // Under a new operation id this counts as a new rotation, and the first one has already used
    // up the verification.
    EXPECT_EQ(rotating(api::id::RecoveryKeyRotationOperationId::generate(), challenge,
                       replacement.to_recipient())
                  .error(),
              conflict_message("rotationNotVerified"));

    const auto snapshot = harness.typed<ClientSnapshot>(
        harness.request(Method::Get, {ClientEndpoint::Client}, token));
    // This refers into the snapshot above, which has to stay alive while sync is read.
    const auto& sync = *orvella::get<ClientSnapshot::Active>(snapshot->value).sync;
    // Sign-up leaves the ring at generation 1, and four rotation requests, two of them accepted,
    // bring it to 2.
    EXPECT_EQ(sync.ring.generation.value(), 2u);
    // The new key takes the old one's place at the front, and the device's own recipient stays.
    EXPECT_EQ(sync.ring.recipients,
              (std::vector{replacement.to_recipient(), account.identity.to_recipient()}));
    const auto& event = orvella::get<api::client::SnapshotReasons::RingChanges>(
                            sync.snapshot_request.value().reasons.value)
                            .ring_changes.first;
    EXPECT_TRUE(orvella::holds_alternative<api::ring::RingGenerationReason::RecoveryKeyRotation>(
        event.reason.value));
    EXPECT_EQ(
        event.mutations,
        (std::vector<api::ring::RingMutation>{{api::ring::RingMutation::RecoveryKeyReplaced{}}}));
}

TEST(Rotation, NeedsTheEmptyObjectAndAnswersAWrongChallengeAsUnauthorized) {
    Harness harness;
    const auto account = harness.sign_up("ada@example.com");
    const auto& token = account.device.token;
    // Built without a body, whereas the endpoint wants an empty JSON object. The valid request
    // right after it succeeds without moving the clock, so the refused one must not count as a
    // code request.
    auto no_body = harness.request(Method::Post, {AuthEndpoint::RotateRequestVerification}, token);
    EXPECT_EQ(harness.empty(no_body).error(), CloudError{CloudError::BadRequest{}});
    ASSERT_TRUE(harness.empty(harness.request(
        Method::Post, {AuthEndpoint::RotateRequestVerification}, token,
        effects::http::command::json_body(effects::http::command::rotate::EmptyRequest{}))));
    const auto code = primitives::verification_code::VerificationCode::from_str(
                          harness.code("rotate", "ada@example.com"))
                          .value();
    // The email step has to succeed first. Without it the rotation would be refused as not
    // verified, and the wrong challenge would never be looked at.
    ASSERT_TRUE(harness.typed<rotate::PostAuthRotateVerifyEmailResponse>(
        harness.request(Method::Post, {AuthEndpoint::RotateVerifyEmail}, token,
                        body(rotate::PostAuthRotateVerifyEmailRequest{code}))));
    const auto guess = Challenge::from_bytes(std::vector<std::uint8_t>(32, 1)).value();
    EXPECT_EQ(harness
                  .empty(harness.request(
                      Method::Post, {AuthEndpoint::Rotate}, token,
                      body(rotate::PostAuthRotateRequest{
                          api::id::RecoveryKeyRotationOperationId::generate(), guess,
                          encryption::recovery_key::RecoveryKey::generate().to_recipient()})))
                  .error(),
              CloudError{CloudError::Unauthorized{}});
}

}  // namespace
}  // namespace orvella::devserver::testing
