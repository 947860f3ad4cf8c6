/*
 * Runs queued tasks in order of arrival on threads started as they are needed. The queue, the idle
 * count and the stop flag are shared under `mutex_`, which a worker gives up while its task runs.
 */
#include "server/worker_pool.hpp"

#include <utility>

namespace orvella::devserver {

WorkerPool::~WorkerPool() {
    shutdown();
}

void WorkerPool::enqueue(std::function<void()> task) {
    {
        const std::lock_guard lock(mutex_);
        // A thread that was notified but has not woken still counts as idle, so the count is
        // compared with the whole queue: with one idle thread, a second task queued at once starts
        // another.
        tasks_.push_back(std::move(task));
        // Past the cap a connection waits for a thread like any queued one.
        if (idle_ < tasks_.size() && threads_.size() < most_threads_) {
            threads_.emplace_back([this] { work(); });
        }
    }
    queued_.notify_one();
}

void WorkerPool::shutdown() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    queued_.notify_all();
    for (auto& thread : threads_) {
        // Joined threads stay in the list, so the destructor can call `shutdown` again after an
        // earlier call.
        if (thread.joinable()) {
            thread.join();
        }
    }
}

void WorkerPool::work() {
    std::unique_lock lock(mutex_);
    for (;;) {
        ++idle_;
        queued_.wait(lock, [this] { return stopping_ || !tasks_.empty(); });
        --idle_;
        // An empty queue gets past the wait only when stopping, so tasks already queued are run
        // before the threads end.
        if (tasks_.empty()) {
            return;
        }
        auto task = std::move(tasks_.front());
        tasks_.pop_front();
        lock.unlock();
        task();
        lock.lock();
    }
}

}  // namespace orvella::devserver
