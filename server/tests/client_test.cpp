// A client's session, and the admission and revocation of other clients by an active one.
#include <gtest/gtest.h>

#include "app/core/api/client/admit.hpp"
#include "app/core/api/client/snapshot.hpp"
#include "app/core/api/workspace/version.hpp"
#include "server/tests/harness.hpp"

namespace orvella::devserver::testing {
namespace {

using api::client::ClientAccessState;
using api::client::ClientSnapshot;
using api::client::admit::PostClientAdmitRequest;
using api::client::admit::PostClientAdmitResponse;
using api::client::revoke::PostClientRevokeRequest;

// Shows the account as the holder of the token sees it. A refusal comes back as the error of the
// result, so the tests also use this to ask whether a token still works and why not.
Result<ClientSnapshot, CloudError> snapshot(const Harness& harness, const Credentials& token) {
    return harness.typed<ClientSnapshot>(
        harness.request(Method::Get, {ClientEndpoint::Client}, token));
}

// The token belongs to the client that admits, the id to the one that is to be let in.
Result<PostClientAdmitResponse, CloudError> admit(const Harness& harness, const Credentials& token,
                                                  const api::id::ClientPublicId& id) {
    return harness.typed<PostClientAdmitResponse>(harness.request(
        Method::Post, {ClientEndpoint::Admit}, token, body(PostClientAdmitRequest{id})));
}

effects::http::types::EmptyCloudResponse revoke(const Harness& harness, const Credentials& token,
                                                const api::id::ClientPublicId& id) {
    return harness.empty(harness.request(Method::Post, {ClientEndpoint::Revoke}, token,
                                         body(PostClientRevokeRequest{id})));
}

TEST(Session, ReportsTheClientAndItsAccessStateUntilLoggedOut) {
    Harness harness;
    const auto account = harness.sign_up("ada@example.com");
    const auto second = harness.add_device(
        "ada@example.com", encryption::passphrase::Identity::generate().to_recipient());
    // The pending client can read its session as well as the active one. This is how a device that
    // waits for admission can learn its own state.
    for (const auto& [device, state] : {std::pair{account.device, ClientAccessState::Active},
                                        std::pair{second, ClientAccessState::Pending}}) {
        const auto session = harness.typed<api::client::session::GetClientSessionResponse>(
            harness.request(Method::Get, {ClientEndpoint::Session}, device.token));
        ASSERT_TRUE(session) << failure_of(session);
        EXPECT_EQ(session->client_id, device.client_id);
        EXPECT_EQ(session->status, state);
    }
    EXPECT_TRUE(harness.empty(
        harness.request(Method::Delete, {ClientEndpoint::Session}, account.device.token)));
    // Logging out ends the token: the next request that uses it is rejected as invalid, not as
    // revoked.
    EXPECT_EQ(snapshot(harness, account.device.token).error(), rejected(Reason::Invalid));
}

// Follows a second device through its three states. It is pending after registration and joined
// once admitted, when its key is in the ring. It becomes active only when the first device has
// pushed the workspace encrypted for the new ring.
TEST(Admission, JoinsThePendingClientAndActivatesItWithTheRekeyedWorkspace) {
    Harness harness;
    const auto account = harness.sign_up("ada@example.com");
    const auto key = encryption::passphrase::Identity::generate().to_recipient();
    const auto second = harness.add_device("ada@example.com", key);
    EXPECT_EQ(snapshot(harness, second.token)->access_state(), ClientAccessState::Pending);

    // The admitting device sees the candidate in its account.
    const auto before = snapshot(harness, account.device.token).value();
    const auto& devices = orvella::get<ClientSnapshot::Active>(before.value).account->devices;
    // The list has the admitting device first and the new one second, which the index 1 below
    // relies on.
    ASSERT_EQ(devices.size(), 2u);
    EXPECT_EQ(devices[1].device.name.as_str(), "Second machine");
    EXPECT_EQ(devices[1].clients.at(0).id, second.client_id);
    EXPECT_EQ(devices[1].clients.at(0).status, ClientAccessState::Pending);

    const auto admitted = admit(harness, account.device.token, second.client_id);
    ASSERT_TRUE(admitted) << failure_of(admitted);
    EXPECT_EQ(admitted->client_id, second.client_id);
    // Joined is not yet active: the workspace is still encrypted for ring generation 1, which does
    // not include this client's key.
    EXPECT_EQ(snapshot(harness, second.token)->access_state(), ClientAccessState::Joined);

    const auto after = snapshot(harness, account.device.token).value();
    const auto& sync = *orvella::get<ClientSnapshot::Active>(after.value).sync;
    EXPECT_EQ(sync.ring.generation.value(), 2u);
    // Admission adds the new key at the end and leaves the order of the earlier two as it was; the
    // comparison would fail on another order.
    EXPECT_EQ(sync.ring.recipients, (std::vector{account.recovery_key.to_recipient(),
                                                 account.identity.to_recipient(), key}));
    ASSERT_TRUE(sync.snapshot_request);
    // The request says what to encrypt again: the workspace of ring 1 as it stood at cursor 1, for
    // the recipients of ring 2. The version pushed below repeats exactly these numbers.
    EXPECT_EQ(sync.snapshot_request->source_ring_generation.value(), 1u);
    EXPECT_EQ(sync.snapshot_request->target_ring_generation.value(), 2u);
    EXPECT_EQ(sync.snapshot_request->basis_cursor.value(), 1u);
    const auto& changes = orvella::get<api::client::SnapshotReasons::RingChanges>(
                              sync.snapshot_request->reasons.value)
                              .ring_changes;
    EXPECT_TRUE(orvella::holds_alternative<api::ring::RingGenerationReason::ClientAdmission>(
        changes.first.reason.value));
    // The reasons are one first entry and a list of further ones. An empty list therefore means a
    // single ring change, the admission itself.
    EXPECT_TRUE(changes.remaining.empty());

    namespace versions = api::workspace::versions;
    // The push comes from the admitting device, as only it can read the old workspace. It names
    // ring 1 and cursor 1 as its basis, and its payload is encrypted to all the recipients of ring
    // 2, the new key among them.
    const auto pushed = harness.typed<versions::PostWorkspaceVersionResponse>(harness.request(
        Method::Post, {WorkspaceEndpoint{WorkspaceEndpoint::Versions{}}}, account.device.token,
        body(versions::PostWorkspaceVersionRequest{
            api::id::WorkspaceVersionOperationId::generate(),
            {api::ring::RingGeneration(1), versions::Cursor(1)},
            {versions::WorkspaceVersionKind::Snapshot,
             {api::ring::RingGeneration(2), encrypted_to(sync.ring.recipients, "rekeyed")},
             {}}})));
    ASSERT_TRUE(pushed) << failure_of(pushed);
    // No further request by the second device is needed: the pushed snapshot alone turns it from
    // joined to active, and it also settles the snapshot request checked next.
    EXPECT_EQ(snapshot(harness, second.token)->access_state(), ClientAccessState::Active);
    EXPECT_FALSE(
        orvella::get<ClientSnapshot::Active>(snapshot(harness, account.device.token)->value)
            .sync->snapshot_request);
}

TEST(Admission, IsRefusedToOthersThanActiveClientsAndForOthersThanPendingOnes) {
    Harness harness;
    const auto account = harness.sign_up("ada@example.com");
    const auto second = harness.add_device(
        "ada@example.com", encryption::passphrase::Identity::generate().to_recipient());
    // A second device is added for the same address, and its sign-in needs another code, so the
    // clock first moves past the resend interval.
    harness.advance(std::chrono::seconds(60));
    const auto third = harness.add_device(
        "ada@example.com", encryption::passphrase::Identity::generate().to_recipient());
    const auto stranger = harness.sign_up("grace@example.com");

    // A pending caller is told that it is pending. The same caller gets a plain forbidden at the
    // end of this test, when it has joined but is not active.
    EXPECT_EQ(admit(harness, second.token, third.client_id).error(), rejected(Reason::Pending));
    // A client of another account is reported as not found, although it exists, so the reply does
    // not give away that the id is in use.
    EXPECT_EQ(admit(harness, account.device.token, stranger.device.client_id).error(),
              CloudError{CloudError::NotFound{}});
    // The caller is itself active and so not pending, which makes admitting oneself a conflict.
    EXPECT_EQ(admit(harness, account.device.token, account.device.client_id).error(),
              conflict_message("clientNotPending"));
    ASSERT_TRUE(admit(harness, account.device.token, second.client_id));
    // Admission cannot be repeated: the first call made the client joined, so the second finds it
    // no longer pending. Revocation differs here, as repeating it succeeds.
    EXPECT_EQ(admit(harness, account.device.token, second.client_id).error(),
              conflict_message("clientNotPending"));
    // A joined client is not active yet.
    EXPECT_EQ(admit(harness, second.token, third.client_id).error(),
              CloudError{CloudError::Forbidden{}});
}

TEST(Admission, ADevicesNewRequestReplacesTheOneItGaveUp) {
    namespace verify = api::auth::verify;
    namespace register_ = api::auth::register_;
    Harness harness;
    const auto account = harness.sign_up("ada@example.com");
    const auto abandoned = harness.add_device(
        "ada@example.com", encryption::passphrase::Identity::generate().to_recipient());
    // A device whose files are gone signs in again, starting afresh: a new client of its own.
    const auto sign_in_again = [&harness](const api::id::DevicePublicId& device) {
        harness.advance(std::chrono::seconds(60));
        const auto verified = harness.verify("ada@example.com", device, verify::LocalClient::New);
        const auto& required =
            orvella::get<verify::PostAuthVerifyResponse::RegistrationRequired>(verified->value)
                .requirement;
        const auto& client = orvella::get<verify::RegistrationRequirement::Client>(required.value);
        const auto id = api::id::ClientPublicId::generate();
        EXPECT_TRUE(harness.typed<register_::PostAuthRegisterResponse>(harness.request(
            Method::Post, {AuthEndpoint::Register}, effects::http::command::bearer(client.token),
            body(register_::PostAuthRegisterRequest{register_::ClientRegistration{
                id, linux_details(),
                encryption::passphrase::Identity::generate().to_recipient()}}))));
        return id;
    };

    const auto again = sign_in_again(abandoned.device_id);
    // The admitting device is asked about the new request alone; the one given up is gone.
    const auto listed = snapshot(harness, account.device.token).value();
    const auto& devices = orvella::get<ClientSnapshot::Active>(listed.value).account->devices;
    // The count of devices stays at two because the second sign-in used the known device id. Only
    // the client beneath it was exchanged.
    ASSERT_EQ(devices.size(), 2u);
    ASSERT_EQ(devices[1].clients.size(), 1u);
    EXPECT_EQ(devices[1].clients[0].id, again);
    EXPECT_EQ(devices[1].clients[0].status, ClientAccessState::Pending);
    // The replaced client is still known to the server, so admitting it is a conflict and not a
    // missing id.
    EXPECT_EQ(admit(harness, account.device.token, abandoned.client_id).error(),
              conflict_message("clientNotPending"));
    // The reason differs from the one a client reads after another client has revoked it, which
    // the revocation test checks.
    EXPECT_EQ(snapshot(harness, abandoned.token).error(), rejected(Reason::Revoked));

    // Only requests are replaced: a client the account admitted stays beside a new request.
    ASSERT_TRUE(admit(harness, account.device.token, again));
    // The same sign-in is now made on the first device, whose client is active. That client must
    // keep its place and its token, which the next line checks by using it.
    sign_in_again(account.device.device_id);
    EXPECT_TRUE(snapshot(harness, account.device.token));
    const auto after = snapshot(harness, account.device.token).value();
    const auto& now = orvella::get<ClientSnapshot::Active>(after.value).account->devices;
    ASSERT_EQ(now.size(), 2u);
    // The device now lists two clients, while the second device keeps its one, since a new request
    // touches only the device it comes from.
    EXPECT_EQ(now[0].clients.size(), 2u) << "the active client and the new request";
    EXPECT_EQ(now[1].clients.size(), 1u) << "the admitted client";
}

TEST(Revocation, EndsTheClientAndTakesItOutOfTheRing) {
    Harness harness;
    const auto account = harness.sign_up("ada@example.com");
    const auto second = harness.add_device(
        "ada@example.com", encryption::passphrase::Identity::generate().to_recipient());
    // The second client is only joined at this point, since no new snapshot has been pushed.
    // Revoking has to work in that state too.
    ASSERT_TRUE(admit(harness, account.device.token, second.client_id));

    // A client cannot revoke itself. The refusal comes first, so the ring generation checked at
    // the end also shows that it changed nothing.
    EXPECT_EQ(revoke(harness, account.device.token, account.device.client_id).error(),
              conflict_message("cannotRevokeSelf"));
    ASSERT_TRUE(revoke(harness, account.device.token, second.client_id));
    EXPECT_EQ(snapshot(harness, second.token).error(), rejected(Reason::ManualRevoke));
    // Repeating a revocation changes nothing.
    EXPECT_TRUE(revoke(harness, account.device.token, second.client_id));

    const auto after = snapshot(harness, account.device.token).value();
    const auto& active = orvella::get<ClientSnapshot::Active>(after.value);
    // Sign-up made ring 1, the admission ring 2 and the revocation ring 3. The refused call and
    // the repeated one added none.
    EXPECT_EQ(active.sync->ring.generation.value(), 3u);
    EXPECT_EQ(active.sync->ring.recipients,
              (std::vector{account.recovery_key.to_recipient(), account.identity.to_recipient()}));
    // The second device had no other client, so it disappears from the account together with the
    // one that was revoked.
    EXPECT_EQ(active.account->devices.size(), 1u);
}

}  // namespace
}  // namespace orvella::devserver::testing
