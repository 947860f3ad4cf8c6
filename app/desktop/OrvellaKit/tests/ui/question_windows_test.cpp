// The questions callers put through `Ask` while the window shows the workspace, as the person at
// the screen meets them: two hundred callers at once put one window on the screen, the few behind
// it wait their turn and the rest are told why at once; callers that go take their questions
// along, a shortcut run that ends too, and so does a caller that stops waiting; a locked
// workspace puts none over its lock screen. Once
// every window a caller opened stayed on the screen after its caller was gone, and opened over the
// lock screen, and two hundred calls arriving at once held the window for up to a quarter second.
// Run through tests/support/private_desktop_session.sh.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QLabel>
#include <QPushButton>
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <iostream>
#include <string>
#include <vector>

#include "app/capabilities/desktop/OrvellaCapabilitiesKit/testing/qt_test_support.hpp"
#include "app/desktop/OrvellaKit/Components/identifier.hpp"
#include "app/desktop/OrvellaKit/tests/ui/intents_client_steps.hpp"
#include "app/desktop/OrvellaKit/tests/ui/lock_steps.hpp"
#include "app/desktop/OrvellaKit/tests/ui/loop_latency.hpp"
#include "app/desktop/OrvellaKit/tests/ui/onboarding_steps.hpp"
#include "app/desktop/OrvellaKit/tests/ui/ui_driver.hpp"
#include "app/desktop/OrvellaKit/tests/ui/ui_session.hpp"
#include "app/desktop/OrvellaRegressionIdentifiers/identifiers.hpp"
#include "tests/support/sanitized_build.hpp"

namespace orvella::kit::ui_testing {
namespace {

using capabilities::testing::run_for;
using capabilities::testing::run_until;
using namespace std::chrono_literals;
using namespace Qt::StringLiterals;
using QuestionWindows = AppSession;

namespace question = identifiers::intents_question;

// The question windows on the screen.
std::size_t questions_on_screen() {
    const auto windows = QApplication::topLevelWidgets();
    return static_cast<std::size_t>(std::count_if(windows.begin(), windows.end(), [](auto* window) {
        return window->isVisible() && window->objectName() == qid(question::window);
    }));
}

// A caller of its own on the session bus, asking for a new contact's first name and waiting for
// the answer.
struct Asker {
    QString name;
    QDBusPendingCall call;
};

// It gives up once `wait` has passed, as its bus's time-out makes it.
Asker ask_as(const QString& name, std::chrono::milliseconds wait = 600s) {
    auto bus = QDBusConnection::connectToBus(QDBusConnection::SessionBus, name);
    auto message =
        QDBusMessage::createMethodCall(u"app.orvella.Orvella"_s, u"/app/orvella/Orvella"_s,
                                       u"app.orvella.Orvella.Intents"_s, u"Ask"_s);
    message.setArguments({u"AddContact"_s, u"firstName"_s, QString(), QVariantMap(),
                          static_cast<std::uint32_t>(wait.count())});
    return {name, bus.asyncCall(message, static_cast<int>(wait.count()))};
}

std::size_t answered_asks(const std::vector<Asker>& askers) {
    return static_cast<std::size_t>(std::count_if(
        askers.begin(), askers.end(), [](const Asker& asker) { return asker.call.isFinished(); }));
}

TEST_F(QuestionWindows, OneAtATimeGoneWithItsCallerAndNoneOverTheLockScreen) {
    auto application = launch("device");
    ASSERT_FALSE(sign_up().isEmpty());
    expect_ready(*application, "onboarding");
    ASSERT_NO_FATAL_FAILURE(onboard_with_one_contact(u"Grace"_s, u"Hopper"_s, u"partner"_s));
    ASSERT_NE(wait_for("workspace.active.root", 60s), nullptr);

    // Two hundred callers at once: one window, three waiting, the others told why, and the window
    // keeps answering all along. Once each call waited for the bus to name its caller's user, and
    // the calls held the window for 85 to 240 ms.
    std::vector<QString> names;
    for (int n = 0; n < 200; ++n) {
        names.push_back(u"asker-%1"_s.arg(n));
        // On the bus before the calls: connecting and sending block this thread, the window's too.
        QDBusConnection::connectToBus(QDBusConnection::SessionBus, names.back());
    }
    std::vector<Asker> askers;
    for (const auto& name : names) {
        askers.push_back(ask_as(name));
    }
    // From here on the window's thread runs the calls, and only them.
    LoopLatency latency;
    std::size_t most_on_screen = 0;
    const auto waiting = 4U;
    ASSERT_TRUE(run_until(
        [&] {
            most_on_screen = std::max(most_on_screen, questions_on_screen());
            return answered_asks(askers) == askers.size() - waiting && questions_on_screen() == 1;
        },
        30s))
        << answered_asks(askers) << " answered, " << questions_on_screen() << " on the screen";
    run_for(500ms);
    std::cout << "two hundred asks: worst loop latency " << latency.worst().count() << " ms\n";
    // The window's limit is 100 ms; calls that cost it no bus round trip each stay far below.
    if (!orvella::testing::support::sanitized_build) {
        EXPECT_LT(latency.worst(), 50ms);
    }
    most_on_screen = std::max(most_on_screen, questions_on_screen());
    EXPECT_EQ(most_on_screen, 1U);
    EXPECT_EQ(answered_asks(askers), askers.size() - waiting);
    for (const auto& asker : askers) {
        if (asker.call.isFinished()) {
            EXPECT_EQ(asker.call.reply().errorMessage(),
                      u"Finish or close the open form in Orvella first."_s)
                << asker.name.toStdString();
        }
    }
    screenshot("two-hundred-asks");
    // The person cancels the question in front; the next caller's takes its place.
    ASSERT_NE(wait_for(qid(question::prompt_text)), nullptr);
    click(qid(question::cancel_button));
    ASSERT_TRUE(run_until([&] { return answered_asks(askers) == askers.size() - waiting + 1; }));
    ASSERT_TRUE(run_until([] { return questions_on_screen() == 1; }));
    screenshot("the-next-in-line");
    // The callers go: their questions leave the screen with them.
    for (const auto& asker : askers) {
        QDBusConnection::disconnectFromBus(asker.name);
    }
    EXPECT_TRUE(run_until([] { return questions_on_screen() == 0; }, 10s))
        << questions_on_screen() << " left on the screen";
    screenshot("callers-gone");

    // A shortcut run without a terminal asks in the window; ended, it takes the question along.
    auto run = start_client({u"new-contact"_s});
    ASSERT_TRUE(run_until(
        [] {
            const auto* prompt = qobject_cast<QLabel*>(visible_widget(qid(question::prompt_text)));
            return prompt != nullptr && prompt->text() == u"First name"_s;
        },
        30s))
        << "the shortcut asks";
    screenshot("shortcut-asks");
    // Done waits for a value and says so, to the pointer and to assistive technology alike.
    const auto done_says = [](bool enabled, const QString& why) {
        const auto* done = qobject_cast<QPushButton*>(visible_widget(qid(question::answer_button)));
        ASSERT_NE(done, nullptr);
        EXPECT_EQ(done->isEnabled(), enabled);
        EXPECT_EQ(done->toolTip(), why.isEmpty() ? done->text() : why);
        EXPECT_EQ(done->accessibleDescription(), why);
    };
    const auto needed = u"Enter a value to continue."_s;
    done_says(false, needed);
    type_into_focus(u"Ada"_s);
    done_says(true, {});
    for (int typed = 0; typed < 3; ++typed) {
        press(Qt::Key_Backspace);
    }
    type_into_focus(u"  "_s);
    done_says(false, needed);
    screenshot("shortcut-waits-for-a-value");
    run->kill();
    run->waitForFinished();
    EXPECT_TRUE(run_until([] { return questions_on_screen() == 0; }, 10s))
        << "the question of a run that ended stays";
    screenshot("shortcut-ended");
    expect_flow_ended();

    // Locked, no question opens over the lock screen; the caller hears why.
    ASSERT_NO_FATAL_FAILURE(
        lock_with(application->scene().active(), u"copper kettle"_s, true, "lock"));
    auto locked = std::vector<Asker>{ask_as(u"asker-locked"_s)};
    ASSERT_TRUE(run_until([&] { return answered_asks(locked) == 1; }));
    run_for(500ms);
    EXPECT_EQ(questions_on_screen(), 0U);
    EXPECT_EQ(locked.front().call.reply().errorName(), u"app.orvella.Orvella.Error.Locked"_s);
    EXPECT_EQ(locked.front().call.reply().errorMessage(), u"Unlock Orvella and try again."_s);
    EXPECT_NE(visible_widget(u"auth.locked.passphrase.input"_s), nullptr)
        << "the lock screen stays in front";
    screenshot("locked-asked");
    QDBusConnection::disconnectFromBus(locked.front().name);
}

// A caller whose call timed out while its process lives on: its window goes with its wait, and
// the next caller is asked at once. Once such a window stayed ten minutes and held every other
// question behind it.
TEST_F(QuestionWindows, ACallerThatStopsWaitingTakesItsQuestionAlong) {
    auto application = launch("device");
    ASSERT_FALSE(sign_up().isEmpty());
    expect_ready(*application, "onboarding");
    ASSERT_NO_FATAL_FAILURE(onboard_with_one_contact(u"Grace"_s, u"Hopper"_s, u"partner"_s));
    ASSERT_NE(wait_for("workspace.active.root", 60s), nullptr);

    const auto gives_up_after = 4s;
    auto impatient = std::vector<Asker>{ask_as(u"asker-impatient"_s, gives_up_after)};
    ASSERT_NE(wait_for(qid(question::prompt_text)), nullptr);
    EXPECT_EQ(questions_on_screen(), 1U);
    screenshot("impatient-asks");
    ASSERT_TRUE(run_until([&] { return answered_asks(impatient) == 1; }, 2 * gives_up_after));
    // The caller stays on the bus; only its call ended.
    ASSERT_TRUE(QDBusConnection(u"asker-impatient"_s).isConnected());
    EXPECT_TRUE(run_until([] { return questions_on_screen() == 0; }, 2s))
        << "the question of a caller that stopped waiting stays on the screen";
    screenshot("impatient-gave-up");

    // The next caller's question opens in its place.
    auto patient = std::vector<Asker>{ask_as(u"asker-patient"_s)};
    ASSERT_TRUE(run_until([] { return questions_on_screen() == 1; }, 5s))
        << "the next question waits behind one nobody waits for";
    ASSERT_NE(wait_for(qid(question::prompt_text)), nullptr);
    screenshot("the-next-asks");
    click(qid(question::cancel_button));
    ASSERT_TRUE(run_until([&] { return answered_asks(patient) == 1; }));
    EXPECT_EQ(patient.front().call.reply().errorName(), u"app.orvella.Orvella.Error.Cancelled"_s);
    EXPECT_TRUE(run_until([] { return questions_on_screen() == 0; }));
    expect_flow_ended();
    QDBusConnection::disconnectFromBus(u"asker-impatient"_s);
    QDBusConnection::disconnectFromBus(u"asker-patient"_s);
}

}  // namespace
}  // namespace orvella::kit::ui_testing
