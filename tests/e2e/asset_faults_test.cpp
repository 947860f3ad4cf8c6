// A picture set on one of two devices of the account while its upload, or the other device's
// download, meets a fault, one at a time: the transient answers of the version push and pull,
// a download whose bytes are not what was uploaded (changed or cut short on the way), and an
// outage outlasting the upload's attempts. The workspace stays open and the picture reaches the
// other device once the server answers again, with no restart. A picture the server lacks is
// done without: the workspace goes on. A picture the other device's disk refuses to store waits
// for the disk.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "app/core/encryption/codec/base64.hpp"
#include "app/core/view/wire.hpp"
#include "tests/e2e/activity_events.hpp"
#include "tests/e2e/devices.hpp"
#include "tests/e2e/refusing_disk.hpp"
#include "tests/e2e/server_fault_table.hpp"
#include "tests/e2e/stored_asset.hpp"
#include "tests/e2e/stored_workspace.hpp"

namespace orvella::e2e {
namespace {

using namespace std::chrono_literals;
using effects::http::HttpResult;
using encryption::codec::Base64Alphabet;
using Bytes = std::vector<std::uint8_t>;

// The server's reply to a download with its encrypted picture changed by `change`.
Fault changed_picture(std::function<void(Bytes&)> change) {
    Fault fault;
    fault.altered = [change = std::move(change)](HttpResult served) {
        auto* ok = orvella::get_if<HttpResult::Ok>(&served.value);
        if (ok == nullptr) {
            return served;
        }
        auto& body = ok->response.body;
        auto reply = nlohmann::json::parse(body.begin(), body.end());
        auto& text = reply["payload"]["encryptedPayload"];
        auto bytes =
            encryption::codec::decode_base64(text.get<std::string>(), Base64Alphabet::UrlSafe)
                .value();
        change(bytes);
        text = encryption::codec::encode_base64(bytes, Base64Alphabet::UrlSafe);
        const auto changed = reply.dump();
        body.assign(changed.begin(), changed.end());
        return served;
    };
    return fault;
}

// Every fault of a transfer, and for the download the bytes that are not what was uploaded.
std::vector<FaultCase> download_faults() {
    auto cases = faults();
    cases.push_back({"a byte of the picture changed",
                     changed_picture([](Bytes& bytes) { bytes[bytes.size() - 2] ^= 0x40; })});
    cases.push_back({"the picture cut short",
                     changed_picture([](Bytes& bytes) { bytes.resize(bytes.size() - 16); })});
    return cases;
}

// The n-th fault's picture: the same start, told apart by its last byte.
Bytes picture_for(std::size_t n) {
    auto bytes = picture;
    bytes.push_back(static_cast<std::uint8_t>(n));
    return bytes;
}

// Whether the device holds `bytes` as the user's accepted picture, where its windows read it.
bool shows_picture(const ScriptedShell& shell, const Bytes& bytes) {
    if (!holds_accepted_picture(shell, 2)) {
        return false;
    }
    const auto avatar = stored_workspace(shell).user_avatar;
    if (!avatar) {
        return false;
    }
    const auto path = stored_scope(shell)
                          .workspace_directory()
                          .asset_content(api::ring::RingGeneration(2), avatar->document_asset_id,
                                         avatar->content_extension)
                          .path()
                          .value;
    const auto files = shell.disk.paths();
    return std::find(files.begin(), files.end(), path) != files.end() &&
           shell.disk.at(path) == bytes;
}

// How many requests of that method and path the device sent, answered or met by a fault.
std::ptrdiff_t requests_to(const ScriptedShell& shell, const std::string& method,
                           const std::string& path) {
    return std::count_if(shell.exchanges().begin(), shell.exchanges().end(),
                         [&](const testing::support::Exchange& exchange) {
                             return exchange.request.method == method &&
                                    exchange.request.url.find(path) != std::string::npos;
                         });
}

class AssetFaults : public DevicesBehindFaults {};

TEST_F(AssetFaults, APictureWhoseUploadMeetsAFaultReachesTheOtherDeviceAfterIt) {
    const auto cases = upload_faults();
    for (std::size_t n = 0; n < cases.size(); ++n) {
        const auto& [name, fault, times] = cases[n];
        const auto bytes = picture_for(n);
        first.script_http(faulty("PUT", "/v2/workspace/assets/", fault, times));
        first.send(send::user_avatar(bytes, "png"));
        first.settle();
        expect_working(first, name);
        ASSERT_TRUE(recovers(first, second, [&] {
            return shows_picture(second, bytes) && shows_synced(first);
        })) << name;
        EXPECT_TRUE(shows_picture(first, bytes)) << name;
        EXPECT_EQ(stored_workspace(second), stored_workspace(first)) << name;
    }
}

TEST_F(AssetFaults, APictureWhoseDownloadMeetsAFaultReachesTheDeviceAfterIt) {
    const auto cases = download_faults();
    for (std::size_t n = 0; n < cases.size(); ++n) {
        const auto& [name, fault, times] = cases[n];
        const auto bytes = picture_for(n);
        second.script_http(faulty("GET", "/v2/workspace/assets/", fault, times));
        first.send(send::user_avatar(bytes, "png"));
        ASSERT_TRUE(first.run_until([&](const view::ViewModel&) { return shows_synced(first); }))
            << name;
        second.settle();
        expect_working(second, name);
        ASSERT_TRUE(recovers(second, first, [&] {
            return shows_picture(second, bytes) && shows_synced(second);
        })) << name;
        EXPECT_EQ(failed_screen(second.view()), nullptr) << name;
        EXPECT_EQ(stored_workspace(second), stored_workspace(first)) << name;
    }
}

// Bytes that never match are asked for as often as any unreadable answer, and then take the
// path of a bad picture: the workspace ends, saying in a person's words that its data could not
// be read (the detail stays in the log).
TEST_F(AssetFaults, ADownloadWhoseBytesNeverMatchEndsAsABadPictureAfterItsAttempts) {
    const auto changed = download_faults().back().fault;
    second.script_http(faulty("GET", "/v2/workspace/assets/", changed, 100));
    first.send(send::user_avatar(picture, "png"));
    ASSERT_TRUE(first.run_until([&](const view::ViewModel&) { return shows_synced(first); }));
    ASSERT_TRUE(recovers(second, first, [&] { return failed_screen(second.view()) != nullptr; }));
    // The first download and its five retries.
    EXPECT_EQ(requests_to(second, "GET", "/v2/workspace/assets/"), 6);
    EXPECT_EQ(failed_screen(second.view())->activity.reason,
              "Orvella stopped because some of your workspace's data could not be read. Restart to "
              "try again. If it stops again, sign out and sign in to download your workspace "
              "again.");
}

// An outage outlasting the upload's attempts: the upload is set aside, the window says the
// connection is coming back, and the upload resumes by itself, riding out the rest of it.
TEST_F(AssetFaults, APictureWhoseUploadOutlastsItsAttemptsReachesTheOtherDeviceAfterIt) {
    const std::string assets = "/v2/workspace/assets/";
    first.script_http(faulty("PUT", assets, reply(503), 8));
    first.send(send::user_avatar(picture, "png"));
    // The first upload and its five retries, then the upload set aside.
    ASSERT_TRUE(recovers(first, second, [&] { return requests_to(first, "PUT", assets) == 6; }));
    expect_riding_out(first, "set aside");
    EXPECT_FALSE(shows_synced(first));
    ASSERT_TRUE(recovers(first, second, [&] {
        return shows_picture(second, picture) && shows_synced(first) && shows_synced(second);
    }));
    // Two more faults after it resumed, then the upload the server took.
    EXPECT_EQ(requests_to(first, "PUT", assets), 9);
    EXPECT_EQ(failed_screen(first.view()), nullptr);
    EXPECT_EQ(stored_workspace(second), stored_workspace(first));
}

// An upload refused with a 409 naming no refusal until it is set aside, while the commit naming
// the picture waits for it: once the server answers the device again, whichever request it
// answers (a pull of the other device's change, the client record polled when a third device
// asks to join), the picture goes within seconds, not after the set-aside upload's own timer of
// a quarter to half a minute.
TEST_F(AssetFaults, APictureWhose409EndedGoesOnceTheServerAnswersAnotherRequest) {
    const std::string assets = "/v2/workspace/assets/";
    ScriptedShell third(account.server, device(3));
    const std::vector<std::pair<std::string, std::function<void()>>> answers{
        {"a pull of the other device's change",
         [&] { send_each(second, send::add_contact("Pulled", "Beside")); }},
        {"the client record polled for a device asking to join",
         [&] { join_as_pending(third, account.server); }},
    };
    for (std::size_t n = 0; n < answers.size(); ++n) {
        const auto& [name, answer_another] = answers[n];
        const auto bytes = picture_for(n);
        const auto sent_before = requests_to(first, "PUT", assets);
        first.script_http(faulty("PUT", assets, reply(409), 6));
        first.send(send::user_avatar(bytes, "png"));
        // The first upload and its five retries, then the upload set aside.
        ASSERT_TRUE(recovers(first, second, [&] {
            return requests_to(first, "PUT", assets) == sent_before + 6;
        })) << name;
        EXPECT_FALSE(shows_picture(second, bytes)) << name;

        answer_another();
        EXPECT_TRUE(within_seconds(first, second, [&] { return shows_picture(second, bytes); }))
            << name << ": the picture waited out its timer";
        ASSERT_TRUE(recovers(first, second, [&] {
            return shows_picture(second, bytes) && shows_synced(first) && shows_synced(second);
        })) << name;
        EXPECT_EQ(stored_workspace(second), stored_workspace(first)) << name;
    }
}

// A picture the server lost, or never received, is not asked for again this session and ends
// nothing: the other device's later changes still arrive, and no failure screen shows.
TEST_F(AssetFaults, APictureTheServerLacksLeavesTheOtherDeviceWorkingWithoutIt) {
    const std::string assets = "/v2/workspace/assets/";
    second.script_http(faulty("GET", assets, reply(404), 100));
    first.send(send::user_avatar(picture, "png"));
    ASSERT_TRUE(first.run_until([&](const view::ViewModel&) { return shows_synced(first); }));
    // The other device asks for the picture once it has heard of it, which may wait for the
    // least time between two polls for pokes.
    ASSERT_TRUE(recovers(second, first, [&] { return requests_to(second, "GET", assets) == 1; }));
    send_each(first, send::add_contact("Later", "Change"));
    ASSERT_TRUE(recovers(second, first, [&] {
        return holds_contact(second, "Later Change") && shows_synced(second);
    }));
    expect_working(second, "a picture the server lacks");
    EXPECT_FALSE(shows_picture(second, picture));
    EXPECT_EQ(requests_to(second, "GET", assets), 1);
}

// The refusing device stays open and says why through three rounds of the storage retry timer,
// with none of its refused writes tried again between them and at most `per_round` in each.
void expect_waiting_for_the_disk(ScriptedShell& shell, const RefusingDisk& disk,
                                 const RefusedWrites& writes, int per_round) {
    shell.settle();
    expect_working(shell, disk.name);
    EXPECT_EQ(sync_status(shell), disk.status) << disk.name;
    const auto before_timer = *writes.count;
    shell.answer_some(400, 50ms);
    EXPECT_EQ(*writes.count, before_timer) << disk.name << ": tried again with no timer";
    for (int round = 0; round < 3; ++round) {
        shell.advance(5s);
        expect_working(shell, disk.name);
        EXPECT_EQ(sync_status(shell), disk.status) << disk.name;
    }
    EXPECT_LE(*writes.count - before_timer, 3 * per_round) << disk.name;
}

bool in_assets(const std::string& path) {
    return path.find("/assets/") != std::string::npos;
}

// A picture whose download the other device's disk refuses to store, full or read-only: that
// device stays open and says why, tries the download again on the storage retry timer only, and
// holds the picture once its disk takes writes again, with no restart.
TEST_F(AssetFaults, APictureTheDiskRefusesToStoreReachesTheDeviceOnceItTakesWrites) {
    for (std::size_t n = 0; n < full_and_read_only().size(); ++n) {
        const auto disk = full_and_read_only()[n];
        const auto bytes = picture_for(n);
        const auto refused = refuse_writes(second, disk, in_assets);
        first.send(send::user_avatar(bytes, "png"));
        ASSERT_TRUE(comes_to_refuse(first, second, refused))
            << disk.name << ": the picture was never stored";
        // One download's three writes a round.
        ASSERT_NO_FATAL_FAILURE(expect_waiting_for_the_disk(second, disk, refused, 3));
        EXPECT_FALSE(shows_picture(second, bytes)) << disk.name;

        *refused.refusing = false;
        ASSERT_TRUE(recovers(second, first, [&] {
            return shows_picture(second, bytes) && shows_synced(second);
        })) << disk.name;
        EXPECT_EQ(stored_workspace(second), stored_workspace(first)) << disk.name;
    }
}

// A picture whose upload its own device's disk refuses to record as in flight: the device stays
// open and says why, the version naming the picture waits for it, and the picture reaches the
// other device once the disk takes writes again.
TEST_F(AssetFaults, APictureWhoseUploadTheDiskRefusesReachesTheOtherDeviceOnceItTakesWrites) {
    for (std::size_t n = 0; n < full_and_read_only().size(); ++n) {
        const auto disk = full_and_read_only()[n];
        const auto bytes = picture_for(n);
        const auto refused = refuse_writes(first, disk, [](const std::string& path) {
            return in_assets(path) && path.ends_with("/inflight.upload");
        });
        first.send(send::user_avatar(bytes, "png"));
        ASSERT_TRUE(comes_to_refuse(first, second, refused))
            << disk.name << ": the upload was never recorded";
        ASSERT_NO_FATAL_FAILURE(expect_waiting_for_the_disk(first, disk, refused, 1));

        *refused.refusing = false;
        ASSERT_TRUE(recovers(first, second, [&] {
            return shows_picture(second, bytes) && shows_synced(first);
        })) << disk.name;
        EXPECT_TRUE(shows_picture(first, bytes)) << disk.name;
        EXPECT_EQ(stored_workspace(second), stored_workspace(first)) << disk.name;
    }
}

}  // namespace
}  // namespace orvella::e2e
