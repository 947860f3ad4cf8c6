// A device that opens its workspace from the server on a disk that refuses the writes, full or a
// folder that cannot be written, against the local server: the opening screen says so and waits
// with the download in memory, tries the writes again on the refused-write timer alone, and opens
// the workspace with its contacts once the disk takes them.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

#include "app/core/view/wire.hpp"
#include "tests/e2e/activity_events.hpp"
#include "tests/e2e/devices.hpp"
#include "tests/e2e/refusing_disk.hpp"
#include "tests/e2e/stored_workspace.hpp"

namespace orvella::e2e {
namespace {

using namespace std::chrono_literals;
using ::testing::ElementsAre;

// What the opening screen says; none once it shows another screen.
std::optional<std::string> opening_words(const view::ViewModel& view) {
    using Kind = view::authenticated::AuthenticatedViewModelKind;
    using Active = view::authenticated::active::ActiveViewModel;
    const auto* session = session_of(view);
    const auto* active =
        session == nullptr ? nullptr : orvella::get_if<Kind::Active>(&session->kind.value);
    const auto* opening =
        active == nullptr ? nullptr : orvella::get_if<Active::Bootstrapping>(&active->active.value);
    if (opening == nullptr) {
        return std::nullopt;
    }
    return opening->message;
}

// The device opens its workspace from the server while its disk refuses, as `disk`, every write
// of the workspace; the disk takes them again after a while.
void opens_once_the_disk_takes_the_writes(const RefusingDisk& disk) {
    const std::string words = disk.kind == effects::storage::StorageFailureKind::DiskFull
                                  ? "Disk full – changes not saved"
                                  : "Folder not writable – changes not saved";
    LocalServer server;
    ScriptedShell shell(server, device(1));
    // Started again with nothing of the workspace stored, as a device signing in afresh: it
    // downloads the workspace, and the disk refuses to store it.
    const auto folder = onboard_then_forget_the_workspace(shell, server);
    const auto writes = refuse_writes(
        shell, disk, [folder](const std::string& path) { return path.starts_with(folder + "/"); });
    shell.send(send::launch(server));
    ASSERT_TRUE(shell.run_until([&words](const view::ViewModel& view) {
        return opening_words(view) == words || failed_screen(view) != nullptr;
    }));
    ASSERT_EQ(failed_screen(shell.view()), nullptr) << failed_screen(shell.view())->activity.reason;

    // The refused write waits for the timer: none before it fires, one each time it does.
    const int refused = *writes.count;
    shell.advance(4s);
    EXPECT_EQ(*writes.count, refused) << "written again before the timer";
    for (int round = 1; round <= 3; ++round) {
        shell.advance(5s);
        EXPECT_EQ(*writes.count, refused + round);
        EXPECT_EQ(opening_words(shell.view()), words);
    }

    *writes.refusing = false;
    shell.advance(5s);
    ASSERT_TRUE(opens_workspace(shell));
    EXPECT_THAT(listed_names(shell), ::testing::Contains("Grace Hopper"));
    EXPECT_THAT(contact_names(stored_workspace(shell)), ElementsAre("Grace Hopper"));
}

TEST(StartUpDisk, AFirstDownloadWaitsForTheDiskAndOpensOnceItTakesTheWrites) {
    for (const auto& disk : full_and_read_only()) {
        SCOPED_TRACE(disk.name);
        opens_once_the_disk_takes_the_writes(disk);
    }
}

}  // namespace
}  // namespace orvella::e2e
