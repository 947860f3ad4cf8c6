/*
 * Builds JSON documents as text, decodes them into the client API types, and checks the values,
 * the refusals, the printed forms and the text written back. The snapshot documents are joined
 * from two constant fragments by small string builders, so a case can alter one part and leave the
 * rest valid. Two parameterized suites run one test body over a table: refused documents in one,
 * device names in the other. The other tests stand alone, and no test changes shared state, so
 * their order doesn't matter.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/core/api/client/snapshot.hpp"
#include "app/core/api/json/document.hpp"
#include "app/core/api/tests/fixtures.hpp"

namespace orvella::api::client {
namespace {

// The blanks around Desk matter: the joined case expects the decoded name to be "Desk", so
// trimming has to happen while decoding and not only when a name is built directly.
const std::string client_json =
    R"({"id":"00000000-0000-4000-8000-00000000000a","details":{"shellType":"linux",)"
    R"("osName":"Debian","osVersion":"12","browserName":null,"browserVersion":null},)"
    R"("device":{"id":"00000000-0000-4000-8000-00000000000d","name":"  Desk  "}})";
// Its one client is "joined" even where the snapshot around it is "active", so the two statuses
// can't be mistaken for each other in a check.
const std::string account_json =
    R"({"user":{"id":"00000000-0000-4000-8000-00000000000e","profile":{"firstName":"Ada",)"
    R"("lastName":"Li"},"email":"ada@example.com"},"devices":[{"device":{"id":)"
    R"("00000000-0000-4000-8000-00000000000d","name":"Desk"},"clients":[{"id":)"
    R"("00000000-0000-4000-8000-00000000000a","shellType":"web","status":"joined",)"
    R"("lastSeenAt":"2026-06-17T12:00:00Z","requestedAt":"2026-06-16T12:00:00Z"}]}]})";

// `extra` lands inside the outer object, after workspace, so it must be empty or begin with a
// comma: `,"snapshotRequest":null` gives `..."cursor":5},"snapshotRequest":null}`.
std::string sync_json(const std::string& extra = "") {
    return std::string(R"({"ring":{"generation":2,"recipients":[]},)") +
           R"("workspace":{"ringGeneration":2,"cursor":5})" + extra + "}";
}

// The status comes last, so the decoder meets account and sync before the tag that decides whether
// they are allowed. `rest` must be empty or start with a comma.
std::string snapshot(const std::string& status, const std::string& rest) {
    return R"({"client":)" + client_json + rest + R"(,"status":")" + status + "\"}";
}

// `sync` is pasted in as raw JSON, which lets the refusal cases pass an object that lacks a member
// or holds a value out of range.
std::string active(const std::string& sync) {
    return snapshot("active", R"(,"account":)" + account_json + R"(,"sync":)" + sync);
}

TEST(ClientSnapshot, ReadsEachStatusWhereverTheTagStands) {
    const auto joined = json::decode<ClientSnapshot>(snapshot("joined", ""));
    ASSERT_TRUE(joined.has_value()) << joined.error();
    EXPECT_EQ(joined->access_state(), ClientAccessState::Joined);
    EXPECT_EQ(joined->client().device.name.as_str(), "Desk");
    EXPECT_EQ(to_string(*joined),
              "joined client 00000000-0000-4000-8000-00000000000a on device "
              "00000000-0000-4000-8000-00000000000d");

    const auto full = json::decode<ClientSnapshot>(active(sync_json()));
    ASSERT_TRUE(full.has_value()) << full.error();
    // A reference into `full`, which therefore has to outlive it.
    const auto& shape = orvella::get<ClientSnapshot::Active>(full->value);
    EXPECT_EQ(shape.account->devices.at(0).clients.at(0).status, ClientAccessState::Joined);
    EXPECT_EQ(shape.sync->snapshot_request, std::nullopt);
    // Written back with the tag first and an absent request as null; read back the same.
    const auto written = json::encode(*full);
    EXPECT_TRUE(written.starts_with(R"({"status":"active","client":)")) << written;
    EXPECT_EQ(json::decode<ClientSnapshot>(written), *full);
    const ClientSnapshot copy = *full;
    EXPECT_EQ(copy, *full);
}

// `name` becomes part of the test's name, where GoogleTest takes only letters, digits and
// underscores and wants no name twice in a suite.
struct Refusal {
    std::string name;
    std::string document;
};

class ClientSnapshotRefused : public ::testing::TestWithParam<Refusal> {};

// One fault anywhere, even deep inside sync, must fail the whole decode; a partly filled snapshot
// is no result. The error text isn't checked.
TEST_P(ClientSnapshotRefused, AsAWhole) {
    EXPECT_FALSE(json::decode<ClientSnapshot>(GetParam().document).has_value());
}

// "Active" differs from the accepted tag only in its capital. The cursor 4294967296 is 2^32, one
// more than 32 unsigned bits hold. In the last two cases the type under reasons and the members
// beside it disagree: "both" comes with serverRequest alone, and "serverRequest" comes with an
// added ringChanges. Without that addition, the SyncSnapshot test below accepts the same request.
INSTANTIATE_TEST_SUITE_P(
    Documents, ClientSnapshotRefused,
    ::testing::Values(
        Refusal{"joined_with_account", snapshot("joined", R"(,"account":)" + account_json)},
        Refusal{"active_without_sync", snapshot("active", R"(,"account":)" + account_json)},
        Refusal{"unknown_status", snapshot("Active", "")},
        Refusal{"sync_without_workspace", active(R"({"ring":{"generation":2,"recipients":[]}})")},
        Refusal{"cursor_out_of_range",
                active(R"({"ring":{"generation":2,"recipients":[]},)"
                       R"("workspace":{"ringGeneration":2,"cursor":4294967296}})")},
        Refusal{"both_reasons_missing_one",
                active(sync_json(R"(,"snapshotRequest":{"sourceRingGeneration":1,)"
                                 R"("targetRingGeneration":2,"basisCursor":0,)"
                                 R"("reasons":{"type":"both","serverRequest":)"
                                 R"({"requestedAtCursor":3}}})"))},
        Refusal{"ring_changes_with_server_request",
                active(sync_json(R"(,"snapshotRequest":{"sourceRingGeneration":1,)"
                                 R"("targetRingGeneration":2,"basisCursor":0,)"
                                 R"("reasons":{"type":"serverRequest","serverRequest":)"
                                 R"({"requestedAtCursor":3},"ringChanges":{}}})"))}),
    [](const auto& test_case) { return test_case.param.name; });

TEST(SyncSnapshot, ReadsANullRequestAsNoneAndAServerRequest) {
    const auto none = json::decode<SyncSnapshot>(sync_json(R"(,"snapshotRequest":null)"));
    ASSERT_TRUE(none.has_value()) << none.error();
    EXPECT_EQ(none->snapshot_request, std::nullopt);
    const auto requested = json::decode<SyncSnapshot>(
        sync_json(R"(,"snapshotRequest":{"sourceRingGeneration":1,"targetRingGeneration":2,)"
                  R"("basisCursor":0,"reasons":{"type":"serverRequest","serverRequest":)"
                  R"({"requestedAtCursor":3}}})"));
    ASSERT_TRUE(requested.has_value()) << requested.error();
    // Comparing the whole variant checks the kind of reason and the cursor inside it together.
    EXPECT_EQ(requested->snapshot_request->reasons,
              SnapshotReasons{SnapshotReasons::ServerRequest{
                  ServerSnapshotRequest{workspace::versions::Cursor(3)}}});
}

// The two forms order the fields differently: the short one puts the cursor first, the debug one
// the generation. The values 2 and 5 differ, so a swap would show.
TEST(WorkspaceHead, PrintsCursorThenGeneration) {
    const WorkspaceHead head{ring::RingGeneration(2), workspace::versions::Cursor(5)};
    EXPECT_EQ(to_string(head), "workspace @ cursor 5 ring generation 2");
    EXPECT_EQ(debug_string(head), "WorkspaceHead { ring_generation: 2, cursor: 5 }");
}

struct NameCase {
    std::string text;
    // Which of the two it holds is told by `accepted`.
    std::string result;  // the name, or the refusal's text
    bool accepted;
};

class DeviceNames : public ::testing::TestWithParam<NameCase> {};

TEST_P(DeviceNames, AreTrimmedAndBoundedInCharacters) {
    const auto name = update::DeviceName::try_from(GetParam().text);
    // Stops here on a mismatch, so that a name is never compared with the text of a refusal.
    ASSERT_EQ(name.has_value(), GetParam().accepted);
    EXPECT_EQ(name ? name->as_str() : update::to_string(name.error()), GetParam().result);
}

std::string repeated(const std::string& unit, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) {
        text += unit;
    }
    return text;
}

INSTANTIATE_TEST_SUITE_P(
    Texts, DeviceNames,
    ::testing::Values(
        NameCase{" \t Mac \n", "Mac", true}, NameCase{"   ", "device name cannot be empty", false},
        NameCase{"\u3000\u00a0", "device name cannot be empty", false},
        NameCase{repeated("a", 100), repeated("a", 100), true},
        NameCase{repeated("a", 101), "device name cannot exceed 100 characters", false},
        NameCase{repeated("\u00e9", 100), repeated("\u00e9", 100), true},
        NameCase{repeated("\U0001F600", 101), "device name cannot exceed 100 characters", false}));

TEST(ClientAccessState, ParsesExactlyItsThreeWords) {
    EXPECT_EQ(client_access_state_from_str("joined"), ClientAccessState::Joined);
    // Matching is exact: neither a capital nor a blank on either side is forgiven, and the message
    // repeats the text with its blanks.
    for (const char* text : {"Active", " active", "active "}) {
        const auto state = client_access_state_from_str(text);
        ASSERT_FALSE(state.has_value());
        EXPECT_EQ(error::to_string(state.error()),
                  "invalid enum: " + std::string(text) + " is not a valid client access state");
    }
}

// A browser name without a version prints nothing about the browser. Filling in the version on the
// same object brings both out, so the missing half alone made the difference.
TEST(ClientDetails, PrintTheBrowserOnlyWhenBothPartsAreKnown) {
    details::ClientDetails details{details::ShellType::Linux, "Debian", "12", "Firefox",
                                   std::nullopt};
    EXPECT_EQ(details::to_string(details), "linux on Debian 12");
    details.browser_version = "128";
    EXPECT_EQ(details::to_string(details), "linux on Debian 12 (Firefox 128)");
    EXPECT_EQ(json::encode(details), R"({"shellType":"linux","osName":"Debian","osVersion":"12",)"
                                     R"("browserName":"Firefox","browserVersion":"128"})");
}

// The refused document is the accepted one without clientId.
TEST(GetClientSessionResponse, NeedsBothMembers) {
    EXPECT_TRUE(json::decode<session::GetClientSessionResponse>(
                    R"({"status":"active","clientId":"00000000-0000-4000-8000-00000000000a"})")
                    .has_value());
    EXPECT_FALSE(
        json::decode<session::GetClientSessionResponse>(R"({"status":"active"})").has_value());
}

}  // namespace
}  // namespace orvella::api::client
