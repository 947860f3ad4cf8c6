// Byte layouts of the root view model and the values under it, which the core writes and the
// shell reads.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

#include "app/core/model/initialized/authenticating/api_health_probe.hpp"
#include "app/core/model/model.hpp"
#include "app/core/view/commands/commands_view_model.hpp"
#include "app/core/view/view_model.hpp"
#include "app/core/view/wire.hpp"
#include "lib/wire/testing/layout_table.hpp"

namespace orvella::view {
namespace {

using badge::ApplicationBadgeViewModel;
using client_invalidation::ClientInvalidationViewModel;
using color::AppColor;
using components::command::Command;
using components::command::CommandAction;
using icon::AppIcon;
using lock_recovery::LockRecoveryViewModel;
using model::initialized::authenticating::ApiHealthProbe;
using wire::testing::Bytes;
using wire::testing::concat;
using wire::testing::hex;
using wire::testing::index;
using wire::testing::layout;
using wire::testing::refused;
using wire::testing::refused_index;
using wire::testing::text;
using wire::testing::zero_count;

// Pins the number each sampled enum or variant case has on the wire. A case is a four-byte
// little-endian index, so AppIcon::SentimentPositive, case 20, gives 14 00 00 00. A payload
// follows its index with no padding: Due{3} is index 2 and then eight bytes for the 64-bit count,
// while Clear and Preserve end after four bytes. Inserting a case ahead of others shifts their
// numbers, and a shell built for the old ones would show the wrong icon, colour or state.
TEST(ViewValueLayout, IconsColoursAndBadges) {
    // An empty string still takes its eight-byte zero count, so Offline{""} is twelve bytes: index
    // 2 and then the count.
    wire::testing::expect_layouts({
        layout("IconActivateContact", AppIcon::ActivateContact, "00 00 00 00"),
        layout("IconAlign", AppIcon::Align, "03 00 00 00"),
        layout("IconSentimentPositive", AppIcon::SentimentPositive, "14 00 00 00"),
        layout("IconMove", AppIcon::Move, "22 00 00 00"),
        layout("ColourAlign", AppColor::Align, "00 00 00 00"),
        layout("ColourPartner", AppColor::Partner, "07 00 00 00"),
        layout("ColourSentimentPositive", AppColor::SentimentPositive, "0C 00 00 00"),
        layout("BadgeClear", ApplicationBadgeViewModel{ApplicationBadgeViewModel::Clear{}},
               "00 00 00 00"),
        layout("BadgePreserve", ApplicationBadgeViewModel{ApplicationBadgeViewModel::Preserve{}},
               "01 00 00 00"),
        layout("BadgeDue3", ApplicationBadgeViewModel{ApplicationBadgeViewModel::Due{3}},
               "02 00 00 00 03 00 00 00 00 00 00 00"),
        // The shell caps what it shows; the wire carries the whole count.
        layout("BadgeDueLargest",
               ApplicationBadgeViewModel{
                   ApplicationBadgeViewModel::Due{std::numeric_limits<std::uint64_t>::max()}},
               "02 00 00 00 FF FF FF FF FF FF FF FF"),
        layout("HealthChecking", ApiHealthProbe{ApiHealthProbe::Checking{}}, "00 00 00 00"),
        layout("HealthOnline", ApiHealthProbe{ApiHealthProbe::Online{}}, "01 00 00 00"),
        layout("HealthOfflineEmpty", ApiHealthProbe{ApiHealthProbe::Offline{""}},
               concat({index(2), zero_count})),
        layout("RouteAuthentication", authenticating::verify::VerifyCodeEventRoute::Authentication,
               "00 00 00 00"),
        layout("RouteRotateRecoveryKey",
               authenticating::verify::VerifyCodeEventRoute::RotateRecoveryKey, "02 00 00 00"),
        layout("SyncSynced",
               authenticated::active::ready::workspace_conductor_sync_status::
                   WorkspaceConductorSyncStatusViewModel::Synced,
               "00 00 00 00"),
        layout("SyncFailed",
               authenticated::active::ready::workspace_conductor_sync_status::
                   WorkspaceConductorSyncStatusViewModel::Failed,
               "05 00 00 00"),
        layout("SyncDiskFull",
               authenticated::active::ready::workspace_conductor_sync_status::
                   WorkspaceConductorSyncStatusViewModel::DiskFull,
               "06 00 00 00"),
        layout("SyncCannotSave",
               authenticated::active::ready::workspace_conductor_sync_status::
                   WorkspaceConductorSyncStatusViewModel::CannotSave,
               "07 00 00 00"),
        layout("SyncUnreadable",
               authenticated::active::ready::workspace_conductor_sync_status::
                   WorkspaceConductorSyncStatusViewModel::Unreadable,
               "08 00 00 00"),
        layout("SyncServerDisagrees",
               authenticated::active::ready::workspace_conductor_sync_status::
                   WorkspaceConductorSyncStatusViewModel::ServerDisagrees,
               "09 00 00 00"),
    });
    // The text form is separate from the wire form: it spells the case out, and Offline appends
    // its reason after a colon and a space.
    EXPECT_EQ(to_string(ApiHealthProbe{ApiHealthProbe::Checking{}}), "checking");
    EXPECT_EQ(to_string(ApiHealthProbe{ApiHealthProbe::Online{}}), "online");
    EXPECT_EQ(to_string(ApiHealthProbe{
                  ApiHealthProbe::Offline{"The API health endpoint is rate limited."}}),
              "offline: The API health endpoint is rate limited.");
}

// The lock recovery's retry: root case 3 with the initializing phase's event, as the menu carries
// it back unchanged. Its inner layout belongs to the initializing phase, so an unpopulated
// command is used here and the event's bytes are those of the time-change event.
Command retry_command() {
    // On the wire these fields follow in order: the label, tag 00 for the absent option, action
    // index 18, event index 2 and 01 for the closing true. LockRecoveryWithRetry below spells out
    // the same bytes, so a change here needs one there.
    return Command{"Retry", std::nullopt, CommandAction::Retry,
                   model::Event{model::Event::TimeChanged{}}, true};
}

// Structs have no header or field count; their fields simply follow one another. Three empty
// strings therefore give 3 x 8 = 24 zero bytes and the four diagnostics strings 32. An optional
// field costs one tag byte, 00 when absent, or 01 with the value behind it. Failed closes with two
// one-byte fields, both zero when only the message is given.
TEST(ViewValueLayout, NoticesDiagnosticsAndStages) {
    wire::testing::expect_layouts({
        layout("InvalidationEmpty", ClientInvalidationViewModel{}, Bytes(24, 0)),
        layout("Invalidation", ClientInvalidationViewModel{"h", "m", "a"},
               concat({text("h"), text("m"), text("a")})),
        layout("LockRecoveryWithoutRetry", LockRecoveryViewModel{"m", std::nullopt},
               concat({text("m"), hex("00")})),
        layout("LockRecoveryWithRetry", LockRecoveryViewModel{"m", retry_command()},
               concat({text("m"), hex("01"), text("Retry"), hex("00"), index(18), index(2),
                       hex("01")})),
        layout("DiagnosticsEmpty", SystemDiagnosticsViewModel{}, Bytes(32, 0)),
        layout("Diagnostics", SystemDiagnosticsViewModel{"local", "u", "d", "n"},
               concat({text("local"), text("u"), text("d"), text("n")})),
        layout("LoadingEmpty", Stage{Stage::Loading{}}, concat({index(0), zero_count})),
        layout("Failed", Stage{Stage::Failed{"x"}}, concat({index(1), text("x"), hex("00 00")})),
        layout("FulfillingClientInvalidation",
               Stage{Stage::FulfillingClientInvalidation{{"h", "m", "a"}}},
               concat({index(4), text("h"), text("m"), text("a")})),
    });
    // Differs in the last field alone, so the comparison has to reach past the first two strings.
    EXPECT_NE((ClientInvalidationViewModel{"h", "m", "a"}),
              (ClientInvalidationViewModel{"h", "m", "b"}));
}

// Each list is probed with the index right after its last case: Clear, Preserve and Due take 0 to
// 2, so badge 3 must fail. Adding a case makes its probe valid, and the row then has to move up by
// one. CommandAction and the option tag are reached through LockRecoveryViewModel, so the bytes
// before them must be well formed, or decoding would stop earlier with another error. The input
// ends at the bad value, which shows that it is refused before anything after it is read.
TEST(ViewValueLayout, IndicesBeyondTheCasesAreRefused) {
    wire::testing::expect_refusals({
        refused_index<AppIcon>("AppIcon35", index(35), "AppIcon", 35, 35),
        refused_index<AppColor>("AppColor13", index(13), "AppColor", 13, 13),
        refused_index<ApplicationBadgeViewModel>("Badge3", index(3), "ApplicationBadgeViewModel", 3,
                                                 3),
        refused_index<ApiHealthProbe>("ApiHealthProbe3", index(3), "ApiHealthProbe", 3, 3),
        refused_index<Stage>("Stage5", index(5), "Stage", 5, 5),
        refused_index<authenticated::active::ready::workspace_conductor_sync_status::
                          WorkspaceConductorSyncStatusViewModel>(
            "SyncStatus10", index(10), "WorkspaceConductorSyncStatusViewModel", 10, 10),
        refused_index<authenticating::verify::VerifyCodeEventRoute>("Route3", index(3),
                                                                    "VerifyCodeEventRoute", 3, 3),
        refused_index<LockRecoveryViewModel>(
            "CommandAction62", concat({text("m"), hex("01"), text("r"), hex("00"), index(62)}),
            "CommandAction", 62, 62),
        refused<LockRecoveryViewModel>("RetryTagTwo", concat({text("m"), hex("02")}),
                                       "invalid value: integer `2`, expected an option tag 0 or 1",
                                       "Incorrect value for option tag: 2"),
    });
}

// The whole root view model: scene, stage, commands, title, diagnostics, badge, nothing after.
TEST(RootViewModelLayout, FieldsInOrder) {
    // The base value: the scene keeps its default, which is written as index 0, and the title,
    // diagnostics and menus stay empty. The other views are copies of it, so they differ only in
    // the fields assigned below.
    ViewModel loading;
    loading.stage = Stage{Stage::Loading{}};
    loading.badge = ApplicationBadgeViewModel{ApplicationBadgeViewModel::Preserve{}};
    ViewModel invalidation = loading;
    invalidation.scene = scene::SceneViewModel::Initializing;
    invalidation.stage = Stage{Stage::FulfillingClientInvalidation{{"h", "m", "a"}}};
    invalidation.title = "Orvella";
    invalidation.badge = ApplicationBadgeViewModel{ApplicationBadgeViewModel::Clear{}};
    // Copied from loading rather than from invalidation, so the title is empty and the stage is
    // still Loading.
    ViewModel active = loading;
    active.scene = scene::SceneViewModel::Active;
    active.commands.lock_recovery = LockRecoveryViewModel{"m", std::nullopt};
    active.badge = ApplicationBadgeViewModel{ApplicationBadgeViewModel::Due{2}};
    // Every menu section absent, an empty help menu and no Quit label: five tags and nine empty
    // strings.
    const Bytes no_menus(77, 0);
    // The 77 bytes of no_menus are 5 one-byte tags plus 9 x 8 bytes of string counts. The first
    // tag belongs to the lock recovery notice, so the active row writes 01, the message and 00 for
    // its missing retry, and then only the other 76 zeros. Bytes(32, 0) is the empty diagnostics.
    // The badge comes last, with its count if it is Due.
    wire::testing::expect_layouts({
        layout(
            "Loading", loading,
            concat({index(0), index(0), zero_count, no_menus, zero_count, Bytes(32, 0), index(1)})),
        layout("FulfillingClientInvalidation", invalidation,
               concat({index(0), index(4), text("h"), text("m"), text("a"), no_menus,
                       text("Orvella"), Bytes(32, 0), index(0)})),
        layout(
            "ActiveWithLockRecovery", active,
            concat({index(2), index(0), zero_count, hex("01"), text("m"), hex("00"), Bytes(76, 0),
                    zero_count, Bytes(32, 0), index(2), hex("02 00 00 00 00 00 00 00")})),
    });
    // The title alone must be enough to make two root views unequal.
    ViewModel titled = loading;
    titled.title = "x";
    EXPECT_NE(titled, loading);
    // What ViewModel::from must give for a default model: English texts, the help menu and the
    // Quit label. Scene, diagnostics and the Preserve badge are inherited from loading, so this
    // also checks that they stay at those values.
    ViewModel started = loading;
    started.stage = Stage{Stage::Loading{"Loading..."}};
    started.title = "Orvella";
    started.commands.help = commands::help_commands("en");
    started.commands.quit_label = "Quit";
    EXPECT_EQ(ViewModel::from(model::Model{}), started);
    // A bad scene fails on the first four bytes; the bad stage needs a valid scene index ahead of
    // it to be reached.
    wire::testing::expect_refusals({
        refused_index<ViewModel>("Scene3", index(3), "SceneViewModel", 3, 3),
        refused_index<ViewModel>("Stage5", concat({index(0), index(5)}), "Stage", 5, 5),
    });
}

}  // namespace
}  // namespace orvella::view
