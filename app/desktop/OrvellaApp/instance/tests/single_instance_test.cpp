// Two launches on one data folder: the second brings the first one's window forward and ends,
// or ends with a message when the first cannot be reached; the folder is free again once the
// first copy ends.
#include "app/desktop/OrvellaApp/instance/single_instance.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <QWidget>
#include <future>

#include "app/capabilities/desktop/OrvellaCapabilitiesKit/testing/qt_test_support.hpp"
#include "tests/support/temporary_folder.hpp"

namespace orvella::app::instance {
namespace {

// A later launch's claim, made on a thread of its own while this one's event loop answers it.
Claim claim_from_another_launch(const std::filesystem::path& folder) {
    auto later = std::async(std::launch::async, [folder] {
        return claim_data_folder(folder, [] { ADD_FAILURE() << "the later launch was raised"; });
    });
    capabilities::testing::run_until(
        [&] { return later.wait_for(std::chrono::seconds(0)) == std::future_status::ready; });
    return later.get();
}

TEST(SingleInstance, ASecondLaunchRaisesTheFirstAndEnds) {
    capabilities::testing::ensure_qt_application();
    orvella::testing::support::TemporaryFolder base("orvella-instance");
    const auto folder = base.file("data");
    int raised = 0;
    auto first = claim_data_folder(folder, [&] { ++raised; });
    ASSERT_NE(first.lock, nullptr) << first.message;

    const auto second = claim_from_another_launch(folder);
    EXPECT_EQ(second.lock, nullptr);
    EXPECT_EQ(second.exit_code, 0);
    EXPECT_EQ(second.message, "Orvella is already running; its window was brought forward.");
    EXPECT_EQ(raised, 1);

    first.lock.reset();
    const auto after = claim_data_folder(folder, [] {});
    EXPECT_NE(after.lock, nullptr) << "the folder is free once the first copy ends";
}

TEST(SingleInstance, ACopyThatCannotBeReachedLeavesAClearMessage) {
    capabilities::testing::ensure_qt_application();
    orvella::testing::support::TemporaryFolder base("orvella-instance");
    const auto folder = base.file("data");
    std::filesystem::create_directories(folder);
    // Another copy holds the folder's lock but no longer listens (hung, or its socket removed).
    const int held = ::open((folder / "instance.lock").c_str(), O_RDWR | O_CREAT, 0600);
    ASSERT_EQ(::flock(held, LOCK_EX | LOCK_NB), 0);

    const auto refused = claim_from_another_launch(folder);
    EXPECT_EQ(refused.lock, nullptr);
    EXPECT_EQ(refused.exit_code, 1);
    EXPECT_NE(refused.message.find("already running with the data folder " + folder.string()),
              std::string::npos)
        << refused.message;
    ::close(held);
}

// Brought forward, a window keeps what the person made of it; only a minimised one comes back, to
// the state it had before.
TEST(SingleInstance, ARaisedWindowKeepsItsSizePlaceAndState) {
    capabilities::testing::ensure_qt_application();
    struct Case {
        const char* name;
        Qt::WindowStates before;
        Qt::WindowStates after;
    };
    const Case cases[] = {
        {"normal", Qt::WindowNoState, Qt::WindowNoState},
        {"maximised", Qt::WindowMaximized, Qt::WindowMaximized},
        {"full screen", Qt::WindowFullScreen, Qt::WindowFullScreen},
        {"minimised", Qt::WindowMinimized, Qt::WindowNoState},
        {"minimised when maximised", Qt::WindowMinimized | Qt::WindowMaximized,
         Qt::WindowMaximized},
    };
    for (const auto& [name, before, after] : cases) {
        QWidget window;
        window.setGeometry(140, 90, 700, 500);
        window.show();
        window.setWindowState(before);
        const auto geometry = window.geometry();
        raise_windows();
        EXPECT_EQ(window.windowState() & ~Qt::WindowActive, after) << name;
        if (before == Qt::WindowNoState) {
            EXPECT_EQ(window.geometry(), geometry) << name << ": it stays where it was";
        }
    }
}

}  // namespace
}  // namespace orvella::app::instance
