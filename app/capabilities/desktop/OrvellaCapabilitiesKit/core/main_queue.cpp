#include "app/capabilities/desktop/OrvellaCapabilitiesKit/core/main_queue.hpp"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>

namespace orvella::capabilities {
namespace {

// Receives the wake-ups on the application's thread.
class Waker final : public QObject {
  public:
    bool event(QEvent* event) override;
};

// The work itself crosses threads here, under this lock, rather than inside Qt's event queue:
// the thread sanitizer sees our lock but not Qt's, so every hand-off stays checkable. Qt only
// carries the wake-up event, which the waker reads only after taking this lock.
struct MainQueue {
    std::mutex mutex;
    // The application the waiting work belongs to; null once it has gone.
    QCoreApplication* owner = nullptr;
    std::unique_ptr<Waker> waker;
    std::deque<std::function<void()>> work;
    bool wake_posted = false;
};

MainQueue& main_queue() {
    static MainQueue queue;
    return queue;
}

QEvent::Type wake_type() {
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

// Runs on the application's thread, so its waker is deleted on the thread it lives on.
void forget_application() {
    std::deque<std::function<void()>> stale;
    std::unique_ptr<Waker> waker;
    auto& queue = main_queue();
    const std::lock_guard lock(queue.mutex);
    queue.owner = nullptr;
    queue.wake_posted = false;
    stale = std::exchange(queue.work, {});
    waker = std::move(queue.waker);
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
        queue.wake_posted = false;
    }
    if (auto next = take_next()) {
        (*next)();
    }
    const std::lock_guard lock(queue.mutex);
    if (!queue.work.empty() && !queue.wake_posted && queue.waker &&
        queue.owner == QCoreApplication::instance()) {
        queue.wake_posted = true;
        QCoreApplication::postEvent(queue.waker.get(), new QEvent(wake_type()));
    }
}

// The event was made by the posting thread under the queue's lock. Taking that lock before
// reading the event orders the two where the sanitizer sees it, which Qt's own queue does not.
bool Waker::event(QEvent* event) {
    { const std::lock_guard lock(main_queue().mutex); }
    if (event->type() != wake_type()) {
        return QObject::event(event);
    }
    run_next();
    return true;
}

// Made outside the queue's lock: moving the waker to the application's thread sends it an event,
// which takes that lock.
void install_waker(QCoreApplication* application) {
    auto waker = std::make_unique<Waker>();
    waker->moveToThread(application->thread());
    auto& queue = main_queue();
    const std::lock_guard lock(queue.mutex);
    if (queue.owner != application) {
        return;
    }
    queue.waker = std::move(waker);
    QCoreApplication::postEvent(queue.waker.get(), new QEvent(wake_type()));
}

}  // namespace

void post_to_main(std::function<void()> work) {
    std::deque<std::function<void()>> stale;
    QCoreApplication* new_owner = nullptr;
    {
        auto& queue = main_queue();
        const std::lock_guard lock(queue.mutex);
        auto* const application = QCoreApplication::instance();
        if (application == nullptr) {
            return;
        }
        if (queue.owner != application) {
            stale = std::exchange(queue.work, {});
            queue.owner = application;
            queue.waker.reset();
            // Posted by install_waker below; work arriving meanwhile waits for that wake-up.
            queue.wake_posted = true;
            new_owner = application;
            // Runs on the main thread as the application object is destroyed; its pending
            // wake-up goes with it.
            QObject::connect(application, &QObject::destroyed, [] { forget_application(); });
        }
        queue.work.push_back(std::move(work));
        if (!queue.wake_posted) {
            queue.wake_posted = true;
            QCoreApplication::postEvent(queue.waker.get(), new QEvent(wake_type()));
        }
    }
    if (new_owner != nullptr) {
        install_waker(new_owner);
    }
}

void run_waiting_work() {
    while (auto next = take_next()) {
        (*next)();
    }
}

}  // namespace orvella::capabilities
