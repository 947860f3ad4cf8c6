// A client written to hurt the server: requests that never finish, bodies past the cap in any
// framing, work that grows with a body's size, streams, code guessing, a person's code taken
// over, addresses in other forms, stale registration tokens and requests no client sends. Each
// gets the answer a careful service gives, and the server keeps serving everyone else.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <iostream>
#include <sstream>
#include <thread>
#include <vector>

#include "app/core/api/account/account.hpp"
#include "app/core/api/auth/recover.hpp"
#include "app/core/api/workspace/version.hpp"
#include "server/tests/harness.hpp"
#include "server/tests/other_process.hpp"
#include "server/tests/raw_client.hpp"

namespace orvella::devserver::testing {
namespace hostile_client {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
namespace verify = api::auth::verify;

// Takes the body as plain text, so a test can send JSON that the core's typed request builders
// would not produce.
std::string json_post(const std::string& path, const std::string& body) {
    return post(path, "application/json", body);
}

// The whole reply to one raw request on a connection of its own.
std::string reply_to(int port, const std::string& request,
                     std::chrono::seconds patience = std::chrono::seconds(5)) {
    RawConnection connection(port, patience);
    // The result of the send is ignored: the server may refuse and stop reading before the whole
    // request has gone out, and its reply is still wanted.
    connection.try_send(request);
    connection.closed();
    return connection.receive_until("");
}

// Compares text and parses nothing: the error object must open exactly as `{"error":"`, with no
// spaces, and the JSON content type may stand anywhere in the reply.
bool has_error_body(const std::string& reply) {
    return reply.find("application/json") != std::string::npos &&
           reply.find("{\"error\":\"") != std::string::npos;
}

// Both the address and the code pass through the core's own parsers and must be well formed, so
// what the server judges is whether the code is right, not its shape.
HttpRequest verification(const Harness& harness, const std::string& email, const std::string& code,
                         const api::id::DevicePublicId& device) {
    return harness.request(
        Method::Post, {AuthEndpoint::Verify}, std::nullopt,
        body(verify::PostAuthVerifyRequest{
            primitives::email::EmailAddress::from_str(email).value(),
            primitives::verification_code::VerificationCode::from_str(code).value(), device,
            api::client::details::ShellType::Linux, verify::LocalClient::New}));
}

// Unlike `Harness::verify`, this leaves the clock where it is, so a test can ask for codes without
// letting any limit recover.
HttpRequest code_request(const Harness& harness, const std::string& email) {
    return harness.request(Method::Post, {AuthEndpoint::RequestVerification}, std::nullopt,
                           body(verify::PostAuthRequestVerificationRequest{
                               primitives::email::EmailAddress::from_str(email).value()}));
}

// Another six digits than the code.
std::string wrong(const std::string& code) {
    // The result is never the code itself and keeps the six-digit form: "000000" gives "000001",
    // and anything else, such as "123456", gives "000000".
    return code == "000000" ? "000001" : "000000";
}

TEST(HostileClient, ARequestMustArriveWholeBeforeItsDeadline) {
    Policy policy;
    // One second keeps the test short, while the trickle below still sends about ten bytes before
    // the deadline.
    policy.http.request_deadline = 1s;
    Harness harness(policy);
    // Each start stops at a different stage of the request. The last one has a complete head and
    // announces 1000 bytes; at ten bytes a second they would take about 100 seconds, so the
    // deadline falls long before the body is whole.
    const std::pair<const char*, std::string> cases[] = {
        {"its request line", "GET /healthz"},
        {"its head", "GET /healthz HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Slow: "},
        {"its body",
         "POST /v2/auth/request-verification HTTP/1.1\r\nHost: 127.0.0.1\r\n"
         "Content-Type: application/json\r\nContent-Length: 1000\r\n\r\n"},
    };
    for (const auto& [part, start] : cases) {
        SCOPED_TRACE(part);
        RawConnection connection(harness.port());
        connection.send(start);
        // A byte every tenth of a second: never silent for long, never done.
        const auto began = Clock::now();
        // The loop has a limit of its own, so a server that never gives up fails the checks below
        // instead of hanging the test.
        while (Clock::now() - began < 5s * slowdown && connection.held()) {
            // The server may close between the check of `held()` and this write, so a failed send
            // is expected here and ends nothing by itself.
            connection.try_send("a");
            std::this_thread::sleep_for(100ms);
        }
        // Taken before the reply is read, so that time spent waiting for the reply does not count.
        const auto took = Clock::now() - began;
        const auto reply = connection.receive_until("\"}");
        EXPECT_EQ(status_of(reply), "408") << reply;
        EXPECT_TRUE(has_error_body(reply)) << reply;
        // The timer starts after the connection is made and the first bytes are sent, when the
        // server's second may already be running, hence the 100 ms of leeway below it. The upper
        // bound adds one second, scaled by `slowdown`, for scheduling on a busy machine.
        EXPECT_GE(took, 900ms);
        EXPECT_LT(took, 1s + 1s * slowdown);
        EXPECT_TRUE(connection.closed());
    }
}

TEST(HostileClient, ConnectionsAreCappedInAllAndPerProcess) {
    Policy policy;
    // The cap in all is twice the cap per peer, so one process can reach its own cap while there
    // is still room for another.
    policy.http.most_connections = 6;
    policy.http.connections_per_peer = 3;
    Harness harness(policy);
    const std::string health = "GET /healthz HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
    // Opens `count` connections one after another and returns them along with the statuses. The
    // caller has to keep the returned connections: dropping them would close them and free the
    // places they are meant to occupy.
    const auto statuses_of = [&](std::size_t count) {
        // Each connection stays open after its answer, held until the server's silence ends it.
        std::vector<std::unique_ptr<RawConnection>> connections;
        std::string statuses;
        for (std::size_t i = 0; i < count; ++i) {
            connections.push_back(std::make_unique<RawConnection>(harness.port()));
            connections.back()->try_send(health);
            const auto reply = connections.back()->receive_until("\r\n\r\n");
            statuses += (statuses.empty() ? "" : " ") + status_of(reply);
            // The first read stops at the end of the head, so for a refusal the body is read
            // separately here, from the same connection.
            if (status_of(reply) == "503") {
                EXPECT_TRUE(has_error_body(connections.back()->receive_until("\"}")));
            }
        }
        return std::make_pair(std::move(connections), statuses);
    };
    const bool told_apart = processes_told_apart();
    std::size_t held_elsewhere = 0;
    // Declared outside the block below so that the other process, and the connections it holds,
    // last until the end of the test.
    std::optional<OtherProcess> other;
#if !defined(__SANITIZE_THREAD__)
    if (told_apart) {
        // The other process asks for four connections against a cap of three, so the fourth is
        // refused. It then pauses with `connections` still in scope, which keeps its three places
        // taken while this process counts what is left.
        other.emplace([&](const OtherProcess::Say& say) {
            auto [connections, statuses] = statuses_of(4);
            say(statuses);
            ::pause();
        });
        EXPECT_EQ(other->next_line(10s * slowdown), "200 200 200 503");
        held_elsewhere = 3;
    }
#endif
    // This process is another peer: it gets what the cap in all leaves, and no more than its own
    // cap where the server tells processes apart.
    const std::size_t allowed = told_apart ? std::min<std::size_t>(6 - held_elsewhere, 3) : 6;
    // One more than allowed, so the last connection has to be the refused one: for 3 the statuses
    // read "200 200 200 503".
    const auto [held, statuses] = statuses_of(allowed + 1);
    std::string expected;
    for (std::size_t i = 0; i < allowed; ++i) {
        expected += "200 ";
    }
    EXPECT_EQ(statuses, expected + "503");
}

TEST(HostileClient, OneBodyCapHoldsWhateverTheFraming) {
    Harness harness;
    const std::string head =
        "POST /v2/auth/request-verification HTTP/1.1\r\nHost: 127.0.0.1\r\n"
        "Content-Type: application/json\r\n";
    // Announced past the cap: refused before a byte of it is read.
    EXPECT_EQ(status_of(reply_to(harness.port(), head + "Content-Length: 33554433\r\n\r\n")),
              "413");

    // Chunked past the cap: refused once the cap is reached, the rest never read.
    RawConnection chunked(harness.port());
    chunked.send(head + "Transfer-Encoding: chunked\r\n\r\n");
    // A chunk's size is written in hexadecimal: 100000 is 1048576, the same as `1 << 20`, so each
    // send carries one mebibyte of body with its framing.
    const std::string megabyte = "100000\r\n" + std::string(1 << 20, ' ') + "\r\n";
    std::size_t sent = 0;
    // The count of 200 ends the loop even if the server goes on reading; otherwise it stops when
    // the server lets go of the connection or a send fails.
    while (sent < 200 && chunked.held() && chunked.try_send(megabyte)) {
        ++sent;
    }
    const auto reply = chunked.receive_until("\"}");
    EXPECT_EQ(status_of(reply), "413") << reply.substr(0, 200);
    EXPECT_TRUE(has_error_body(reply)) << reply;
    // About 32 chunks reach the cap. Socket buffers can take in some more before the client
    // notices the refusal, so the bound is twice that and not 33.
    EXPECT_LT(sent, 64u);

    // Within the cap, a chunked body reads as any other; a coding the server does not know is
    // refused.
    const std::string body = R"({"email":"ada@example.com"})";
    // The body is 27 bytes long, split into 5 and 22; the second chunk's size, 16, is hexadecimal
    // for 22. The split falls inside the key "email", so the server has to join the chunks before
    // it parses them. The zero-sized chunk ends the body.
    EXPECT_EQ(status_of(reply_to(harness.port(), head + "Transfer-Encoding: chunked\r\n\r\n" +
                                                     "5\r\n" + body.substr(0, 5) + "\r\n" +
                                                     "16\r\n" + body.substr(5) + "\r\n0\r\n\r\n")),
              "204");
    const auto gzip = reply_to(harness.port(), head + "Transfer-Encoding: gzip\r\n\r\n");
    EXPECT_EQ(status_of(gzip), "400");
    EXPECT_TRUE(has_error_body(gzip));
}

// Checking a large body, and writing a listing to readers that never read it, happen outside the
// server's lock: the listing is read a version at a time, each under the lock on its own.
TEST(HostileClient, LargeBodiesAndSlowReadersLeaveTheLockFree) {
    namespace versions = api::workspace::versions;
    using api::ring::RingGeneration;
    Harness harness;
    const auto account = harness.sign_up("ada@example.com");
    // Builds a push on top of version `basis`, with a fresh operation id each time. The payload is
    // encrypted to the account's own identity, as a client's would be.
    const auto push = [&](std::uint32_t basis, const std::string& payload) {
        return harness.request(
            Method::Post, {WorkspaceEndpoint{WorkspaceEndpoint::Versions{}}}, account.device.token,
            body(versions::PostWorkspaceVersionRequest{
                api::id::WorkspaceVersionOperationId::generate(),
                {RingGeneration(1), versions::Cursor(basis)},
                {versions::WorkspaceVersionKind::Change,
                 {RingGeneration(1), encrypted_to({account.identity.to_recipient()}, payload)},
                 {}}}));
    };
    const std::string megabyte(1 << 20, 'x');
    // Each push builds on the one before, from basis 1 to basis 6, so the pushes must succeed in
    // order; a failure stops the test, since the listing and the push on basis 7 rely on all six.
    for (std::uint32_t basis = 1; basis <= 6; ++basis) {
        ASSERT_TRUE(harness.typed<versions::PostWorkspaceVersionResponse>(push(basis, megabyte)));
    }
    const auto listing = raw_of(harness.request(
        Method::Get,
        {WorkspaceEndpoint{WorkspaceEndpoint::VersionsAfter{RingGeneration(1), std::nullopt}}},
        account.device.token));
    // At 30,000,000 letters the body stays below 32 MiB, so it is read and checked in full and
    // refused as an address with 400, not for its size with 413.
    const auto address =
        json_post("/v2/auth/request-verification",
                  R"({"email":")" + std::string(30'000'000, 'a') + R"(@example.com"})");
    // Storing a row of many megabytes takes SQLite a while of its own (half a second for 27 MB on
    // a loaded machine), which no request can avoid; reading and decoding it must not add to it.
    const auto large_push = raw_of(push(7, std::string(8 << 20, 'y')));

    // Created before the readers and the large bodies, so the watch spans all of them.
    HealthWatch health(harness);
    std::vector<std::unique_ptr<RawConnection>> readers;
    // Each reader asks for more than 6 MiB of versions and never receives any of it. The vector
    // keeps the connections open, so their replies can remain unfinished while the two large
    // requests below are served.
    for (int i = 0; i < 4; ++i) {
        readers.push_back(std::make_unique<RawConnection>(harness.port()));
        readers.back()->send(listing);
    }
    // Reading and checking 30 MB takes its time, on a thread of its own; so do reading, decoding
    // and writing a push of 11 MB in the form the store keeps.
    EXPECT_EQ(status_of(reply_to(harness.port(), address, 60s)), "400");
    EXPECT_EQ(status_of(reply_to(harness.port(), large_push, 60s)), "200");
    health.expect_prompt();
}

TEST(HostileClient, OneAccountCannotTakeEveryStream) {
    Policy policy;
    policy.streams_per_account = 2;
    Harness harness(policy);
    const auto ada = harness.sign_up("ada@example.com");
    const auto bob = harness.sign_up("bob@example.com");
    std::vector<std::unique_ptr<RawConnection>> streams;
    // The connection goes into `streams` before anything is sent, so the stream stays open after
    // the lambda returns and goes on counting against its account. Only the head is read, as the
    // body of an open stream has no end to wait for.
    const auto open = [&](const Account& account) {
        streams.push_back(std::make_unique<RawConnection>(harness.port()));
        streams.back()->send(events_request(account.device.token.token));
        return streams.back()->receive_until("\r\n\r\n");
    };
    EXPECT_EQ(status_of(open(ada)), "200");
    EXPECT_EQ(status_of(open(ada)), "200");
    const auto refused = open(ada);
    EXPECT_EQ(status_of(refused), "429") << refused;
    // `streams.back()` is still the refused connection. `open` read up to the end of the head, so
    // this reads the body, which has to tell the client how long to wait.
    EXPECT_NE(streams.back()->receive_until("}").find("retry_after_seconds"), std::string::npos);
    EXPECT_EQ(status_of(open(bob)), "200");
    // Two streams of the first account and one of the second; the refused request must not be
    // counted.
    EXPECT_EQ(harness.server().open_streams(), 3u);
}

TEST(HostileClient, WrongCodesAreLimitedPerPeerWhateverTheAddress) {
    Policy policy;
    Harness harness(policy);
    const auto device = api::id::DevicePublicId::generate();
    // Every guess is for another address with a code of its own, so no single code collects more
    // than one wrong try and only the count kept per peer can end the series. The real code is
    // read first to be certain that the guess differs from it.
    const auto guess = [&](int person) {
        const auto email = "person" + std::to_string(person) + "@example.com";
        EXPECT_TRUE(harness.empty(code_request(harness, email)));
        const auto code = harness.code("sign-in", email);
        return harness.typed<verify::PostAuthVerifyResponse>(
            verification(harness, email, wrong(code), device));
    };
    int person = 0;
    // The harness's clock does not move during the loop, so nothing refills between the guesses,
    // however slowly the test runs.
    for (; person < static_cast<int>(policy.wrong_codes_per_peer); ++person) {
        EXPECT_EQ(guess(person).error(), CloudError{CloudError::Unauthorized{}});
    }
    // The increment moves on to an address not used so far. If the limit were 5, persons 0 to 4
    // would be told their code is wrong, person 5 would be refused outright, and person 6 would
    // hold the right code below.
    const auto refused = guess(person++);
    ASSERT_FALSE(refused);
    EXPECT_TRUE(orvella::holds_alternative<CloudError::TooManyRequests>(refused.error().value))
        << failure_of(refused);
    // Even a right code waits: the peer is not heard until its bucket refills.
    const auto email = "person" + std::to_string(person) + "@example.com";
    EXPECT_TRUE(harness.empty(code_request(harness, email)));
    const auto right = harness.code("sign-in", email);
    // Asking for a code still works for this peer; only answering one is held back. The refusal
    // must leave the code intact, because the same one is sent again after the refill.
    EXPECT_FALSE(
        harness.typed<verify::PostAuthVerifyResponse>(verification(harness, email, right, device)));
    // Moves by exactly one refill period, which has to be enough for one more try and must not
    // outlast the code.
    harness.advance(policy.wrong_code_refill);
    EXPECT_TRUE(
        harness.typed<verify::PostAuthVerifyResponse>(verification(harness, email, right, device)));
}

TEST(HostileClient, AnotherProcessCannotLockAPersonOutOfTheirCode) {
#if defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "a forked child of a threaded process cannot run under the thread sanitizer";
#endif
    if (!processes_told_apart()) {
        GTEST_SKIP() << "this machine does not let the server tell processes apart";
    }
    Harness harness;
    const std::string email = "ada@example.com";
    const auto device = api::id::DevicePublicId::generate();
    ASSERT_TRUE(harness.empty(code_request(harness, email)));
    // Read before the other process starts, so this is the code the person asked for, whatever is
    // recorded for the address later.
    const auto code = harness.code("sign-in", email);

    // Another process asks for a code for the same address and guesses until refused.
    const auto ask = raw_of(code_request(harness, email));
    const auto guess =
        raw_of(verification(harness, email, wrong(code), api::id::DevicePublicId::generate()));
    OtherProcess other([&](const OtherProcess::Say& say) {
        std::string statuses = status_of(reply_to(harness.port(), ask));
        for (int i = 0; i < 6; ++i) {
            statuses += " " + status_of(reply_to(harness.port(), guess));
        }
        say(statuses);
    });
    // One answer to the request for a code, then six to the guesses: five are judged wrong and the
    // sixth is refused. Waiting for this line also makes sure that every guess has been answered
    // before the person's code is tried.
    EXPECT_EQ(other.next_line(10s * slowdown), "204 401 401 401 401 401 403");

    // The person's code was neither replaced nor used up.
    const auto verified =
        harness.typed<verify::PostAuthVerifyResponse>(verification(harness, email, code, device));
    EXPECT_TRUE(verified) << failure_of(verified);
}

TEST(HostileClient, AddressesAreTakenOnlyBareAndInLowerCase) {
    Harness harness;
    const char* other_forms[] = {
        R"(Vic <victim@v.test>)", R"(\"victim\"@v.test)",   R"(victim@v.test (work))",
        R"(victim(work)@v.test)", R"(<victim@v.test>)",     R"(victim@-v.test)",
        R"(victim..x@v.test)",    R"(victim\u202e@v.test)", R"(vic\u200ftim@v.test)",
    };
    for (const char* form : other_forms) {
        SCOPED_TRACE(form);
        // Both ways of asking for a code are tried, since each reads an address of its own from
        // the body.
        for (const char* path :
             {"/v2/auth/request-verification", "/v2/auth/recover/request-verification"}) {
            const auto reply = reply_to(
                harness.port(), json_post(path, std::string(R"({"email":")") + form + R"("})"));
            EXPECT_EQ(status_of(reply), "400") << reply;
            EXPECT_TRUE(has_error_body(reply));
        }
    }
    EXPECT_EQ(status_of(reply_to(harness.port(), json_post("/v2/auth/request-verification",
                                                           R"({"email":"Victim@V.Test"})"))),
              "204");
    // `code` throws when it finds no entry, so not throwing shows that the mixed-case address was
    // accepted and recorded in lower case.
    EXPECT_NO_THROW(harness.code("sign-in", "victim@v.test"));
}

TEST(HostileClient, ATokenIssuedBeforeTheAccountWasDeletedRegistersNothing) {
    using namespace api::account;
    Harness harness;
    const auto account = harness.sign_up("ada@example.com");
    // A second device signs in but does not register yet, which leaves a registration token that
    // belongs to an account still in existence.
    const auto verified = harness
                              .verify("ada@example.com", api::id::DevicePublicId::generate(),
                                      verify::LocalClient::New)
                              .value();
    const auto token =
        orvella::get<verify::RegistrationRequirement::Device>(
            orvella::get<verify::PostAuthVerifyResponse::RegistrationRequired>(verified.value)
                .requirement.value)
            .token;

    // Puts time between the sign-in code and the request for the deletion code. The registration
    // token must live through it, because the last check expects the deleted account, not the
    // token's age, as the reason for the refusal.
    harness.advance(std::chrono::seconds(60));
    ASSERT_TRUE(harness.empty(harness.request(
        Method::Post, {AccountEndpoint::DeleteRequestVerification}, account.device.token)));
    const auto deletion = harness.typed<PostAccountDeleteVerifyResponse>(
        harness.request(Method::Post, {AccountEndpoint::DeleteVerify}, account.device.token,
                        body(PostAccountDeleteVerifyRequest{
                            primitives::verification_code::VerificationCode::from_str(
                                harness.code("delete", "ada@example.com"))
                                .value()})));
    // Stops here on failure, since the deletion token is read from the result next.
    ASSERT_TRUE(deletion) << failure_of(deletion);
    ASSERT_TRUE(effects::http::command::decode_null_response(harness.perform(harness.request(
        Method::Delete, {AccountEndpoint::Account}, account.device.token,
        body(DeleteAccountRequest{
            deletion->deletion_token,
            AccountDeletionConfirmation::try_from("DELETE MY ACCOUNT").value()})))));

    // Apart from the deletion, this is the registration `add_device` carries out with success, so
    // the deleted account is what makes the difference.
    const auto registered =
        harness.typed<api::auth::register_::PostAuthRegisterResponse>(harness.request(
            Method::Post, {AuthEndpoint::Register}, effects::http::command::bearer(token),
            body(api::auth::register_::PostAuthRegisterRequest{
                api::auth::register_::DeviceRegistration{
                    device_name("Second machine"),
                    {api::id::ClientPublicId::generate(), linux_details(),
                     account.identity.to_recipient()}}})));
    ASSERT_FALSE(registered);
    // Checks the precise reason: a general refusal of the credentials would not tell the client
    // that the account is gone.
    EXPECT_EQ(registered.error(), rejected(Reason::AccountDeleted));
}

TEST(HostileClient, EveryRefusalIsAnErrorBody) {
    Harness harness;
    const auto account = harness.sign_up("ada@example.com");
    // Sent with the cases that reach an account's routes, so that missing credentials cannot be
    // what they are refused for.
    const std::string bearer = "Authorization: Bearer " + account.device.token.token + "\r\n";
    // Asks the server to close after its answer, so `reply_to` does not have to wait for an idle
    // connection to end.
    const std::string host = "Host: 127.0.0.1\r\nConnection: close\r\n";
    struct Case {
        const char* name;
        std::string request;
        std::string status;
    };
    // Framing is exact wherever it is not the point: the multipart body is 5 + 30 + 4 + 5 = 44
    // bytes. In the last case the chunk end `0\r\n\r\n` is itself 5 bytes, so both declarations
    // end at the same place and the refusal is for declaring two. An escaped slash in the path
    // matches no route and gives 404, while in an identifier the route matches and the value is
    // malformed, hence 400. The semicolon belongs to the query value and does not start a second
    // parameter.
    const Case cases[] = {
        {"a multipart body",
         "POST /v2/auth/request-verification HTTP/1.1\r\n" + host +
             "Content-Type: multipart/form-data; boundary=x\r\nContent-Length: 44\r\n\r\n"
             "--x\r\nContent-Disposition: form-data\r\n\r\n--x--",
         "400"},
        {"OPTIONS", "OPTIONS /v2/client HTTP/1.1\r\n" + host + "\r\n", "405"},
        {"TRACE", "TRACE /v2/client HTTP/1.1\r\n" + host + "\r\n", "405"},
        {"OPTIONS of everything", "OPTIONS * HTTP/1.1\r\n" + host + "\r\n", "400"},
        {"a lower-case method", "get /healthz HTTP/1.1\r\n" + host + "\r\n", "400"},
        {"GET with a body",
         "GET /v2/client HTTP/1.1\r\n" + host + bearer + "Content-Length: 2\r\n\r\n{}", "400"},
        {"a query value holding a semicolon",
         "GET /v2/workspace/versions?ringGeneration=1;afterCursor=0 HTTP/1.1\r\n" + host + bearer +
             "\r\n",
         "400"},
        {"an escaped slash in the path",
         "GET /v2/workspace%2fversions?ringGeneration=1 HTTP/1.1\r\n" + host + bearer + "\r\n",
         "404"},
        {"an escaped slash in an identifier",
         "GET /v2/workspace/assets/00000000-0000-4000-8000-000000000000%2fx HTTP/1.1\r\n" + host +
             bearer + "\r\n",
         "400"},
        {"a head past its size",
         "GET /healthz HTTP/1.1\r\n" + host + "X-Long: " + std::string(70'000, 'a') + "\r\n\r\n",
         "431"},
        {"a range of a refusal",
         "POST /v2/auth/request-verification HTTP/1.1\r\n" + host +
             "Content-Type: application/json\r\nRange: bytes=0-3\r\nContent-Length: 2\r\n\r\n{}",
         "400"},
        {"a malformed range", "GET /healthz HTTP/1.1\r\n" + host + "Range: bytes=0-0,x\r\n\r\n",
         "400"},
        {"a range in another unit", "GET /healthz HTTP/1.1\r\n" + host + "Range: items=1-2\r\n\r\n",
         "400"},
        {"a second host", "GET /healthz HTTP/1.1\r\n" + host + "Host: elsewhere\r\n\r\n", "400"},
        {"a body whose length is declared twice",
         "POST /v2/auth/request-verification HTTP/1.1\r\n" + host +
             "Content-Type: application/json\r\nContent-Length: 5\r\n"
             "Transfer-Encoding: chunked\r\n\r\n0\r\n\r\n",
         "400"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto reply = reply_to(harness.port(), c.request);
        EXPECT_EQ(status_of(reply), c.status) << reply.substr(0, 300);
        EXPECT_TRUE(has_error_body(reply)) << reply.substr(0, 300);
        // Nothing may be cut off or follow the error object; for the case with `bytes=0-3` this
        // shows that the range did not shorten the refusal.
        EXPECT_TRUE(reply.ends_with("\"}")) << reply.substr(0, 300);
        // The request asks to close the connection, as a refusal that ends it does: the reply says
        // so once.
        const auto head = reply.substr(0, reply.find("\r\n\r\n"));
        // This has to hold for the next check to mean anything: with no such header, `find` and
        // `rfind` would both give `npos` and compare equal. When it is there, equal positions mean
        // that it occurs once.
        EXPECT_NE(head.find("\r\nConnection: close"), std::string::npos) << head;
        EXPECT_EQ(head.find("\r\nConnection:"), head.rfind("\r\nConnection:")) << head;
    }

    // A POST that declares no length has no body, and is answered at once.
    RawConnection unframed(harness.port());
    const auto start = Clock::now();
    unframed.send(
        "POST /v2/auth/request-verification HTTP/1.1\r\nHost: 127.0.0.1\r\n"
        "Content-Type: application/json\r\n\r\n");
    const auto reply = unframed.receive_until("\"}");
    EXPECT_EQ(status_of(reply), "400") << reply;
    EXPECT_LT(Clock::now() - start, 1s * slowdown);
}

// Ciphertext does not compress, and a part of a JSON body reads as nothing: replies go out whole
// and as written, whatever ranges or codings the request asks for.
TEST(HostileClient, RepliesGoOutWholeAndUncompressed) {
    Harness harness;
    const auto account = harness.sign_up("ada@example.com");
    const std::string bearer = "Authorization: Bearer " + account.device.token.token + "\r\n";
    // The ranges cover one part, several parts and an open end. `bytes=500-900` lies wholly
    // outside the two bytes of "ok", yet the answer must still be 200 and not a range error.
    const std::string asks[] = {
        "Range: bytes=0-0\r\n",
        "Range: bytes=0-0,1-1\r\n",
        "Range: bytes=500-900\r\n",
        "Accept-Encoding: br\r\n",
        "Accept-Encoding: gzip, deflate\r\nRange: bytes=1-\r\n",
    };
    for (const auto& ask : asks) {
        SCOPED_TRACE(ask);
        for (const auto& [path, body_starts] :
             {std::pair<std::string, std::string>{"/healthz", "ok"}, {"/v2/client", "{\""}}) {
            const auto reply =
                reply_to(harness.port(), "GET " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\n" +
                                             bearer + ask + "Connection: close\r\n\r\n");
            const auto head = reply.substr(0, reply.find("\r\n\r\n"));
            EXPECT_EQ(status_of(reply), "200") << head;
            EXPECT_EQ(head.find("Content-Encoding"), std::string::npos) << head;
            EXPECT_EQ(head.find("Content-Range"), std::string::npos) << head;
            // Skips the four bytes of the blank line to reach the body. An honoured `bytes=1-`
            // would leave "k" of "ok", and `bytes=0-0` would leave "o", so neither could pass.
            EXPECT_TRUE(reply.substr(head.size() + 4).starts_with(body_starts)) << reply;
        }
    }
}

// The log names each request by its path, which the client chose: a line feed, an escape sequence
// or a directional override in it must neither start a line of its own, colour the terminal nor
// turn the line around.
TEST(HostileClient, ARequestCannotForgeOrColourTheLog) {
    std::ostringstream log;
    // Redirected before the harness is built, so whatever the server writes to `std::clog` from
    // its start onwards lands in `log`.
    auto* const terminal = std::clog.rdbuf(log.rdbuf());
    {
        // The inner scope stops and destroys the server before the buffer is switched back and
        // read, so no server thread is still writing to it.
        Harness harness;
        const auto reply = reply_to(harness.port(),
                                    "GET /x%0a2026-01-01T00:00:00Z%20INFO%20devserver:%20%1b[31mok"
                                    "%e2%80%ae%c2%85 HTTP/1.1\r\nHost: 127.0.0.1\r\n"
                                    "Connection: close\r\n\r\n");
        EXPECT_EQ(status_of(reply), "404");
    }
    // `log` is destroyed at the end of the test, so `std::clog` must have its own buffer back
    // before then.
    std::clog.rdbuf(terminal);
    const auto text = log.str();
    const auto line_start = text.find("GET /x");
    ASSERT_NE(line_start, std::string::npos) << text;
    // Takes the text up to the next line feed. Had the `%0a` been written as it is, the line would
    // end right after "/x" and the comparison would fail.
    const auto line = text.substr(line_start, text.find('\n', line_start) - line_start);
    // Each control or direction character becomes one question mark, however many bytes it has:
    // `%0a` and `%1b` are one byte each, `%e2%80%ae` is three and `%c2%85` two, so "ok" is
    // followed by exactly two marks. Spaces stay as they are.
    EXPECT_EQ(line, "GET /x?2026-01-01T00:00:00Z INFO devserver: ?[31mok?? 404");
}

TEST(HostileClient, NamesAndClientDetailsHoldOnlyCharactersThatPrintAsThemselves) {
    namespace recover = api::auth::recover;
    Harness harness;
    const auto account = harness.sign_up("ada@example.com");
    using Details = api::client::details::ClientDetails;
    // A device registered after a sign-in, and a device that recovers the account: each names
    // itself and describes its client.
    const auto registered = [&](const std::string& name, const Details& details) {
        const auto verified = harness
                                  .verify("ada@example.com", api::id::DevicePublicId::generate(),
                                          verify::LocalClient::New)
                                  .value();
        const auto& device = orvella::get<verify::RegistrationRequirement::Device>(
            orvella::get<verify::PostAuthVerifyResponse::RegistrationRequired>(verified.value)
                .requirement.value);
        const auto reply = harness.typed<api::auth::register_::PostAuthRegisterResponse>(
            harness.request(Method::Post, {AuthEndpoint::Register},
                            effects::http::command::bearer(device.token),
                            body(api::auth::register_::PostAuthRegisterRequest{
                                api::auth::register_::DeviceRegistration{
                                    device_name(name),
                                    {api::id::ClientPublicId::generate(), details,
                                     account.identity.to_recipient()}}})));
        return reply ? std::optional<CloudError>() : reply.error();
    };
    // Kept apart from `recovered`, which asks for a new code each time, so that the end of the
    // test can send a code that was already part of a refused request.
    const auto recovery_verified = [&](const std::string& code, const std::string& name,
                                       const Details& details) {
        const auto reply =
            harness.typed<recover::PostAuthRecoverVerifyEmailResponse>(harness.request(
                Method::Post, {AuthEndpoint::RecoverVerifyEmail}, std::nullopt,
                body(recover::PostAuthRecoverVerifyEmailRequest{
                    primitives::email::EmailAddress::from_str("ada@example.com").value(),
                    primitives::verification_code::VerificationCode::from_str(code).value(),
                    api::id::DevicePublicId::generate(), device_name(name), details})));
        return reply ? std::optional<CloudError>() : reply.error();
    };
    std::string recovery_code;
    const auto recovered = [&](const std::string& name, const Details& details) {
        // Moves the clock on before each request, since the codes for this address are asked for
        // one after another.
        harness.advance(60s);
        EXPECT_TRUE(harness.empty(harness.request(
            Method::Post, {AuthEndpoint::RecoverRequestVerification}, std::nullopt,
            body(recover::PostAuthRecoverRequestVerificationRequest{
                primitives::email::EmailAddress::from_str("ada@example.com").value()}))));
        // Stored outside the lambda, so the latest recovery code is still at hand after the loops.
        recovery_code = harness.code("recover", "ada@example.com");
        return recovery_verified(recovery_code, name, details);
    };
    // The length of 7 is given for the first text because a plain C string would end at the NUL
    // and leave "Lap", which holds nothing to refuse.
    const std::pair<const char*, std::string> texts[] = {
        {"a NUL", std::string("Lap\0top", 7)},
        {"an escape sequence", "\x1b[31mLaptop"},
        {"a right-to-left override", "Lap\u202Epot"},
        {"a directional isolate", "Lap\u2067top"},
        {"a C1 control", "Lap\u0085top"},
    };
    for (const auto& [what, text] : texts) {
        // Five texts in two places over two flows make 20 attempts, and each has to be refused in
        // the same way.
        for (const bool in_details : {false, true}) {
            for (const bool recovering : {false, true}) {
                SCOPED_TRACE(std::string(what) + (in_details ? " in the details" : " in the name") +
                             (recovering ? " of a recovery" : " of a registration"));
                auto details = linux_details();
                if (in_details) {
                    details.os_name = text;
                }
                // Only one field holds the odd text at a time: when it is in the details, the name
                // is an ordinary "Laptop", so a refusal points at the field under test.
                const auto name = in_details ? std::string("Laptop") : text;
                EXPECT_EQ(recovering ? recovered(name, details) : registered(name, details),
                          CloudError{CloudError::BadRequest{}});
            }
        }
    }
    // A refusal spends no code: the device that sent it may send the same code again.
    EXPECT_EQ(recovery_verified(recovery_code, "Laptop", linux_details()), std::nullopt);
}

}  // namespace
}  // namespace hostile_client
}  // namespace orvella::devserver::testing
