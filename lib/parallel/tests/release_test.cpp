#include "lib/parallel/release.hpp"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <thread>
#include <utility>
#include <vector>

namespace orvella::parallel {
namespace {

// Records on which thread and in which turn it was destroyed.
struct Tracked {
    Tracked(std::atomic<int>& order_, int& turn_, std::thread::id& thread_)
        : order(&order_), turn(&turn_), thread(&thread_) {}
    Tracked(const Tracked&) = delete;
    Tracked& operator=(const Tracked&) = delete;
    std::atomic<int>* order;
    int* turn;
    std::thread::id* thread;
    ~Tracked() {
        *turn = order->fetch_add(1);
        *thread = std::this_thread::get_id();
    }
};

TEST(ReleaseInBackground, DestroysTheLastReferenceOnAnotherThreadInHandOverOrder) {
    std::atomic<int> order = 0;
    std::vector<int> turns(3, -1);
    std::vector<std::thread::id> threads(3);
    for (std::size_t i = 0; i < turns.size(); ++i) {
        release_in_background(std::make_shared<Tracked>(order, turns[i], threads[i]));
    }
    wait_for_releases();
    EXPECT_EQ(turns, (std::vector<int>{0, 1, 2}));
    for (const auto& thread : threads) {
        EXPECT_NE(thread, std::this_thread::get_id());
    }
}

TEST(ReleaseInBackground, LeavesAValueOthersStillHoldAlive) {
    std::atomic<int> order = 0;
    int turn = -1;
    std::thread::id thread;
    auto kept = std::make_shared<Tracked>(order, turn, thread);
    release_in_background(kept);
    release_in_background(nullptr);
    wait_for_releases();
    EXPECT_EQ(turn, -1);
    EXPECT_EQ(kept.use_count(), 1);
    kept.reset();
    EXPECT_EQ(turn, 0);
    EXPECT_EQ(thread, std::this_thread::get_id());
}

// A large value whose destructor counts itself and, if asked, hands a value over in turn.
struct Counted {
    Counted(std::atomic<int>& destroyed_, bool hands_over_)
        : destroyed(&destroyed_), hands_over(hands_over_), payload(1 << 16, 1) {}
    Counted(const Counted&) = delete;
    Counted& operator=(const Counted&) = delete;
    std::atomic<int>* destroyed;
    bool hands_over;
    std::vector<int> payload;
    ~Counted() {
        if (hands_over) {
            release_in_background(std::make_shared<Counted>(*destroyed, false));
        }
        destroyed->fetch_add(1);
    }
};

TEST(ReleaseGroup, WaitsForEveryValueHandedOverInItsScopeAndWhatTheirDestructorsHandOver) {
    std::atomic<int> destroyed = 0;
    constexpr int handed = 2000;
    {
        const ReleaseGroup group;
        {
            const ReleaseScope scope(group);
            for (int i = 0; i < handed; ++i) {
                release_in_background(std::make_shared<Counted>(destroyed, i % 2 == 0));
            }
        }
        group.wait();
        EXPECT_EQ(destroyed.load(), handed + handed / 2);
    }
    // A hand-over outside any scope is no longer counted in the ended group.
    release_in_background(std::make_shared<Counted>(destroyed, false));
    wait_for_releases();
    EXPECT_EQ(destroyed.load(), handed + handed / 2 + 1);
}

// Holds the release thread until the gate opens.
struct Gated {
    explicit Gated(std::shared_future<void> open_) : open(std::move(open_)) {}
    Gated(const Gated&) = delete;
    Gated& operator=(const Gated&) = delete;
    std::shared_future<void> open;
    ~Gated() { open.wait(); }
};

TEST(ReleaseInBackground, CountsAValueAsPendingUntilItsReleaseEnded) {
    std::promise<void> gate;
    std::atomic<int> destroyed = 0;
    release_in_background(std::make_shared<Gated>(gate.get_future().share()));
    release_in_background(std::make_shared<Counted>(destroyed, false));
    EXPECT_EQ(pending_releases(), 2U);
    gate.set_value();
    wait_for_releases();
    EXPECT_EQ(pending_releases(), 0U);
    EXPECT_EQ(destroyed.load(), 1);
}

// A group's wait returns as its last value's release ends, and the count already says so: a
// caller checking that nothing of its own is left reads none, whatever the threads' timing.
TEST(ReleaseGroup, LeavesNothingPendingOnceItsWaitReturned) {
    std::atomic<int> destroyed = 0;
    for (int round = 0; round < 2000; ++round) {
        const ReleaseGroup group;
        {
            const ReleaseScope scope(group);
            release_in_background(std::make_shared<Counted>(destroyed, false));
        }
        group.wait();
        ASSERT_EQ(pending_releases(), 0U) << "round " << round;
    }
}

// A child forked while the parent's release thread is busy has no such thread: it releases what
// it hands over on a thread of its own, and waits for nothing of the parent's.
TEST(ReleaseInBackground, AForkedChildReleasesOnItsOwnThread) {
    std::promise<void> gate;
    release_in_background(std::make_shared<Gated>(gate.get_future().share()));
    const pid_t child = ::fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        ::alarm(10);
        std::atomic<int> destroyed = 0;
        release_in_background(std::make_shared<Counted>(destroyed, false));
        wait_for_releases();
        ::_exit(destroyed.load() == 1 ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    gate.set_value();
    wait_for_releases();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "child status " << status;
}

TEST(ReleaseGroup, DoesNotWaitForWhatAnotherGroupHandsOverAfterIt) {
    std::promise<void> gate;
    std::atomic<int> destroyed = 0;
    const ReleaseGroup mine;
    const ReleaseGroup other;
    {
        const ReleaseScope scope(mine);
        release_in_background(std::make_shared<Counted>(destroyed, false));
        {
            const ReleaseScope inner(other);
            release_in_background(std::make_shared<Gated>(gate.get_future().share()));
        }
    }
    auto waited = std::async(std::launch::async, [&] { mine.wait(); });
    EXPECT_EQ(waited.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    EXPECT_EQ(destroyed.load(), 1);
    gate.set_value();
    other.wait();
}

}  // namespace
}  // namespace orvella::parallel
