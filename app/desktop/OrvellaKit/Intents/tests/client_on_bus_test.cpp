// The client run as a script runs it, against the intents service on a private bus in front of a
// scripted core: every command it can send that the core refuses ends non-zero with the refusal's
// reason on standard error and nothing on standard output, and a run that did nothing for another
// reason (a question closed unanswered, a plan declined at the terminal) says so and ends
// non-zero too.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <QTimer>
#include <memory>
#include <optional>
#include <string>

#include "app/core/view/authenticated/active/ready/integration/confirmation_rows.hpp"
#include "app/desktop/OrvellaCli/command_line.hpp"
#include "app/desktop/OrvellaKit/Intents/parameter_question.hpp"
#include "app/desktop/OrvellaKit/Intents/question_desk.hpp"
#include "app/desktop/OrvellaKit/Intents/tests/intents_on_bus.hpp"

namespace orvella::cli {
namespace {

namespace cat = kit::intents::catalog;
using integration::command::ChangeBlocked;
using integration::command::CommandFailure;
using integration::integration::IntegrationEvent;
using kit::intents::Answer;
using kit::intents::testing::a_contact_id;
using kit::intents::testing::failed;
using ::testing::HasSubstr;

struct Ended {
    int status = -1;
    std::string out;
    std::string err;
};

QString q(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// A value of the parameter's kind the intent accepts; none for a flag or a file, left out.
std::optional<QString> sample(const cat::Parameter& parameter) {
    switch (parameter.kind) {
        case cat::Kind::Date:
            return QStringLiteral("2027-01-04");
        case cat::Kind::Entity:
            if (parameter.values == "Group") {
                return QStringLiteral("align");
            }
            return parameter.values == "User" ? QStringLiteral("user") : q(a_contact_id);
        case cat::Kind::Choice:
            return parameter.fallback.empty() ? q(parameter.values).split(QLatin1Char('|')).first()
                                              : q(parameter.fallback);
        case cat::Kind::Text:
            return parameter.name == "repeats" ? QStringLiteral("every 2 weeks")
                                               : QStringLiteral("Tea");
        case cat::Kind::Flag:
        case cat::Kind::File:
            break;
    }
    return std::nullopt;
}

// The intent's command word with a value for each of its parameters.
QStringList full_line(const cat::Intent& intent) {
    QStringList line{q(intent.command)};
    for (const auto& parameter : intent.parameters) {
        if (const auto value = sample(parameter)) {
            line << QStringLiteral("--") + option_name(parameter.name) << *value;
        }
    }
    return line;
}

Answer plan_answer() {
    namespace rows = view::authenticated::active::ready::integration::confirmation;
    rows::IntegrationConfirmationViewModel plan;
    plan.confirmation = "11111111-2222-4333-8444-555555555555";
    plan.title = "Delete Ada?";
    plan.message = "Her history goes too.";
    plan.confirm_label = "Delete";
    plan.cancel_label = "Cancel";
    plan.destructive = true;
    rows::IntegrationConsequencesViewModel::ContactDeletion deletion;
    deletion.contact.id = a_contact_id;
    deletion.contact.name = "Ada Lovelace";
    plan.consequences = {deletion};
    return {Answer::ConfirmationRequired{plan}};
}

class ClientOnBus : public kit::intents::testing::IntentsOnBus {
  protected:
    void SetUp() override {
        IntentsOnBus::SetUp();
        if (IsSkipped()) {
            return;
        }
        // The person closes every question window without answering it.
        desk = std::make_unique<kit::intents::QuestionDesk>(
            core, bus.connect(QStringLiteral("service")),
            [this](kit::intents::Question, std::function<void(std::optional<QString>)> answered) {
                ++questions;
                QTimer::singleShot(0, [answered = std::move(answered)] { answered(std::nullopt); });
                return [] {};
            },
            localization::Locale::English, std::chrono::seconds(60));
        kit::intents::install_questions(*service, client, *desk, localization::Locale::English);
    }

    // The client's run with `arguments`: without a terminal, or with `typed` at one.
    Ended run(const QStringList& arguments, std::optional<std::string> typed = std::nullopt) {
        QProcess process;
        auto environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), bus.address());
        process.setProcessEnvironment(environment);
        if (typed) {
            // A terminal of its own, whose output carries both streams.
            QString command = QStringLiteral(ORVELLA_CLI);
            for (const auto& word : arguments) {
                command += QStringLiteral(" '") + word + QStringLiteral("'");
            }
            process.start(QStringLiteral("script"),
                          {QStringLiteral("-qec"), command, QStringLiteral("/dev/null")});
            process.waitForStarted();
            process.write(typed->data(), static_cast<qint64>(typed->size()));
        } else {
            process.setStandardInputFile(QProcess::nullDevice());
            process.start(QStringLiteral(ORVELLA_CLI), arguments);
        }
        EXPECT_TRUE(capabilities::testing::run_until(
            [&process] { return process.state() == QProcess::NotRunning; },
            std::chrono::seconds(60)));
        return {process.exitCode(), process.readAllStandardOutput().toStdString(),
                process.readAllStandardError().toStdString()};
    }

    std::unique_ptr<kit::intents::QuestionDesk> desk;
    int questions = 0;
};

TEST_F(ClientOnBus, EveryCommandTheCoreRefusesEndsWithItsReason) {
    const std::string reason = "This contact is inactive. Make it active in Orvella first.";
    respond = [](const IntegrationEvent& request) {
        return holds_alternative<IntegrationEvent::Command>(request.value)
                   ? failed({CommandFailure::Blocked{ChangeBlocked::ContactInactive}})
                   : Answer{};
    };
    int tried = 0;
    for (const auto& intent : cat::intents()) {
        if (intent.opens) {
            continue;
        }
        SCOPED_TRACE(std::string(intent.command));
        auto line = full_line(intent);
        if (intent.confirms) {
            line << QStringLiteral("--yes");
        }
        const auto sent = commands().size();
        const auto ended = run(line);
        EXPECT_EQ(ended.status, exit_failed);
        EXPECT_EQ(ended.out, "");
        EXPECT_EQ(ended.err, "orvella-cli: " + reason + "\n");
        EXPECT_EQ(commands().size(), sent + 1) << "one command sent";
        ++tried;
    }
    EXPECT_GT(tried, 0);
    EXPECT_EQ(questions, 0);
}

// A refusal about one value names the value and why.
TEST_F(ClientOnBus, ARefusalOfOneValueNamesIt) {
    const struct {
        const char* name;
        QStringList line;
        CommandFailure failure;
        std::string said;
    } cases[] = {
        {"a blank last name",
         {QStringLiteral("update-contact"), QStringLiteral("--contact"), q(a_contact_id),
          QStringLiteral("--last-name"), QString()},
         {CommandFailure::ValueRequired{"lastName"}},
         "The value of lastName is required. Check the supplied values and try again."},
        {"a first name too long",
         {QStringLiteral("update-contact"), QStringLiteral("--contact"), q(a_contact_id),
          QStringLiteral("--first-name"), QStringLiteral("Ada")},
         {CommandFailure::TextRefused{"firstName", validation::TextRefusal::TooLong}},
         "The value of firstName is too long. Check the supplied values and try again."},
        {"a blank group name",
         {QStringLiteral("update-group"), QStringLiteral("--group"), QStringLiteral("align"),
          QStringLiteral("--name"), QStringLiteral(" ")},
         {CommandFailure::GroupNameRefused{domain::people::group_name::GroupNameRefusal::Blank}},
         "The value of name is required. Check the supplied values and try again."},
        {"a group name with a line break",
         {QStringLiteral("update-group"), QStringLiteral("--group"), QStringLiteral("align"),
          QStringLiteral("--name"), QStringLiteral("Peers")},
         {CommandFailure::GroupNameRefused{
             domain::people::group_name::GroupNameRefusal::MultipleLines}},
         "The value of name holds a line break. Check the supplied values and try again."},
        {"another group's name",
         {QStringLiteral("update-group"), QStringLiteral("--group"), QStringLiteral("align"),
          QStringLiteral("--name"), QStringLiteral("Peers")},
         {CommandFailure::GroupNameRefused{domain::people::group_name::GroupNameRefusal::Taken}},
         "Another group already has that name."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        respond = [&c](const IntegrationEvent& request) {
            return holds_alternative<IntegrationEvent::Command>(request.value) ? failed(c.failure)
                                                                               : Answer{};
        };
        const auto ended = run(c.line);
        EXPECT_EQ(ended.status, exit_failed);
        EXPECT_EQ(ended.out, "");
        EXPECT_EQ(ended.err, "orvella-cli: " + c.said + "\n");
    }
}

// Nothing sent, nothing changed: each such end says why and is not 0.
TEST_F(ClientOnBus, ARunThatDidNothingSaysSoAndFails) {
    respond = [](const IntegrationEvent& request) {
        return holds_alternative<IntegrationEvent::Command>(request.value) ? plan_answer()
                                                                           : Answer{};
    };
    const auto unanswered =
        run({QStringLiteral("add-contact"), QStringLiteral("--last-name"),
             QStringLiteral("Lovelace"), QStringLiteral("--group"), QStringLiteral("align")});
    EXPECT_EQ(questions, 1);
    EXPECT_EQ(unanswered.status, exit_not_answered);
    EXPECT_EQ(unanswered.out, "");
    EXPECT_EQ(unanswered.err, "orvella-cli: First name was not given; nothing was changed\n");

    EXPECT_TRUE(commands().empty());

    const auto declined = run(
        {QStringLiteral("delete-contact"), QStringLiteral("--contact"), q(a_contact_id)}, "n\n");
    EXPECT_EQ(declined.status, exit_not_confirmed);
    EXPECT_THAT(declined.out, HasSubstr("Delete [y] / Cancel [N]: "));
    EXPECT_THAT(declined.out, HasSubstr("orvella-cli: not confirmed; nothing was changed"));
    EXPECT_EQ(commands().size(), 1U) << "the plan was asked for and not confirmed";
}

}  // namespace
}  // namespace orvella::cli
