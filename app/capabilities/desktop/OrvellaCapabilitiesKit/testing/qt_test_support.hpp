// What the shell's tests share: one offscreen Qt application per test process, running the event
// loop until a condition holds, and a resolver that keeps every answer.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QObject>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <vector>

#include "app/capabilities/desktop/OrvellaCapabilitiesKit/core/resolver.hpp"
#include "lib/wire/wire.hpp"

namespace orvella::capabilities::testing {

namespace detail {

inline QApplication*& test_application() {
    static QApplication* application = nullptr;
    return application;
}

// Ends the application once the tests have run, before the exit handlers, as a real main() does:
// Qt's network threads then end with it, while the exit handlers that tear down Qt's globals
// would race a lookup or proxy thread still running.
class QtApplicationEnvironment final : public ::testing::Environment {
  public:
    void TearDown() override {
        delete test_application();
        test_application() = nullptr;
    }
};

}  // namespace detail

// The application object every executor's main queue and every window needs; offscreen, made
// once and ended when the tests have run.
inline void ensure_qt_application() {
    if (QCoreApplication::instance() != nullptr) {
        return;
    }
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static int argc = 1;
    static char name[] = "orvella-shell-test";
    static char* argv[] = {name, nullptr};
    detail::test_application() = new QApplication(argc, argv);
    ::testing::AddGlobalTestEnvironment(new detail::QtApplicationEnvironment);
}

// The first of `root`'s descendants named `identifier` that is shown: a view keeps the widgets of
// a page it is not showing, hidden, under the same names.
template <class Widget = QWidget>
Widget* visible_child(const QObject& root, const char* identifier) {
    for (auto* widget : root.findChildren<Widget*>(QString::fromLatin1(identifier))) {
        if (widget->isVisible()) {
            return widget;
        }
    }
    return nullptr;
}

// Waits for events and handles them, at least every `wake_every`. Qt's processEvents with a time
// limit drops WaitForMoreEvents and returns at once when nothing is queued, so a wait built on it
// spun a core, taken from the workers, servers and other tests it waited for.
class EventWait {
  public:
    explicit EventWait(std::chrono::milliseconds wake_every) {
        wake_.start(static_cast<int>(wake_every.count()));
    }
    void handle_next() {
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }

  private:
    QTimer wake_;
};

// Runs the event loop until `done` holds; false when the time ran out first.
inline bool run_until(const std::function<bool()>& done,
                      std::chrono::milliseconds limit = std::chrono::seconds(10)) {
    QDeadlineTimer deadline(limit.count());
    EventWait wait(std::chrono::milliseconds(10));
    while (!done()) {
        if (deadline.hasExpired()) {
            return false;
        }
        wait.handle_next();
    }
    return true;
}

// Runs the event loop for a while, for checks that nothing more happens. It turns at least once:
// a test descheduled past the span on a busy machine still lets posted events through.
inline void run_for(std::chrono::milliseconds span) {
    QDeadlineTimer deadline(span.count());
    EventWait wait(std::chrono::milliseconds(5));
    do {
        wait.handle_next();
    } while (!deadline.hasExpired());
}

struct Answer {
    std::uint32_t request_id;
    std::vector<std::uint8_t> bytes;
};

class RecordingResolver final : public Resolver {
  public:
    void resolve(std::uint32_t request_id, std::vector<std::uint8_t> response) override {
        answers.push_back({request_id, std::move(response)});
    }

    // The answer at `index` read as the core reads it.
    template <class Response>
    Response decoded(std::size_t index) const {
        auto value = wire::decode<Response>(answers.at(index).bytes, wire::Side::core);
        if (!value) {
            std::abort();
        }
        return std::move(value).value();
    }

    std::vector<Answer> answers;
};

}  // namespace orvella::capabilities::testing
