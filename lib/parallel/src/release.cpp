#include "lib/parallel/release.hpp"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>

namespace orvella::parallel {

namespace {

class Releaser {
  public:
    Releaser() {
        try {
            std::thread(&Releaser::run, this).detach();
            started_ = true;
        } catch (const std::system_error&) {
            started_ = false;
        }
    }

    void hand_over(std::shared_ptr<const void> value) {
        if (!started_) {
            value.reset();
            return;
        }
        {
            const std::scoped_lock lock(mutex_);
            queue_.push_back(std::move(value));
            ++handed_over_;
        }
        wake_.notify_one();
    }

    void wait() {
        std::unique_lock lock(mutex_);
        const std::uint64_t target = handed_over_;
        done_.wait(lock, [&] { return released_ >= target; });
    }

  private:
    void run() {
        std::unique_lock lock(mutex_);
        while (true) {
            wake_.wait(lock, [&] { return !queue_.empty(); });
            auto value = std::move(queue_.front());
            queue_.pop_front();
            lock.unlock();
            value.reset();
            lock.lock();
            ++released_;
            done_.notify_all();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable done_;
    std::deque<std::shared_ptr<const void>> queue_;
    std::uint64_t handed_over_ = 0;
    std::uint64_t released_ = 0;
    bool started_ = false;
};

// Never destroyed: its thread may still be releasing while the process ends, and a value
// handed over from a static destructor still finds it.
Releaser& releaser() {
    static auto* const instance = new Releaser();
    return *instance;
}

}  // namespace

void release_in_background(std::shared_ptr<const void> value) {
    if (value) {
        releaser().hand_over(std::move(value));
    }
}

void wait_for_releases() {
    releaser().wait();
}

}  // namespace orvella::parallel
