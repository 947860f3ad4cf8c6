// Releasing a real core right after a large pull: the workspace the pull replaced and its
// projections went to the release thread, and the release returns only once they are gone, so
// nothing of the core outlives it even while the release thread is still busy with earlier work.
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <memory>
#include <thread>

#include "lib/parallel/release.hpp"
#include "tests/e2e/burst_changes.hpp"
#include "tests/e2e/onboarded_devices.hpp"
#include "tests/e2e/stored_workspace.hpp"

namespace orvella::e2e {
namespace {

// Added one by one through the integration service, whose cost grows with the square of the
// count: a few hundred keep the run short, and the busy release thread, not the size, is what
// makes an early return show.
constexpr std::uint64_t pulled_contacts = 400;
// Taking in that many at once shows nothing new for well over the usual stretch on a slow build.
constexpr std::chrono::minutes large_pull_stall{3};

// Keeps the release thread busy from the moment it is told the device quits, and for a while
// after, as the release of a larger value handed over before would: what the device handed over
// waits behind it. A release that did not wait for its own values returns in that while.
class BusyReleaseThread {
  public:
    BusyReleaseThread() {
        parallel::release_in_background(std::make_shared<Busy>(quitting_.get_future().share()));
    }
    void device_quits() { quitting_.set_value(); }

  private:
    struct Busy {
        explicit Busy(std::shared_future<void> quitting_) : quitting(std::move(quitting_)) {}
        Busy(const Busy&) = delete;
        Busy& operator=(const Busy&) = delete;
        // A test that ends early breaks the promise, which ends this wait as well.
        ~Busy() {
            quitting.wait();
            std::this_thread::sleep_for(std::chrono::seconds(2));
        }
        std::shared_future<void> quitting;
    };

    std::promise<void> quitting_;
};

TEST(CoreRelease, ReturnsOnlyOnceTheWorkspaceALargePullReplacedIsDestroyed) {
    OnboardedDevices account;
    auto& first = account.first;
    auto& second = account.second;
    const auto onboarded = accepted_cursor(first);
    for (std::uint64_t n = 1; n <= pulled_contacts; ++n) {
        first.send(add_burst_contact(n));
    }
    ASSERT_TRUE(second_follows(first, second, onboarded, large_pull_stall));
    ASSERT_GT(stored_workspace(second).contacts.size(), pulled_contacts);

    // One more change sent by the first device alone; the second's pull of it replaces its large
    // workspace and hands that over, behind the busy release thread.
    first.send(add_burst_contact(pulled_contacts + 1));
    ASSERT_TRUE(first.run_until(
        [&](const view::ViewModel&) {
            return accepted_cursor(first) != accepted_cursor(second) && sent_everything(first);
        },
        large_pull_stall));
    // Nothing but the second device may hand over values from here on.
    first.quit();
    parallel::wait_for_releases();
    BusyReleaseThread busy;
    // The poll for the last poke waits out the least time between two polls for pokes.
    second.advance(std::chrono::seconds(1));
    ASSERT_TRUE(second.run_until(
        [&](const view::ViewModel&) { return accepted_cursor(second) == accepted_cursor(first); },
        large_pull_stall));
    // The busy value and the second device's replaced workspace and projections.
    ASSERT_GE(parallel::pending_releases(), 3U);

    busy.device_quits();
    second.quit();
    EXPECT_EQ(parallel::pending_releases(), 0U);
}

}  // namespace
}  // namespace orvella::e2e
