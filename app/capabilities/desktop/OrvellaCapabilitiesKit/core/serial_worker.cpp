/*
 * One thread sleeps on a condition variable until a task is posted or the destructor asks it to
 * stop. The mutex guards the queue and the stop flag, and is not held while a task runs.
 */
#include "app/capabilities/desktop/OrvellaCapabilitiesKit/core/serial_worker.hpp"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <utility>

namespace orvella::capabilities {

struct SerialWorker::State {
    void run() {
        std::unique_lock lock(mutex);
        while (true) {
            queued.wait(lock, [this] { return stopping || !tasks.empty(); });
            // Checked ahead of the queue: with three tasks waiting, none of them starts once
            // stopping is set.
            if (stopping) {
                return;
            }
            auto task = std::move(tasks.front());
            tasks.pop_front();
            // Released for the task, so that other threads, and the task itself, can post
            // meanwhile without blocking on it.
            lock.unlock();
            task();
            lock.lock();
        }
    }

    std::mutex mutex;
    std::condition_variable queued;
    std::deque<std::function<void()>> tasks;
    bool stopping = false;
    std::thread thread;
};

SerialWorker::SerialWorker() : state_(std::make_unique<State>()) {
    state_->thread = std::thread([state = state_.get()] { state->run(); });
}

SerialWorker::~SerialWorker() {
    {
        const std::lock_guard lock(state_->mutex);
        state_->stopping = true;
    }
    state_->queued.notify_one();
    // The thread uses State through a raw pointer, so it must have ended before state_ is freed.
    state_->thread.join();
}

void SerialWorker::post(std::function<void()> task) {
    {
        const std::lock_guard lock(state_->mutex);
        state_->tasks.push_back(std::move(task));
    }
    state_->queued.notify_one();
}

}  // namespace orvella::capabilities
