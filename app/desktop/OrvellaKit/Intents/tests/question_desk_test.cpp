// The questions callers put through `Ask` on a private bus: one window at a time, a few callers
// waiting behind it and the rest refused at once; a question ends with its caller (its name goes
// or its wait runs out) and with the lock, and none is put while the workspace is locked.
#include "app/desktop/OrvellaKit/Intents/question_desk.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "app/desktop/OrvellaKit/Intents/tests/intents_on_bus.hpp"

namespace orvella::kit::intents {
namespace {

using namespace std::chrono_literals;
using capabilities::testing::run_for;
using capabilities::testing::run_until;
using testing::error_prefix;

const QString busy_error = error_prefix + QStringLiteral("app_intents.errors.workflow_open");

// A window as the desk opened it: open until the person answers or the desk closes it.
struct Window {
    Question question;
    std::function<void(std::optional<QString>)> answered;
    bool open = true;
};

class QuestionDeskTest : public testing::IntentsOnBus {
  protected:
    void start_desk(std::chrono::milliseconds longest = 60s) {
        desk = std::make_unique<QuestionDesk>(
            core, bus.connect(QStringLiteral("service")),
            [this](Question question, std::function<void(std::optional<QString>)> answered) {
                windows.push_back(
                    std::make_shared<Window>(Window{std::move(question), std::move(answered)}));
                return [window = windows.back()] { window->open = false; };
            },
            localization::Locale::English, longest);
        install_questions(*service, client, *desk, localization::Locale::English);
    }

    // A text question, from `from`, left waiting for its answer as long as it says it waits.
    QDBusPendingCall ask(QDBusConnection from, std::chrono::milliseconds wait = 120s) {
        auto message = QDBusMessage::createMethodCall(
            QStringLiteral("app.orvella.Orvella"), QStringLiteral("/app/orvella/Orvella"),
            QStringLiteral("app.orvella.Orvella.Intents"), QStringLiteral("Ask"));
        message.setArguments({QStringLiteral("AddContact"), QStringLiteral("firstName"), QString(),
                              QVariantMap(), static_cast<std::uint32_t>(wait.count())});
        return from.asyncCall(message, static_cast<int>(wait.count()));
    }

    std::size_t open_windows() const {
        return static_cast<std::size_t>(std::count_if(
            windows.begin(), windows.end(), [](const auto& window) { return window->open; }));
    }

    Window& shown() {
        const auto found = std::find_if(windows.begin(), windows.end(),
                                        [](const auto& window) { return window->open; });
        return **found;
    }

    std::vector<std::shared_ptr<Window>> windows;
    std::unique_ptr<QuestionDesk> desk;
};

std::size_t finished(const std::vector<QDBusPendingCall>& calls) {
    return static_cast<std::size_t>(std::count_if(
        calls.begin(), calls.end(), [](const auto& call) { return call.isFinished(); }));
}

TEST_F(QuestionDeskTest, OneWindowAtATimeAFewWaitTheirTurnAndTheRestAreRefused) {
    start_desk();
    std::vector<QDBusPendingCall> calls;
    for (int n = 0; n < 40; ++n) {
        calls.push_back(ask(caller));
    }
    const auto in_line = 1 + QuestionDesk::most_waiting;
    ASSERT_TRUE(run_until([&] { return finished(calls) == calls.size() - in_line; }));
    run_for(100ms);
    EXPECT_EQ(finished(calls), calls.size() - in_line) << "the line waits for the person";
    for (std::size_t n = in_line; n < calls.size(); ++n) {
        EXPECT_EQ(calls[n].reply().errorName(), busy_error) << n;
        EXPECT_EQ(calls[n].reply().errorMessage(),
                  QStringLiteral("Finish or close the open form in Orvella first."));
    }
    EXPECT_EQ(windows.size(), 1U);
    EXPECT_EQ(open_windows(), 1U);

    // Each answer opens the next in the order asked, never two at once.
    for (std::size_t n = 0; n < in_line; ++n) {
        ASSERT_TRUE(run_until([&] { return open_windows() == 1; })) << n;
        EXPECT_EQ(windows.size(), n + 1);
        auto& window = shown();
        window.open = false;
        window.answered(n % 2 == 0 ? std::optional(QStringLiteral("Ada")) : std::nullopt);
        ASSERT_TRUE(run_until([&] { return calls[n].isFinished(); })) << n;
        if (n % 2 == 0) {
            EXPECT_EQ(calls[n].reply().arguments().value(0).toString(), QStringLiteral("Ada"));
        } else {
            EXPECT_EQ(calls[n].reply().errorName(), error_prefix + QStringLiteral("Cancelled"));
        }
    }
    run_for(100ms);
    EXPECT_EQ(open_windows(), 0U);
    EXPECT_EQ(desk->questions(), 0U);
    // With the line empty again, the next caller is asked.
    auto again = ask(caller);
    EXPECT_TRUE(run_until([&] { return open_windows() == 1; }));
}

TEST_F(QuestionDeskTest, AQuestionEndsWithItsCaller) {
    // A caller whose call timed out stays on the bus: only the wait it gave ends its question.
    const struct {
        const char* name;
        std::chrono::milliseconds longest;
        std::chrono::milliseconds wait;
        bool disconnects;
    } cases[] = {
        {"the caller's name goes", 60s, 60s, true},
        {"the caller's own wait runs out while it stays", 60s, 1500ms, false},
        {"the caller waits longer than any question stays", 1500ms, 60s, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        windows.clear();
        start_desk(c.longest);
        const auto gone_name = QStringLiteral("going-%1-%2").arg(c.disconnects).arg(c.wait.count());
        // The test keeps no handle of the caller's connection, so that disconnecting ends it.
        auto first = ask(bus.connect(gone_name), c.wait);
        ASSERT_TRUE(run_until([&] { return open_windows() == 1; }));
        // One more of the same caller, and one of another behind them. The second's wait ends
        // half a second after the first's, time for its window to open between them on a loaded
        // machine: asked at once, it could run out while its turn was still being prepared.
        run_for(500ms);
        auto second = ask(bus.connect(gone_name), c.wait);
        run_for(200ms);
        auto staying = ask(caller);
        run_for(200ms);
        EXPECT_EQ(windows.size(), 1U);
        if (c.disconnects) {
            QDBusConnection::disconnectFromBus(gone_name);
        }
        // The other caller's question opens in place of the ended ones.
        ASSERT_TRUE(run_until([&] { return windows.size() == (c.disconnects ? 2U : 3U); }, 5s))
            << windows.size();
        EXPECT_FALSE(windows.front()->open);
        if (c.disconnects) {
            EXPECT_EQ(open_windows(), 1U);
        } else {
            // A caller that gave up may have heard its own bus's time-out first.
            const auto timed_out = [&c](const QDBusPendingCall& call) {
                return c.wait < c.longest ||
                       call.reply().errorName() == error_prefix + QStringLiteral("TimedOut");
            };
            ASSERT_TRUE(run_until([&] { return first.isFinished(); }, 5s));
            EXPECT_TRUE(timed_out(first)) << first.reply().errorName().toStdString();
            // The second of the same caller was asked, then ran out as well.
            ASSERT_TRUE(run_until([&] { return second.isFinished(); }, 5s));
            EXPECT_TRUE(timed_out(second)) << second.reply().errorName().toStdString();
            EXPECT_FALSE(windows[1]->open);
            EXPECT_EQ(open_windows(), 1U) << "the staying caller's question is shown";
        }
        desk.reset();
    }
}

TEST_F(QuestionDeskTest, LockingEndsEveryQuestionAndNoneIsPutWhileLocked) {
    start_desk();
    auto shown_call = ask(caller);
    auto waiting_call = ask(caller);
    ASSERT_TRUE(run_until([&] { return open_windows() == 1; }));

    bridge.view = testing::locked();
    core.process_effect({0, {effects::RenderOperation{}}});
    ASSERT_TRUE(run_until([&] { return shown_call.isFinished() && waiting_call.isFinished(); }));
    EXPECT_EQ(open_windows(), 0U);
    EXPECT_EQ(shown_call.reply().errorName(), error_prefix + QStringLiteral("Locked"));
    EXPECT_EQ(waiting_call.reply().errorName(), error_prefix + QStringLiteral("Locked"));

    auto while_locked = ask(caller);
    ASSERT_TRUE(run_until([&] { return while_locked.isFinished(); }));
    EXPECT_EQ(while_locked.reply().errorName(), error_prefix + QStringLiteral("Locked"));
    EXPECT_EQ(while_locked.reply().errorMessage(), QStringLiteral("Unlock Orvella and try again."));
    run_for(100ms);
    EXPECT_EQ(windows.size(), 1U) << "no window opens while locked";
}

}  // namespace
}  // namespace orvella::kit::intents
