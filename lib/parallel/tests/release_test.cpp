#include "lib/parallel/release.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>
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

}  // namespace
}  // namespace orvella::parallel
