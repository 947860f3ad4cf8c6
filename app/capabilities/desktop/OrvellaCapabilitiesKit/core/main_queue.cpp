#include "app/capabilities/desktop/OrvellaCapabilitiesKit/core/main_queue.hpp"

#include <sys/eventfd.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QObject>
#include <QSocketNotifier>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>

namespace orvella::capabilities {
namespace {

// The work crosses threads here, under this lock, and the wake-up through a descriptor: a
// worker never makes a Qt object or event. Application-wide filters read every event the main
// thread handles, and one made on a worker would reach them ordered only by Qt's own queue
// lock, which the thread sanitizer cannot see. The notifier's activation is made by the main
// thread's dispatcher, and the sanitizer sees a write and a read on one descriptor as a hand-off.
struct MainQueue {
    std::mutex mutex;
    // The application the waiting work belongs to; null once it has gone.
    QCoreApplication* owner = nullptr;
    // Readable while a wake-up waits, also one written before the notifier existed; open from the
    // moment the owner is known until it goes.
    int wake_descriptor = -1;
    // Made on the application's thread as the application is constructed.
    std::unique_ptr<QSocketNotifier> notifier;
    std::deque<std::function<void()>> work;
    bool wake_posted = false;
};

MainQueue& main_queue() {
    static MainQueue queue;
    return queue;
}

// Under the queue's lock.
void wake(MainQueue& queue) {
    const std::uint64_t one = 1;
    // Fails only once the counter is at its limit, which leaves it readable anyway.
    static_cast<void>(::write(queue.wake_descriptor, &one, sizeof one));
    queue.wake_posted = true;
}

// Under the queue's lock.
void take_wake_up(MainQueue& queue) {
    std::uint64_t count = 0;
    // Fails only when nothing was written, which is the state wanted.
    static_cast<void>(::read(queue.wake_descriptor, &count, sizeof count));
    queue.wake_posted = false;
}

// Under the queue's lock, for an application that is not the owner yet. Work left by an earlier
// one is handed back to be destroyed outside the lock.
std::deque<std::function<void()>> adopt(MainQueue& queue, QCoreApplication* application) {
    queue.owner = application;
    if (queue.wake_descriptor >= 0) {
        ::close(queue.wake_descriptor);
    }
    queue.wake_descriptor = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    queue.wake_posted = false;
    return std::exchange(queue.work, {});
}

// Runs on the application's thread, so its notifier is deleted on the thread it lives on.
void forget_application() {
    std::deque<std::function<void()>> stale;
    std::unique_ptr<QSocketNotifier> notifier;
    int descriptor = -1;
    {
        auto& queue = main_queue();
        const std::lock_guard lock(queue.mutex);
        queue.owner = nullptr;
        queue.wake_posted = false;
        stale = std::exchange(queue.work, {});
        notifier = std::move(queue.notifier);
        descriptor = std::exchange(queue.wake_descriptor, -1);
    }
    notifier.reset();
    if (descriptor >= 0) {
        ::close(descriptor);
    }
}

std::optional<std::function<void()>> take_next() {
    auto& queue = main_queue();
    const std::lock_guard lock(queue.mutex);
    if (queue.work.empty() || queue.owner != QCoreApplication::instance()) {
        return std::nullopt;
    }
    auto next = std::move(queue.work.front());
    queue.work.pop_front();
    return next;
}

// One item a wake-up, taken from the front, so that work posted by a nested event loop inside one
// item still runs after the items already waiting. Whatever Qt received while the item ran (a
// bus call, input, a paint) is handled before the next item: a long chain of work never holds
// them back behind all of it.
void run_next() {
    auto& queue = main_queue();
    {
        const std::lock_guard lock(queue.mutex);
        // Taken with the lock a poster holds, so a post racing this either left its item for
        // the take below or wakes the thread again.
        take_wake_up(queue);
    }
    if (auto next = take_next()) {
        (*next)();
    }
    const std::lock_guard lock(queue.mutex);
    if (!queue.work.empty() && !queue.wake_posted && queue.wake_descriptor >= 0 &&
        queue.owner == QCoreApplication::instance()) {
        wake(queue);
    }
}

// Called by every application object's constructor, on its thread: the one place the notifier
// can be made without sending anything across threads.
void watch_application() {
    std::deque<std::function<void()>> stale;
    auto* const application = QCoreApplication::instance();
    auto& queue = main_queue();
    const std::lock_guard lock(queue.mutex);
    if (queue.owner != application) {
        stale = adopt(queue, application);
    }
    // Runs on the main thread as the application object is destroyed.
    QObject::connect(application, &QObject::destroyed, [] { forget_application(); });
    if (queue.wake_descriptor < 0) {
        return;
    }
    queue.notifier =
        std::make_unique<QSocketNotifier>(queue.wake_descriptor, QSocketNotifier::Read);
    QObject::connect(queue.notifier.get(), &QSocketNotifier::activated, queue.notifier.get(),
                     [] { run_next(); });
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(watch_application)

void post_to_main(std::function<void()> work) {
    // Empty on the common path: a default deque would allocate on every post.
    std::optional<std::deque<std::function<void()>>> stale;
    auto& queue = main_queue();
    const std::lock_guard lock(queue.mutex);
    auto* const application = QCoreApplication::instance();
    if (application == nullptr) {
        return;
    }
    // An application under construction may be seen here before it calls watch_application.
    if (queue.owner != application) {
        stale = adopt(queue, application);
    }
    queue.work.push_back(std::move(work));
    if (!queue.wake_posted && queue.wake_descriptor >= 0) {
        wake(queue);
    }
}

void run_waiting_work() {
    while (auto next = take_next()) {
        (*next)();
    }
}

}  // namespace orvella::capabilities
