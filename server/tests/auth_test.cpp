// Signing in by e-mail code and registering: what the verification answers for each situation of
// the device, the life of a code, and the registration token.
#include <gtest/gtest.h>

#include "app/core/api/client/snapshot.hpp"
#include "app/core/api/workspace/version.hpp"
#include "server/tests/harness.hpp"

namespace orvella::devserver::testing {
namespace {

using namespace api::auth;
using verify::LocalClient;
using verify::PostAuthVerifyResponse;
using verify::RegistrationRequirement;

// Checks a new account from two sides: the snapshot its client may read, and the version list of
// its workspace. Together they fix the starting state that later admissions build on, with one
// device, one active client, ring generation 1 and cursor 1.
TEST(SignUp, RegistersAnActiveAccountWithItsFirstWorkspace) {
    Harness harness;
    const auto account = harness.sign_up("ada@example.com");

    const auto snapshot = harness.typed<api::client::ClientSnapshot>(
        harness.request(Method::Get, {ClientEndpoint::Client}, account.device.token));
    ASSERT_TRUE(snapshot) << failure_of(snapshot);
    const auto& active = orvella::get<api::client::ClientSnapshot::Active>(snapshot->value);
    EXPECT_EQ(active.client.id, account.device.client_id);
    EXPECT_EQ(active.client.device.id, account.device.device_id);
    EXPECT_EQ(active.account->user.id, account.device.user_id);
    EXPECT_EQ(active.account->user.email.as_str(), "ada@example.com");
    // Both sizes are asserted rather than expected, because the lines below index element 0 and
    // must not run on an empty list.
    ASSERT_EQ(active.account->devices.size(), 1u);
    ASSERT_EQ(active.account->devices[0].clients.size(), 1u);
    EXPECT_EQ(active.account->devices[0].clients[0].status, api::client::ClientAccessState::Active);
    // The first ring holds the recovery key and the device's identity, in that order.
    EXPECT_EQ(active.sync->ring.generation.value(), 1u);
    EXPECT_EQ(active.sync->ring.recipients,
              (std::vector{account.recovery_key.to_recipient(), account.identity.to_recipient()}));
    EXPECT_EQ(active.sync->workspace.ring_generation.value(), 1u);
    // The cursor stands at 1 because the workspace holds exactly one version, the snapshot that is
    // listed further down.
    EXPECT_EQ(active.sync->workspace.cursor.value(), 1u);
    // Ring and workspace are both at generation 1, so nothing has to be encrypted again and the
    // server asks for no new snapshot. The admission test shows the opposite, with the ring at 2
    // and the workspace still at 1.
    EXPECT_FALSE(active.sync->snapshot_request);

    // With no cursor given, the listing starts from the beginning of ring generation 1, so the
    // very first version is included.
    const auto listed = harness.typed<api::workspace::versions::GetWorkspaceVersionsResponse>(
        harness.request(Method::Get,
                        {WorkspaceEndpoint{WorkspaceEndpoint::VersionsAfter{
                            api::ring::RingGeneration(1), std::nullopt}}},
                        account.device.token));
    ASSERT_TRUE(listed) << failure_of(listed);
    ASSERT_EQ(listed->versions.size(), 1u);
    const auto& first = listed->versions[0];
    EXPECT_EQ(first.version.kind, api::workspace::versions::WorkspaceVersionKind::Snapshot);
    // Decrypting with the account's own identity proves that the stored payload was encrypted to
    // that key and came back unchanged.
    const auto plaintext = account.identity.decrypt(first.version.payload.encrypted_payload);
    ASSERT_TRUE(plaintext);
    EXPECT_EQ(std::string(plaintext->begin(), plaintext->end()), "first workspace");
}

// The longest name the client's forms take registers whatever the script.
TEST(SignUp, TakesANameAsLongAsTheFormsTakeInAnyScript) {
    // Counts characters, not bytes: repeating a three-byte character 300 times gives a string of
    // 900 bytes.
    const auto repeated = [](std::string_view character, std::size_t times) {
        std::string text;
        for (std::size_t i = 0; i < times; ++i) {
            text += character;
        }
        return text;
    };
    Harness harness;
    // The four characters take 1, 2, 3 and 4 bytes in UTF-8, so the names are 300, 600, 900 and
    // 1200 bytes long. A limit counted in bytes would let the first through and refuse a later
    // one.
    for (const auto* character : {"a", "\u00e9", "\u4e2d", "\U0001d49c"}) {
        SCOPED_TRACE(character);
        const auto name = repeated(character, 300);
        const auto account = harness.sign_up(
            std::string("ada.") + std::to_string(name.size()) + "@example.com", name);
        const auto snapshot = harness.typed<api::client::ClientSnapshot>(
            harness.request(Method::Get, {ClientEndpoint::Client}, account.device.token));
        ASSERT_TRUE(snapshot) << failure_of(snapshot);
        const auto& active = orvella::get<api::client::ClientSnapshot::Active>(snapshot->value);
        EXPECT_EQ(active.account->user.profile.first_name.as_str(), name);
    }
}

// Runs one sign-in per row against a single account and compares the kind of reply. The rows vary
// three things: whether the address is known, whether the device is known, and whether the device
// says it still has a client.
TEST(Verify, AnswersWhatTheDeviceMustRegister) {
    Harness harness;
    const auto account = harness.sign_up("ada@example.com");
    // This device is not registered by any row, since verifying alone only says what must be
    // registered. That is why the second row can use it again and still count as a new device.
    const auto other_device = api::id::DevicePublicId::generate();
    struct Case {
        std::string name;
        std::string email;
        api::id::DevicePublicId device;
        LocalClient local_client;
        // The variant index of the requirement, or nothing for an authenticated reply.
        std::optional<std::size_t> requirement;
    };
    // The device's own claim does not decide alone. In the second row it says it has a client, but
    // the server does not know the device, so the device must be registered first. Only the last
    // row, with a known device and an existing client, is signed in directly.
    const std::vector<Case> cases = {
        {"unknown address", "grace@example.com", other_device, LocalClient::New, 0},
        {"new device", "ada@example.com", other_device, LocalClient::Existing, 1},
        {"known device starting afresh", "ada@example.com", account.device.device_id,
         LocalClient::New, 2},
        {"known device resuming its client", "ada@example.com", account.device.device_id,
         LocalClient::Existing, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Several rows use the same address, and a new code is held back for 30 seconds after the
        // last one. Moving the clock by 60 clears that wait before each row.
        harness.advance(std::chrono::seconds(60));
        const auto reply = harness.verify(c.email, c.device, c.local_client);
        ASSERT_TRUE(reply) << failure_of(reply);
        if (c.requirement) {
            const auto& required =
                orvella::get<PostAuthVerifyResponse::RegistrationRequired>(reply->value)
                    .requirement;
            EXPECT_EQ(required.value.index(), *c.requirement);
            // Where the requirement is to add a device, it must name the user that already owns
            // the address, so that the device joins this account and not a new one.
            if (const auto* device =
                    orvella::get_if<RegistrationRequirement::Device>(&required.value)) {
                EXPECT_EQ(device->user_id, account.device.user_id);
            }
            // A registration requirement carries no client, so the checks below apply to the
            // authenticated row alone.
            continue;
        }
        const auto& client =
            orvella::get<PostAuthVerifyResponse::Authenticated>(reply->value).client;
        // Resuming gives back the client registered at sign-up. A different id here would mean
        // that the server had made a second client for the same device.
        EXPECT_EQ(client.client.client().id, account.device.client_id);
        // The new token works beside the one the device already had.
        const auto token = effects::http::command::credentials_of(client.authentication);
        for (const auto& credentials : {*token, account.device.token}) {
            EXPECT_TRUE(harness.typed<api::client::session::GetClientSessionResponse>(
                harness.request(Method::Get, {ClientEndpoint::Session}, credentials)));
        }
    }
}

// Sends a code for the address and answers it with `given`.
effects::http::types::VerifyCloudResponse answer(Harness& harness, const std::string& email,
                                                 const std::string& given) {
    // Parsing happens on the test's side, so the address and the code must be well formed or
    // value() fails before anything is sent. A wrong code therefore still has to look like a code.
    const auto address = primitives::email::EmailAddress::from_str(email).value();
    // Posts the code alone; the request that makes the server send one is ask_code, which has to
    // come first. Each call uses a fresh device id, so attempts are seen to count for the address
    // and not for the device. For an address without an account, success is a reply that asks for
    // registration.
    return harness.typed<verify::PostAuthVerifyResponse>(harness.request(
        Method::Post, {AuthEndpoint::Verify}, std::nullopt,
        body(verify::PostAuthVerifyRequest{
            address, primitives::verification_code::VerificationCode::from_str(given).value(),
            api::id::DevicePublicId::generate(), api::client::details::ShellType::Linux,
            LocalClient::New})));
}

// Needs no credentials, since the caller has not signed in yet. The code itself is not in the
// reply; the tests read it through the harness.
effects::http::types::EmptyCloudResponse ask_code(Harness& harness, const std::string& email) {
    return harness.empty(
        harness.request(Method::Post, {AuthEndpoint::RequestVerification}, std::nullopt,
                        body(verify::PostAuthRequestVerificationRequest{
                            primitives::email::EmailAddress::from_str(email).value()})));
}

// Gives a well-formed code that is sure to differ from the real one: 123456 yields 000000, and
// 000000 itself yields 000001.
std::string wrong(const std::string& code) {
    return code == "000000" ? "000001" : "000000";
}

TEST(VerificationCode, IsAcceptedOnceWithinItsLifetimeAndAttempts) {
    const CloudError unauthorized{CloudError::Unauthorized{}};
    // Left empty on purpose: a row without a refusal expects the right code to be accepted.
    const std::optional<CloudError> accepted;
    struct Case {
        std::string name;
        // Given the code sent, what happens before the right code is offered.
        std::function<void(Harness&, const std::string& email, const std::string& code)> before;
        // What the device reads when it finally offers the right code.
        std::optional<CloudError> refusal;
    };
    const std::vector<Case> cases = {
        {"right away", [](Harness&, const std::string&, const std::string&) {}, accepted},
        {"after four wrong attempts",
         [&](Harness& harness, const std::string& email, const std::string& code) {
             // Four wrong attempts leave the code usable, so the right one is still accepted as
             // the fifth.
             for (int i = 0; i < 4; ++i) {
                 EXPECT_EQ(answer(harness, email, wrong(code)).error(), unauthorized);
             }
         },
         accepted},
        {"after five wrong attempts",
         [&](Harness& harness, const std::string& email, const std::string& code) {
             // The fifth wrong attempt is still answered as unauthorized, like those before it,
             // but it uses up the code. From then on even the right code is forbidden.
             for (int i = 0; i < 5; ++i) {
                 EXPECT_EQ(answer(harness, email, wrong(code)).error(), unauthorized);
             }
         },
         CloudError{CloudError::Forbidden{}}},
        {"just before it expires",
         [](Harness& harness, const std::string&, const std::string&) {
             // Together with the row at 600 seconds this pins the lifetime to the second: at 599
             // the code is still good, at 600 it is gone.
             harness.advance(std::chrono::seconds(599));
         },
         accepted},
        {"once expired",
         [](Harness& harness, const std::string&, const std::string&) {
             harness.advance(std::chrono::seconds(600));
         },
         CloudError{CloudError::Gone{}}},
        {"a second time",
         [](Harness& harness, const std::string& email, const std::string& code) {
             // The first answer succeeds and consumes the code. Offering it again reads like a
             // wrong code, not like an expired one.
             EXPECT_TRUE(answer(harness, email, code));
         },
         unauthorized},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Every row starts with its own server and clock, so the attempts and the time spent in
        // one row cannot affect the next.
        Harness harness;
        ASSERT_TRUE(ask_code(harness, "ada@example.com"));
        const auto code = harness.code("sign-in", "ada@example.com");
        EXPECT_EQ(code.size(), 6u);
        c.before(harness, "ada@example.com", code);
        const auto reply = answer(harness, "ada@example.com", code);
        if (c.refusal) {
            EXPECT_EQ(reply.error(), *c.refusal) << failure_of(reply);
        } else {
            EXPECT_TRUE(reply) << failure_of(reply);
        }
    }
}

// The interval is 30 seconds: a second request after 10 is told to wait 20. It is accepted once 20
// more have passed, so the refused requests in between did not start the wait again.
TEST(VerificationCode, IsNotSentAgainBeforeTheIntervalAndSaysHowLongToWait) {
    Harness harness;
    ASSERT_TRUE(ask_code(harness, "ada@example.com"));
    harness.advance(std::chrono::seconds(10));
    EXPECT_EQ(ask_code(harness, "ada@example.com").error(),
              (CloudError{CloudError::TooManyRequests{20}}));
    // The header is what the device reads first.
    const auto raw = harness.perform(harness.request(
        Method::Post, {AuthEndpoint::RequestVerification}, std::nullopt,
        body(verify::PostAuthRequestVerificationRequest{
            primitives::email::EmailAddress::from_str("ada@example.com").value()})));
    // Ok means that a response arrived, whatever its status, so a 429 is found here as well.
    const auto& response = orvella::get<HttpResult::Ok>(raw.value).response;
    EXPECT_EQ(response.status, 429);
    EXPECT_NE(std::find(response.headers.begin(), response.headers.end(),
                        effects::http::HttpHeader{"retry-after", "20"}),
              response.headers.end());
    // Other addresses are not held back, and the wait ends.
    EXPECT_TRUE(ask_code(harness, "grace@example.com"));
    harness.advance(std::chrono::seconds(20));
    EXPECT_TRUE(ask_code(harness, "ada@example.com"));
}

// Each step offers a registration with one thing wrong: no token, a session token, a token that is
// too old, one for another kind of registration, a client id already taken, and a token used
// before.
TEST(Register, RefusesTokensThatDoNotAuthorizeIt) {
    Harness harness;
    const auto account = harness.sign_up("ada@example.com");
    const auto key = encryption::passphrase::Identity::generate().to_recipient();
    const auto client_registration = [&](const api::id::ClientPublicId& id) {
        return register_::PostAuthRegisterRequest{
            register_::ClientRegistration{id, linux_details(), key}};
    };
    // A client registration for a known device: the token to use.
    const auto client_token = [&] {
        // Each token comes from a new sign-in for the same address, so the clock has to pass the
        // resend interval first. The device is known and says it has no client, which is what
        // makes the server ask for a client registration.
        harness.advance(std::chrono::seconds(60));
        const auto reply =
            harness.verify("ada@example.com", account.device.device_id, LocalClient::New).value();
        const auto& required =
            orvella::get<PostAuthVerifyResponse::RegistrationRequired>(reply.value).requirement;
        return effects::http::command::bearer(
            orvella::get<RegistrationRequirement::Client>(required.value).token);
    };
    const auto registering = [&](std::optional<Credentials> token,
                                 const register_::PostAuthRegisterRequest& request) {
        return harness.typed<register_::PostAuthRegisterResponse>(harness.request(
            Method::Post, {AuthEndpoint::Register}, std::move(token), body(request)));
    };

    EXPECT_EQ(
        registering(std::nullopt, client_registration(api::id::ClientPublicId::generate())).error(),
        rejected(Reason::Invalid));
    // A session token is valid for its client's own requests but is no registration token, so it
    // gets the same refusal as no token at all.
    EXPECT_EQ(
        registering(account.device.token, client_registration(api::id::ClientPublicId::generate()))
            .error(),
        rejected(Reason::Invalid));

    const auto expiring = client_token();
    // The clock moves after the token was issued, so the whole 901 seconds count towards its age.
    // The reason then reads expired and not invalid, which lets a device tell the two apart.
    harness.advance(std::chrono::seconds(901));
    EXPECT_EQ(
        registering(expiring, client_registration(api::id::ClientPublicId::generate())).error(),
        rejected(Reason::Expired));

    const auto mismatched = client_token();
    // The token was issued for a client on a known device, while the request registers a device.
    // The client id is fresh, so the refusal can only come from this mismatch.
    EXPECT_EQ(
        registering(mismatched, {register_::DeviceRegistration{
                                    device_name("Other"),
                                    {api::id::ClientPublicId::generate(), linux_details(), key}}})
            .error(),
        CloudError{CloudError::BadRequest{}});

    // The token is good here, but the id belongs to the client made at sign-up, so the server
    // reports a conflict and not a rejected token.
    EXPECT_EQ(registering(client_token(), client_registration(account.device.client_id)).error(),
              conflict_message("clientIdConflict"));

    const auto once = client_token();
    const auto registered =
        registering(once, client_registration(api::id::ClientPublicId::generate()));
    ASSERT_TRUE(registered) << failure_of(registered);
    // Registering does not give access by itself: the new client waits as pending until an active
    // client admits it.
    EXPECT_EQ(registered->client.access_state(), api::client::ClientAccessState::Pending);
    // The second try uses another fresh client id, so it fails because the token is spent and not
    // because of an id conflict.
    EXPECT_EQ(registering(once, client_registration(api::id::ClientPublicId::generate())).error(),
              rejected(Reason::Invalid));
}

}  // namespace
}  // namespace orvella::devserver::testing
