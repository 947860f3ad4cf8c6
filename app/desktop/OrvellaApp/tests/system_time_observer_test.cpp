// The system-time observer: a change of the zone file, even one made by replacing the file,
// sends one timeChanged each time, and nothing after the observer is gone.
#include "app/desktop/OrvellaApp/time/system_time_observer.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "app/capabilities/desktop/OrvellaCapabilitiesKit/testing/qt_test_support.hpp"

namespace orvella::app::time {
namespace {

namespace fs = std::filesystem;
using capabilities::testing::run_for;
using capabilities::testing::run_until;
using namespace std::chrono_literals;

TEST(SystemTimeObserver, EachZoneFileChangeSendsTimeChanged) {
    capabilities::testing::ensure_qt_application();
    const auto folder = fs::temp_directory_path() / ("orvella-zone-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    const auto zone = folder / "localtime";
    std::ofstream(zone) << "Europe/Berlin";

    std::vector<app::Event> sent;
    kit::CoreUpdater updater([&](const app::Event& event) { sent.push_back(event); });
    auto observer = std::make_unique<SystemTimeObserver>(updater, zone.string());

    // Replaced the way zone tools do it: a new file renamed over the old one.
    std::ofstream(folder / "next") << "Asia/Tokyo";
    fs::rename(folder / "next", zone);
    ASSERT_TRUE(run_until([&] { return sent.size() == 1; }));
    EXPECT_EQ(sent[0], app::Event{app::Event::TimeChanged{}});

    std::ofstream(zone, std::ios::app) << "\n";
    ASSERT_TRUE(run_until([&] { return sent.size() == 2; })) << "the watch survives a replace";

    observer.reset();
    std::ofstream(zone, std::ios::app) << "\n";
    run_for(100ms);
    EXPECT_EQ(sent.size(), 2u);
    fs::remove_all(folder);
}

}  // namespace
}  // namespace orvella::app::time
