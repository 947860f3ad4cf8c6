// What an attacker or an unlucky network does to the server: hostile bodies, held event streams,
// connections that send a byte and stall. The health probe must keep answering promptly through
// all of it, and the server's files must stay its owner's.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <fstream>
#include <thread>
#include <vector>

#include "app/core/api/workspace/version.hpp"
#include "server/bodies.hpp"
#include "server/data_files.hpp"
#include "server/event_hub.hpp"
#include "server/tests/harness.hpp"
#include "server/tests/raw_client.hpp"

namespace orvella::devserver::testing {
namespace robustness {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// Joins copies of a text with the separator between them and none in front: "{}" three times with
// "," gives "{},{},{}". Zero times gives an empty text.
std::string repeated(const std::string& unit, std::size_t times, const std::string& separator) {
    std::string text;
    // Counts one separator more than is used, 9 bytes for the 8 of that example, so even the
    // largest body is built without growing the string again.
    text.reserve((unit.size() + separator.size()) * times);
    for (std::size_t i = 0; i < times; ++i) {
        text += i == 0 ? "" : separator;
        text += unit;
    }
    return text;
}

struct BodyCase {
    std::string name;
    std::string type;
    std::string body;
    // The start of the reply: its status line, then a text its body holds.
    std::string status;
    // Empty when there is nothing to look for in the body, as with the 204 reply.
    std::string explained;
};

TEST(Robustness, HostileBodiesAreRefusedQuicklyWhileTheServerKeepsAnswering) {
    Harness harness;
    // Each "{}," is 3 bytes, so the three bodies come to about 270 KB, 900 KB and 30 MB. The first
    // stays under the limit on the number of values and is refused for its type. The other two are
    // refused for their count.
    const std::string objects = "{\"email\":[" + repeated("{}", 90'000, ",") + "]}";
    const std::string megabyte = "{\"email\":[" + repeated("{}", 300'000, ",") + "]}";
    const std::string large = "{\"email\":[" + repeated("{}", 10'000'000, ",") + "]}";
    const std::vector<BodyCase> cases = {
        {"an array of objects where a text belongs", "application/json", objects, "400",
         "expected a string"},
        {"1 MB of it", "application/json", megabyte, "400", "values"},
        {"30 MB of it", "application/json", large, "400", "values"},
        {"invalid UTF-8", "application/json", "{\"email\":\"\xff\"}", "400", "UTF-8"},
        {"a truncated sequence in a key", "application/json", "{\"e\xe2\x82\":1}", "400", "UTF-8"},
        {"more values than any body of the API has", "application/json",
         "[" + repeated("0", 200'000, ",") + "]", "400", "values"},
        {"nesting past the reader's depth", "application/json",
         repeated("[", 100, "") + repeated("]", 100, ""), "400", "nesting"},
        {"a media type in capitals", "Application/JSON; charset=UTF-8",
         R"({"email":"ada@example.com"})", "204", ""},
    };
    // Set up before the first case and judged after the last, so that it spans all of them.
    HealthWatch health(harness);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases post to the same endpoint, and the last is a valid request that must succeed,
        // so they are kept a minute apart on the harness's clock.
        harness.advance(std::chrono::seconds(60));
        // A connection for each case keeps unread parts of one reply out of the next.
        RawConnection connection(harness.port());
        const auto start = Clock::now();
        connection.send(post("/v2/auth/request-verification", c.type, c.body));
        // Stops at the blank line after the headers, which is enough for the status. The
        // explanation is in the body, which may arrive later and is waited for separately.
        const auto reply = connection.receive_until("\r\n\r\n");
        EXPECT_TRUE(reply.starts_with("HTTP/1.1 " + c.status)) << reply.substr(0, 200);
        if (!c.explained.empty()) {
            EXPECT_NE(connection.receive_until(c.explained).find(c.explained), std::string::npos);
        }
        // The time runs from before the send, so it includes handing over the whole body. The
        // limit is stretched by slowdown.
        EXPECT_LT(Clock::now() - start, 3s * slowdown);
    }
    health.expect_prompt();
}

TEST(Robustness, RefusalsCarryTheBodiesTheClientReads) {
    Harness harness;
    const auto account = harness.sign_up("ada@example.com");
    // Ends with its own line break, so it can be appended to a request line, or twice over for the
    // case of a repeated header.
    const std::string bearer = "Authorization: Bearer " + account.device.token.token + "\r\n";
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"GET /v2/nothing HTTP/1.1\r\n", "404"},
        {"DELETE /v2/client/session HTTP/1.1\r\n" + bearer +
             "Content-Type: application/json\r\nContent-Length: 2\r\n\r\n{}",
         "400"},
        {"GET /v2/client?x=1 HTTP/1.1\r\n" + bearer, "400"},
        {"GET /v2/workspace/versions?ringGeneration=%FF HTTP/1.1\r\n" + bearer, "400"},
        {"GET /v2/client HTTP/1.1\r\n" + bearer + bearer, "400"},
    };
    for (const auto& [request, status] : cases) {
        SCOPED_TRACE(request);
        RawConnection connection(harness.port());
        // A case that already contains the blank line is a complete request with its body. The
        // others stop after their headers and are finished here.
        const bool has_body = request.find("\r\n\r\n") != std::string::npos;
        connection.send(request + (has_body ? "" : "Host: 127.0.0.1\r\n\r\n"));
        // These two characters close the last string and the object around it, so waiting for them
        // reads the error body to its end.
        const auto reply = connection.receive_until("\"}");
        EXPECT_TRUE(reply.starts_with("HTTP/1.1 " + status)) << reply;
        EXPECT_NE(reply.find("{\"error\":"), std::string::npos) << reply;
    }
}

// A stalled connection holds a thread until the read timeout, a stream for as long as it is open.
// The watch starts once all of them are held, not while the server is still taking them in: an
// answer that meets that burst on a loaded machine says nothing about what holding them costs.
TEST(Robustness, HeldStreamsAndStalledConnectionsLeaveRoomForOtherRequests) {
    Harness harness;
    const auto account = harness.sign_up("ada@example.com");
    // The vector owns the connections, which keeps them open until the test ends.
    std::vector<std::unique_ptr<RawConnection>> stalled;
    for (int i = 0; i < 70; ++i) {
        stalled.push_back(std::make_unique<RawConnection>(harness.port()));
        ASSERT_TRUE(stalled.back()->connected());
        // One letter starts a request line but does not finish it, so the server has to go on
        // waiting for the rest.
        stalled.back()->send("G");
    }
    std::vector<std::unique_ptr<RawConnection>> streams;
    for (int i = 0; i < 64; ++i) {
        streams.push_back(std::make_unique<RawConnection>(harness.port()));
        streams.back()->send(events_request(account.device.token.token));
    }
    // Each stream greets once the hub has taken it. One client keeps a few streams: each new one
    // ended its oldest, whose connection then lets go of it.
    for (auto& stream : streams) {
        // A stream that was turned away or closed without a greeting fails here, before anything
        // is measured.
        ASSERT_NE(stream->receive_until(": open").find(": open"), std::string::npos);
    }
    // The ended streams are let go by their own connections, some time after the greeting, so the
    // count is polled until it settles.
    ASSERT_TRUE(eventually(
        [&] { return harness.server().open_streams() == EventHub::streams_per_client; }));

    HealthWatch health(harness);
    health.expect_prompt();
    // Every answer came while all of it was still held.
    EXPECT_EQ(harness.server().open_streams(), EventHub::streams_per_client);
    // Had the stalled connections been dropped during the watch, prompt answers would say nothing
    // about holding them.
    EXPECT_TRUE(std::all_of(stalled.begin(), stalled.end(),
                            [](const auto& connection) { return connection->held(); }));
}

TEST(Robustness, LoggingOutEndsTheStreamOpenedWithThatToken) {
    Harness harness;
    const auto account = harness.sign_up("ada@example.com");
    RawConnection stream(harness.port());
    stream.send(events_request(account.device.token.token));
    // Logging out before the greeting could overtake the stream's request, which would then be
    // refused instead of ended.
    ASSERT_NE(stream.receive_until(": open").find(": open"), std::string::npos);
    ASSERT_TRUE(harness.empty(harness.request(effects::http::command::Method::Delete,
                                              {ClientEndpoint::Session}, account.device.token)));
    EXPECT_TRUE(stream.reply_ended());
}

TEST(Robustness, OverlongClientDetailsAreRefused) {
    Harness harness;
    const auto account = harness.sign_up("ada@example.com");
    const auto device_id = api::id::DevicePublicId::generate();
    // A device id the server has not seen leads to the answer that registration is required, and
    // that answer holds the token the registration below needs.
    const auto verified =
        harness.verify("ada@example.com", device_id, api::auth::verify::LocalClient::New).value();
    // This and the device below refer into verified, which has to outlive them.
    const auto& requirement =
        orvella::get<api::auth::verify::PostAuthVerifyResponse::RegistrationRequired>(
            verified.value)
            .requirement;
    const auto& device =
        orvella::get<api::auth::verify::RegistrationRequirement::Device>(requirement.value);
    auto details = linux_details();
    // 10 << 20 is 10,485,760 characters. The other details are the ordinary ones, so this length
    // is the only ground for a refusal.
    details.os_version = std::string(10 << 20, 'x');
    const auto registered =
        harness.typed<api::auth::register_::PostAuthRegisterResponse>(harness.request(
            Method::Post, {AuthEndpoint::Register}, effects::http::command::bearer(device.token),
            body(api::auth::register_::PostAuthRegisterRequest{
                api::auth::register_::DeviceRegistration{
                    device_name("Second machine"),
                    {api::id::ClientPublicId::generate(), details,
                     account.identity.to_recipient()}}})));
    // The error is BadRequest and not PayloadTooLarge: the body as a whole is let in, and the
    // field is what gets refused.
    ASSERT_FALSE(registered);
    EXPECT_EQ(registered.error(), CloudError{CloudError::BadRequest{}});
}

TEST(Robustness, LongListingsLeaveRoomForOtherRequestsAndReadAsTheCodecWritesThem) {
    namespace versions = api::workspace::versions;
    using api::ring::RingGeneration;
    Harness harness;
    const auto account = harness.sign_up("ada@example.com");
    const std::string megabyte(1 << 20, 'x');
    // Each push names the cursor it builds on. Sign-up has left a version at cursor 1, so the
    // first push has basis 1 and the last basis 16. A basis that skipped ahead would not follow on
    // from the version before.
    for (std::uint32_t basis = 1; basis <= 16; ++basis) {
        const versions::PostWorkspaceVersionRequest push{
            api::id::WorkspaceVersionOperationId::generate(),
            {RingGeneration(1), versions::Cursor(basis)},
            {versions::WorkspaceVersionKind::Change,
             {RingGeneration(1), encrypted_to({account.identity.to_recipient()}, megabyte)},
             {}}};
        ASSERT_TRUE(harness.typed<versions::PostWorkspaceVersionResponse>(
            harness.request(Method::Post, {WorkspaceEndpoint{WorkspaceEndpoint::Versions{}}},
                            account.device.token, body(push))));
    }
    // Without a cursor the listing starts at the beginning, so each reply carries all the megabyte
    // payloads.
    const auto listing = harness.request(
        Method::Get,
        {WorkspaceEndpoint{WorkspaceEndpoint::VersionsAfter{RingGeneration(1), std::nullopt}}},
        account.device.token);
    // Starts after the pushes, so that only the listings are measured.
    HealthWatch health(harness);
    std::vector<HttpResult> results;
    for (int i = 0; i < 3; ++i) {
        results.push_back(harness.perform(listing));
    }
    health.expect_prompt();
    for (const auto& result : results) {
        const auto& reply = orvella::get<HttpResult::Ok>(result.value).response.body;
        const std::string text(reply.begin(), reply.end());
        const auto listed =
            effects::http::command::decode_response<versions::GetWorkspaceVersionsResponse>(result);
        ASSERT_TRUE(listed) << failure_of(listed);
        // The 16 pushes and the version from sign-up.
        EXPECT_EQ(listed->versions.size(), 17u);
        // Writing the decoded listing again must give the very text that was received, so a
        // difference in key order or spacing fails even where the values agree.
        EXPECT_EQ(text, bodies::write(*listed));
    }
}

// Keeps the nine permission bits and drops the file type: 0100755 becomes 0755. The struct starts
// zeroed, so a path that cannot be read gives 0, which matches no mode expected below.
mode_t mode_of(const std::filesystem::path& path) {
    struct stat status {};
    ::stat(path.c_str(), &status);
    return status.st_mode & 0777;
}

TEST(Robustness, DataFilesAreTheOwnersAlone) {
    orvella::testing::support::TemporaryFolder folder("orvella-devserver-files");
    const auto data = folder.file("data");
    const auto shared = folder.file("shared");
    std::filesystem::create_directories(data);
    std::filesystem::create_directories(shared);
    // Set explicitly, because the modes given at creation depend on the umask of whoever runs the
    // tests.
    std::filesystem::permissions(data, std::filesystem::perms(0755));
    std::filesystem::permissions(shared, std::filesystem::perms(0777));
    // The temporary stream creates the file and closes it within this statement, before its mode
    // is set.
    std::ofstream(data / "devserver.sqlite3") << "";
    std::filesystem::permissions(data / "devserver.sqlite3", std::filesystem::perms(0644));

    ServerOptions options;
    options.database = (data / "devserver.sqlite3").string();
    options.codes_file = shared / "codes.txt";
    // An empty optional means success. The call narrows what exists already and creates the codes
    // file, which was not there before.
    ASSERT_EQ(secure_data_files(options), std::nullopt);
    EXPECT_EQ(mode_of(data), 0700u);
    EXPECT_EQ(mode_of(data / "devserver.sqlite3"), 0600u);
    EXPECT_EQ(mode_of(shared / "codes.txt"), 0600u);
    // A folder the codes file was merely put in is not the server's to narrow.
    EXPECT_EQ(mode_of(shared), 0777u);

    // Two levels of folder are missing here, so the call has to create the path as well as the
    // file.
    options.database = (folder.file("new") / "deeper" / "devserver.sqlite3").string();
    options.codes_file.reset();
    ASSERT_EQ(secure_data_files(options), std::nullopt);
    EXPECT_EQ(mode_of(folder.file("new") / "deeper"), 0700u);
    EXPECT_EQ(mode_of(options.database), 0600u);
    // The server must be able to start on the empty file prepared for it. Port 0 lets the system
    // pick a free one.
    DevServer server(options);
    EXPECT_TRUE(server.start(0));
}

}  // namespace
}  // namespace robustness
}  // namespace orvella::devserver::testing
