// The launcher's ten shortcuts, run as a launcher runs them (no terminal, input from /dev/null)
// while the application does not run: the client's call makes the private session bus start it
// through an activation file, the application asks in a small window for each value the shortcut
// leaves out, with the question and choices the intent's parameter gives, and the shortcut reaches
// its place or makes its change; a cancelled question ends the run saying that nothing changed,
// with the status a script can tell from success. The bus starts a
// stand-in that tells the test to start the application in this process, where the test sees its
// windows. A screenshot of every question and every outcome. Run through
// tests/support/private_desktop_session.sh.
#include <gtest/gtest.h>
#include <signal.h>

#include <QComboBox>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/capabilities/desktop/OrvellaCapabilitiesKit/testing/qt_test_support.hpp"
#include "app/desktop/OrvellaKit/tests/ui/intents_client_steps.hpp"
#include "app/desktop/OrvellaKit/tests/ui/onboarding_steps.hpp"
#include "app/desktop/OrvellaKit/tests/ui/ui_session.hpp"

namespace orvella::kit::ui_testing {
namespace {

using capabilities::testing::run_until;
using namespace std::chrono_literals;
using namespace Qt::StringLiterals;
using LauncherShortcuts = AppSession;

const QString prompt_text = u"intents.question.prompt.text"_s;
const QString answer_button = u"intents.question.answer.button"_s;
const QString cancel_button = u"intents.question.cancel.button"_s;

// What the person does with one question: picks a choice by typing its first letters, types a
// text, takes a later day than the one it offers (today), or cancels.
struct Answer {
    enum How { Pick, Type, Day, Cancel } how;
    QString prompt;
    QString text;
};

struct Shortcut {
    QString command;
    std::vector<Answer> answers;
    // Whether the place is reached or the change made, once the client ended with its output.
    std::function<bool(const ClientRun&)> done;
    // The client's status: 0, or 4 for a question left unanswered.
    int exit_code = 0;
};

constexpr int not_answered = 4;

// The process ids of the stand-ins the bus started, one a line.
std::vector<int> started_stand_ins(const std::filesystem::path& activations) {
    std::vector<int> ids;
    std::ifstream file(activations);
    for (int id = 0; file >> id;) {
        ids.push_back(id);
    }
    return ids;
}

QString shown_entity() {
    return client({u"shown-entity"_s}).output;
}

TEST_F(LauncherShortcuts, EachStartsTheApplicationAsksInAWindowAndRuns) {
    const std::filesystem::path services =
        std::filesystem::path(std::getenv("XDG_DATA_HOME")) / "dbus-1" / "services";
    auto application = launch("device");
    ASSERT_FALSE(sign_up().isEmpty());
    expect_ready(*application, "onboarding");
    ASSERT_NO_FATAL_FAILURE(onboard_with_one_contact(u"Grace"_s, u"Hopper"_s, u"partner"_s));
    ASSERT_NE(wait_for("workspace.active.root", 60s), nullptr);

    const auto activations = root_ / "activations";
    std::filesystem::create_directories(services);
    std::ofstream(services / "app.orvella.Orvella.service")
        << "[D-BUS Service]\nName=app.orvella.Orvella\nExec=/bin/sh -c \"echo $$ >>"
        << activations.string() << "; exec sleep 60\"\n";

    const std::vector<Shortcut> shortcuts{
        {u"my-profile"_s,
         {},
         [](const ClientRun&) {
             return run_until([] { return shown_entity() == u"id: user\ntype: User\n"_s; });
         }},
        {u"my-tasks"_s,
         {},
         [](const ClientRun&) { return wait_for(u"workspace.tasks.screen"_s) != nullptr; }},
        {u"edit-profile"_s,
         {},
         [](const ClientRun& run) { return run.output.contains(u"Ada Lovelace"_s); }},
        {u"a-contact"_s,
         {{Answer::Pick, u"Contact"_s, u"Grace"_s}},
         [](const ClientRun&) {
             return run_until([] { return shown_entity().endsWith(u"type: Contact\n"_s); });
         }},
        {u"a-group"_s,
         {{Answer::Pick, u"Group"_s, u"Peers"_s}},
         [](const ClientRun&) { return wait_for(u"profile.group.screen"_s) != nullptr; }},
        {u"new-contact"_s,
         {{Answer::Type, u"First name"_s, u"Alan"_s},
          {Answer::Type, u"Last name"_s, u"Turing"_s},
          {Answer::Pick, u"Group"_s, u"Customers"_s},
          {Answer::Day, u"Next Action Date"_s, {}},
          {Answer::Type, u"Context"_s, u"Met at the conference."_s}},
         [](const ClientRun&) {
             return !client_json({u"contacts"_s, u"--matching"_s, u"Turing"_s}).toArray().isEmpty();
         }},
        {u"new-contact"_s,
         {{Answer::Cancel, u"First name"_s, {}}},
         [](const ClientRun& run) {
             return run.output.isEmpty() &&
                    run.errors ==
                        u"orvella-cli: Answer the question in the Orvella window: "
                        u"First name (or give it with --first-name)\n"
                        u"orvella-cli: First name was not given; nothing was changed\n"_s;
         },
         not_answered},
        {u"edit-contact"_s,
         {{Answer::Pick, u"Contact"_s, u"Alan"_s}},
         [](const ClientRun& run) { return run.output.contains(u"Alan Turing"_s); }},
        {u"new-interaction"_s,
         {{Answer::Pick, u"Who is this for?"_s, u"Me"_s},
          {Answer::Type, u"Name"_s, u"Coffee"_s},
          {Answer::Day, u"Date"_s, {}}},
         [](const ClientRun& run) { return run.output.contains(u"Coffee"_s); }},
        {u"new-commitment"_s,
         {{Answer::Pick, u"Who is this for?"_s, u"Me"_s},
          {Answer::Type, u"Name"_s, u"Send the notes"_s},
          {Answer::Day, u"Date"_s, {}},
          {Answer::Pick, u"Owner"_s, u"Mine"_s}},
         [](const ClientRun& run) { return run.output.contains(u"Send the notes"_s); }},
        {u"journal"_s,
         {{Answer::Pick, u"Occurrence"_s, u"Coffee"_s}},
         [](const ClientRun&) { return !client_json({u"entries"_s}).toArray().isEmpty(); }},
    };
    for (std::size_t row = 0; row < shortcuts.size(); ++row) {
        const auto& shortcut = shortcuts[row];
        const auto step = std::to_string(row) + "-" + shortcut.command.toStdString();
        SCOPED_TRACE(step);
        // The application does not run: the shortcut's call has the bus start it.
        application.reset();
        const auto before = started_stand_ins(activations).size();
        const auto clock = std::chrono::steady_clock::now();
        auto run = start_client({shortcut.command});
        ASSERT_TRUE(run_until([&] { return started_stand_ins(activations).size() > before; }, 20s))
            << "the bus starts the application";
        application = launch("device");
        std::optional<ClientRun> ended;
        for (std::size_t index = 0; index < shortcut.answers.size(); ++index) {
            const auto& answer = shortcut.answers[index];
            // The first question follows the start, which derives the stored identity's key; a
            // question whose choices are the workspace's waits for its hydrate. Either may outlast
            // the service's limit when sanitized, which then answers the client instead.
            const auto asked = [&] {
                const auto* prompt = qobject_cast<QLabel*>(visible_widget(prompt_text));
                return prompt != nullptr && prompt->text() == answer.prompt;
            };
            ASSERT_TRUE(
                run_until([&] { return asked() || run->state() == QProcess::NotRunning; },
                          index == 0 ? std::chrono::milliseconds(key_derivation_wait) : 60s))
                << "the window asks \"" << answer.prompt.toStdString() << "\"";
            if (!asked()) {
                ended = finish(*run, clock);
                ASSERT_TRUE(outlasted_by_sanitized_start(*ended))
                    << "the window asks \"" << answer.prompt.toStdString()
                    << "\"; the client ended: " << ended->errors.toStdString();
                expect_ready(*application, step + "-started");
                break;
            }
            screenshot(step + "-question-" + std::to_string(index));
            if (answer.how == Answer::Cancel) {
                click(cancel_button);
                continue;
            }
            if (answer.how == Answer::Day) {
                press(Qt::Key_Up);
            } else {
                type_into_focus(answer.text);
            }
            if (answer.how == Answer::Pick) {
                const auto* choice =
                    qobject_cast<QComboBox*>(visible_widget(u"intents.question.choice"_s));
                ASSERT_NE(choice, nullptr);
                EXPECT_TRUE(choice->currentText().startsWith(answer.text))
                    << choice->currentText().toStdString();
            }
            click(answer_button);
        }
        if (!ended) {
            ended = finish(*run, clock);
        }
        if (!outlasted_by_sanitized_start(*ended)) {
            EXPECT_EQ(ended->exit_code, shortcut.exit_code) << ended->errors.toStdString();
            EXPECT_TRUE(shortcut.done(*ended)) << ended->output.toStdString();
        }
        EXPECT_EQ(visible_widget(prompt_text), nullptr) << "no question stays open";
        screenshot(step + "-done");
        // The stand-in this shortcut's start left waiting, and no other.
        const auto stand_ins = started_stand_ins(activations);
        for (auto id = stand_ins.begin() + static_cast<std::ptrdiff_t>(before);
             id != stand_ins.end(); ++id) {
            ::kill(*id, SIGTERM);
        }
    }
}

// Run without a terminal, as a launcher runs it: a question names what asks and the item the
// line already named, and a change that would need a confirmation no one can give is refused at
// once, before any question or call.
TEST_F(LauncherShortcuts, AQuestionNamesItsItemAndAnUnconfirmableChangeAsksNothing) {
    auto application = launch("device");
    ASSERT_FALSE(sign_up().isEmpty());
    expect_ready(*application, "onboarding");
    ASSERT_NO_FATAL_FAILURE(onboard_with_one_contact(u"Grace"_s, u"Hopper"_s, u"partner"_s));
    ASSERT_NE(wait_for("workspace.active.root", 60s), nullptr);
    const auto planned = client({u"plan-interaction"_s, u"--subject"_s, u"user"_s, u"--name"_s,
                                 u"Coffee"_s, u"--date"_s, days_ahead(2)});
    ASSERT_EQ(planned.exit_code, 0) << planned.errors.toStdString();
    const auto task = client_json({u"tasks"_s, u"--matching"_s, u"Coffee"_s})
                          .toArray()
                          .first()
                          .toObject()
                          .value(u"id"_s)
                          .toString();
    const auto action = client_json({u"actions"_s, u"--matching"_s, u"Coffee"_s})
                            .toArray()
                            .first()
                            .toObject()
                            .value(u"id"_s)
                            .toString();
    ASSERT_FALSE(task.isEmpty());
    ASSERT_FALSE(action.isEmpty());

    // The day left out of a deferral is asked in a window that names the task.
    auto clock = std::chrono::steady_clock::now();
    auto deferral = start_client({u"defer-task"_s, u"--task"_s, task});
    QWidget* question = nullptr;
    ASSERT_TRUE(run_until(
        [&] { return (question = visible_widget(u"intents.question.window"_s)) != nullptr; }, 60s))
        << "the window asks for the day";
    EXPECT_TRUE(question->windowTitle().startsWith(u"Defer Task — Coffee"_s))
        << question->windowTitle().toStdString();
    EXPECT_EQ(question->accessibleName(), question->windowTitle());
    screenshot("deferral-question");
    click(cancel_button);
    const auto cancelled = finish(*deferral, clock);
    EXPECT_EQ(cancelled.exit_code, not_answered) << cancelled.errors.toStdString();
    EXPECT_TRUE(cancelled.errors.endsWith(u"; nothing was changed\n"_s))
        << cancelled.errors.toStdString();

    // Deleting needs a confirmation this run cannot give: refused before anything is asked.
    clock = std::chrono::steady_clock::now();
    auto deletion = start_client({u"delete-action"_s, u"--action"_s, action});
    bool asked = false;
    while (deletion->state() != QProcess::NotRunning &&
           std::chrono::steady_clock::now() - clock < 30s) {
        asked = asked || visible_widget(prompt_text) != nullptr;
        run_until([] { return false; }, 50ms);
    }
    const auto refused = finish(*deletion, clock);
    EXPECT_FALSE(asked || visible_widget(prompt_text) != nullptr) << "no question was put";
    EXPECT_EQ(refused.exit_code, 3);
    EXPECT_EQ(refused.errors,
              u"orvella-cli: delete-action: no terminal to confirm on; pass --yes to confirm in "
              "advance\n"_s);
    EXPECT_EQ(client_json({u"actions"_s, action}).toArray().size(), 1) << "nothing was deleted";
    screenshot("deletion-refused");
}

}  // namespace
}  // namespace orvella::kit::ui_testing
