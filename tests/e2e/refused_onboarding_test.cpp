// A picture chosen for a contact on the onboarding's people step while the disk refuses: no
// screen of an active workspace is there to keep it, yet it is not lost. The contact's row says
// it is not saved and why for as long as the disk refuses, the picture is stored once the disk
// takes writes without being chosen again, and the onboarding finishes with it.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>

#include "app/core/encryption/testing/scrypt_work_factor.hpp"
#include "app/core/view/authenticated/active/ready/workspace_activity/onboard/people/people_screen_view_model.hpp"
#include "app/core/view/authenticated/active/ready/workspace_activity/workspace_activity_view_model.hpp"
#include "app/core/view/components/catalog/save_refusal_text.hpp"
#include "tests/e2e/activity_events.hpp"
#include "tests/e2e/burst_changes.hpp"
#include "tests/e2e/devices.hpp"
#include "tests/e2e/refusing_disk.hpp"
#include "tests/e2e/stored_asset.hpp"
#include "tests/e2e/stored_workspace.hpp"

namespace orvella::e2e {
namespace {

using namespace std::chrono_literals;
namespace onboarding_views = view::authenticated::active::ready::workspace_activity;
using PeopleContact = onboarding_views::onboard::people::PeopleContactViewModel;

// Hopper's row on the people step, while the step is shown.
std::optional<PeopleContact> hopper_row(const view::ViewModel& view) {
    const auto* workspace = workspace_of(view);
    const auto* onboarding =
        workspace == nullptr
            ? nullptr
            : orvella::get_if<onboarding_views::WorkspaceActivityViewModel::Onboarding>(
                  &workspace->activity.value);
    const auto* people =
        onboarding == nullptr
            ? nullptr
            : orvella::get_if<onboarding_views::onboard::OnboardingStepViewModel::People>(
                  &onboarding->step.value);
    if (people == nullptr) {
        return std::nullopt;
    }
    for (const auto& group : people->screen->groups) {
        for (const auto& contact : group.contacts) {
            if (contact.name == "Grace Hopper") {
                return contact;
            }
        }
    }
    return std::nullopt;
}

// Whether the stored workspace holds Hopper with a picture.
bool hopper_has_picture(const ScriptedShell& shell) {
    for (const auto& [id, contact] : stored_workspace(shell).contacts) {
        if (contact.last_name == "Hopper") {
            return contact.avatar.has_value();
        }
    }
    return false;
}

TEST(RefusedOnboarding, APictureTheDiskRefusedIsToldOnItsRowAndStoredOnceItTakesWrites) {
    const encryption::testing::ScopedScryptWorkFactor cheap_identity(10);
    for (const auto& disk : full_and_read_only()) {
        SCOPED_TRACE(disk.name);
        LocalServer server;
        ScriptedShell shell(server, device(1));
        ASSERT_NO_FATAL_FAILURE(open_cheaply(shell, server));
        send_each(shell, send::onboarding_to_people());
        shell.set_quiet_period(20ms);
        shell.settle();
        const auto writes = refuse_writes(shell, disk, [](const std::string&) { return true; });

        send_each(shell, send::onboarding_contact("Grace", "Hopper", picture));
        shell.settle();
        const auto notice = "Not saved. " + view::components::save_refusal_text(
                                                disk.kind, localization::Locale::English);
        const auto expect_told = [&] {
            const auto row = hopper_row(shell.view());
            ASSERT_TRUE(row.has_value()) << "the contact is not listed";
            EXPECT_EQ(row->picture_refusal, notice);
        };
        expect_told();
        EXPECT_EQ(sync_status(shell), disk.status);
        // Tried again at two retries and refused: still told.
        const auto asked = *writes.count;
        shell.advance(6s);
        shell.advance(6s);
        shell.settle();
        expect_told();
        EXPECT_GT(*writes.count, asked) << "the disk was not tried again";

        *writes.refusing = false;
        bool retried = false;
        for (int turn = 0; turn < 20 && !retried; ++turn) {
            shell.advance(1s);
            const auto row = hopper_row(shell.view());
            retried = row && !row->picture_refusal;
        }
        EXPECT_TRUE(retried) << "still told as not saved once the disk takes writes";
        ASSERT_TRUE(settles_synced(shell));
        EXPECT_TRUE(hopper_has_picture(shell))
            << "the picture was not stored once the disk took writes";

        send_each(shell, send::onboarding_finish());
        ASSERT_TRUE(settles_synced(shell));
        EXPECT_TRUE(hopper_has_picture(shell)) << "the onboarding finished without the picture";
    }
}

}  // namespace
}  // namespace orvella::e2e
