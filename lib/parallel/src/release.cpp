#include "lib/parallel/release.hpp"

#include <pthread.h>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>

namespace orvella::parallel {

struct ReleaseGroup::Count {
    void add() {
        const std::scoped_lock lock(mutex);
        ++pending;
    }

    void release() {
        {
            const std::scoped_lock lock(mutex);
            --pending;
        }
        settled.notify_all();
    }

    std::mutex mutex;
    std::condition_variable settled;
    std::uint64_t pending = 0;
};

namespace {

// The group hand-overs on this thread count in, if any.
thread_local const std::shared_ptr<ReleaseGroup::Count>* current_group = nullptr;

struct Handed {
    std::shared_ptr<const void> value;
    std::shared_ptr<ReleaseGroup::Count> group;
};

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
        auto group = current_group != nullptr ? *current_group : nullptr;
        if (group) {
            group->add();
        }
        {
            const std::scoped_lock lock(mutex_);
            queue_.push_back(Handed{std::move(value), std::move(group)});
            ++handed_over_;
        }
        wake_.notify_one();
    }

    void wait() {
        std::unique_lock lock(mutex_);
        const std::uint64_t target = handed_over_;
        done_.wait(lock, [&] { return released_ >= target; });
    }

    std::size_t pending() {
        const std::scoped_lock lock(mutex_);
        return static_cast<std::size_t>(handed_over_ - released_);
    }

    // Held across a fork, so that no other thread is inside the queue's lock when the process
    // is copied.
    void lock_for_fork() { mutex_.lock(); }
    void unlock_after_fork() { mutex_.unlock(); }

  private:
    void run() {
        std::unique_lock lock(mutex_);
        while (true) {
            wake_.wait(lock, [&] { return !queue_.empty(); });
            auto handed = std::move(queue_.front());
            queue_.pop_front();
            lock.unlock();
            // What the destructors hand over in turn counts in the same group, so that the
            // group's wait covers it too.
            current_group = &handed.group;
            handed.value.reset();
            current_group = nullptr;
            // Counted released before the group's waiter wakes: once its wait returned, none of
            // its values may still show as pending.
            lock.lock();
            ++released_;
            done_.notify_all();
            if (handed.group) {
                handed.group->release();
            }
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable done_;
    std::deque<Handed> queue_;
    std::uint64_t handed_over_ = 0;
    std::uint64_t released_ = 0;
    bool started_ = false;
};

// Never destroyed: its thread may still be releasing while the process ends, and a value
// handed over from a static destructor still finds it.
std::atomic<Releaser*> current_releaser{nullptr};
std::mutex releaser_creation;

// A forked child has only the thread that forked: the releasing thread is gone and a lock other
// threads held would stay held, so the child leaves the parent's releaser untouched and starts
// its own on first use.
void before_fork() {
    releaser_creation.lock();
    if (auto* releaser = current_releaser.load()) {
        releaser->lock_for_fork();
    }
}

void after_fork_in_parent() {
    if (auto* releaser = current_releaser.load()) {
        releaser->unlock_after_fork();
    }
    releaser_creation.unlock();
}

void after_fork_in_child() {
    current_releaser.store(nullptr);
    releaser_creation.unlock();
}

Releaser& releaser() {
    if (auto* releaser = current_releaser.load(std::memory_order_acquire)) {
        return *releaser;
    }
    const std::scoped_lock lock(releaser_creation);
    if (current_releaser.load() == nullptr) {
        [[maybe_unused]] static const int registered =
            ::pthread_atfork(before_fork, after_fork_in_parent, after_fork_in_child);
        current_releaser.store(new Releaser(), std::memory_order_release);
    }
    return *current_releaser.load();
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

std::size_t pending_releases() {
    return releaser().pending();
}

ReleaseGroup::ReleaseGroup() : count_(std::make_shared<Count>()) {}

void ReleaseGroup::wait() const {
    std::unique_lock lock(count_->mutex);
    count_->settled.wait(lock, [&] { return count_->pending == 0; });
}

ReleaseScope::ReleaseScope(const ReleaseGroup& group) : previous_(current_group) {
    current_group = &group.count_;
}

ReleaseScope::~ReleaseScope() {
    current_group = previous_;
}

}  // namespace orvella::parallel
