// A picture download the server never answers, beside changes made on the downloading device:
// each change is stored and answered within a second while the download hangs, with the device's
// clock standing still, so no time-out of the download lets them through. The versions do not wait
// for the picture: the other device's changes arrive and this device's reach it within seconds.
// Once the server answers, the picture and the changes reach both devices. A picture whose upload
// hangs while the other device's change is pulled over it still reaches that device afterwards.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

#include "app/core/view/wire.hpp"
#include "tests/e2e/activity_events.hpp"
#include "tests/e2e/burst_changes.hpp"
#include "tests/e2e/devices.hpp"
#include "tests/e2e/integration_answers.hpp"
#include "tests/e2e/onboarded_devices.hpp"
#include "tests/e2e/server_fault_table.hpp"
#include "tests/e2e/stored_asset.hpp"
#include "tests/e2e/stored_workspace.hpp"

namespace orvella::e2e {
namespace {

using namespace std::chrono_literals;

constexpr std::uint64_t added_contacts = 10;
// Well above a local save's few milliseconds, well below any wait for the network.
constexpr auto answer_budget = 1s;

bool transferring_picture(const ScriptedShell& shell, const std::string& method) {
    return std::any_of(
        shell.unanswered().begin(), shell.unanswered().end(),
        [&](const shared::ffi::Request& request) {
            const auto* http = orvella::get_if<effects::http::HttpEffect>(&request.effect.value);
            return http != nullptr && http->request.method == method &&
                   http->request.url.find("/v2/workspace/assets/") != std::string::npos;
        });
}

bool downloading_picture(const ScriptedShell& shell) {
    return transferring_picture(shell, "GET");
}

// Every request of that method to the path hangs: by default the pictures'.
ScriptedShell::HttpScript hanging(std::string method, std::string path = "/v2/workspace/assets/") {
    return [method = std::move(method), path = std::move(path)](
               const effects::http::HttpRequest& request) -> std::optional<Fault> {
        if (request.method == method && request.url.find(path) != std::string::npos) {
            return Fault{};
        }
        return std::nullopt;
    };
}

// The first device sets a picture whose download the second's server never answers.
class HungPicture : public ::testing::Test {
  protected:
    // True once the second device waits for the download.
    bool download_hangs() {
        second.script_http(hanging("GET"));
        first.send(send::user_avatar(picture, "png"));
        return first.run_until([&](const view::ViewModel&) { return shows_synced(first); }) &&
               recovers(second, first, [&] { return downloading_picture(second); });
    }
    // The first device's server answers what hung at last: the contact's picture it set reaches
    // the second device, and both hold the same workspace.
    bool picture_reaches_second(const auto& contact) {
        first.script_http({});
        first.serve_hung();
        return recovers(first, second,
                        [&] {
                            return holds_accepted_picture(second, 2) && shows_synced(first) &&
                                   shows_synced(second) &&
                                   stored_workspace(first) == stored_workspace(second);
                        }) &&
               stored_workspace(second).contacts.at(contact).avatar.has_value();
    }
    // The server answers the download at last: the picture and every change reach both devices.
    bool download_answered() {
        second.script_http({});
        second.serve_hung();
        return recovers(second, first, [&] {
            return holds_accepted_picture(second, 2) && shows_synced(second) &&
                   stored_workspace(first) == stored_workspace(second);
        });
    }

    OnboardedDevices account;
    ScriptedShell& first = account.first;
    ScriptedShell& second = account.second;
};

TEST_F(HungPicture, ChangesBesideAHungPictureDownloadAreAnsweredAtOnce) {
    ASSERT_TRUE(download_hangs());

    // Sent one after another, each once the one before was answered, as a script would.
    const auto answered_with_the_contact = [&](std::uint64_t n) {
        const auto answer = answer_within(second, burst_request_id(n), answer_budget);
        return answer.has_value() &&
               orvella::holds_alternative<IntegrationAnswer::Contact>(answer->value);
    };
    for (std::uint64_t n = 1; n <= added_contacts; ++n) {
        second.send(add_burst_contact(n));
        EXPECT_TRUE(answered_with_the_contact(n)) << "add " << n;
    }
    const auto contacts = stored_workspace(second).contacts;
    const auto grace = std::find_if(contacts.begin(), contacts.end(), [](const auto& entry) {
        return entry.second.last_name == "Hopper";
    });
    ASSERT_NE(grace, contacts.end());
    const auto update = added_contacts + 1;
    second.send(rename_contact(update, domain_identifiers::ContactIdValue::from(grace->first)));
    EXPECT_TRUE(answered_with_the_contact(update)) << "update";
    EXPECT_TRUE(downloading_picture(second)) << "the download still hangs";

    ASSERT_TRUE(download_answered());
    const auto synced = stored_workspace(first).contacts;
    EXPECT_EQ(synced.size(), added_contacts + 1);
    EXPECT_EQ(synced.at(grace->first).first_name, "Renamed " + std::to_string(update));
    expect_working(second, "a hung picture download");
}

TEST_F(HungPicture, ChangesOfBothDevicesFlowBesideAHungPictureDownload) {
    ASSERT_TRUE(download_hangs());

    send_each(first, send::add_contact("Arrived", "Beside"));
    ASSERT_TRUE(first.run_until([&](const view::ViewModel&) { return shows_synced(first); }));
    EXPECT_TRUE(within_seconds(second, first, [&] {
        return holds_contact(second, "Arrived Beside");
    })) << "another device's change waits for the picture";
    send_each(second, send::add_contact("Pushed", "Beside"));
    EXPECT_TRUE(within_seconds(second, first, [&] {
        return holds_contact(first, "Pushed Beside");
    })) << "this device's change waits for the picture";
    EXPECT_TRUE(downloading_picture(second)) << "the download still hangs";
    expect_working(second, "a hung picture download");

    ASSERT_TRUE(download_answered());
}

// The pull rewrites the stored upload of the device's change while the picture is still on its
// way: the version pushed once the picture is up names it, so the other device downloads it.
TEST_F(HungPicture, AContactsPictureWhoseUploadHangsThroughAPullReachesTheOtherDevice) {
    const auto contacts = stored_workspace(first).contacts;
    ASSERT_FALSE(contacts.empty());
    const auto contact = contacts.begin()->first;
    first.script_http(hanging("PUT"));
    first.send(
        send::contact_avatar(domain_identifiers::ContactIdValue::from(contact), picture, "png"));
    const auto stored_unsent = [&] {
        return std::ranges::any_of(first.disk.paths(), [](const std::string& path) {
            return path.ends_with("/pending.upload");
        });
    };
    ASSERT_TRUE(recovers(first, second,
                         [&] { return transferring_picture(first, "PUT") && stored_unsent(); }));

    send_each(second, send::add_contact("Pulled", "Over"));
    ASSERT_TRUE(second.run_until([&](const view::ViewModel&) { return shows_synced(second); }));
    ASSERT_TRUE(within_seconds(first, second, [&] { return holds_contact(first, "Pulled Over"); }));
    EXPECT_TRUE(transferring_picture(first, "PUT")) << "the upload still hangs";

    ASSERT_TRUE(picture_reaches_second(contact));
}

// A picture set while the device's push of an earlier change hangs: the push is accepted at
// last, and the version that follows it names the picture, so the other device downloads it.
TEST_F(HungPicture, AContactsPictureSetWhileAPushHangsReachesTheOtherDevice) {
    const auto contacts = stored_workspace(first).contacts;
    ASSERT_FALSE(contacts.empty());
    const auto contact = contacts.begin()->first;
    first.script_http(hanging("POST", "/v2/workspace/versions"));
    send_each(first, send::add_contact("Pushed", "First"));
    const auto pushing = [&] {
        return std::ranges::any_of(first.unanswered(), [](const shared::ffi::Request& request) {
            const auto* http = orvella::get_if<effects::http::HttpEffect>(&request.effect.value);
            return http != nullptr && http->request.method == "POST" &&
                   http->request.url.find("/v2/workspace/versions") != std::string::npos;
        });
    };
    ASSERT_TRUE(recovers(first, second, pushing));
    first.send(
        send::contact_avatar(domain_identifiers::ContactIdValue::from(contact), picture, "png"));
    // The picture's own lane uploads it beside the hanging push; its version waits for the push.
    for (int second_passed = 0; second_passed < 5; ++second_passed) {
        first.advance(1s);
    }
    ASSERT_TRUE(pushing()) << "the push still hangs";

    ASSERT_TRUE(picture_reaches_second(contact));
    EXPECT_TRUE(holds_contact(second, "Pushed First"));
}

}  // namespace
}  // namespace orvella::e2e
