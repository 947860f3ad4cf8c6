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
#include <vector>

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

// What one run left behind. For a run at a terminal, both of the client's streams arrive in `out`.
struct Ended {
    int status = -1;
    std::string out;
    std::string err;
};

// The size is passed along because a string view need not end in a null character.
QString q(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// A value of the parameter's kind the intent accepts; none for a flag or a file, left out.
std::optional<QString> sample(const cat::Parameter& parameter) {
    // The values must get past the client and the service, or the run would end with their refusal
    // instead of the core's.
    switch (parameter.kind) {
        case cat::Kind::Date:
            return QStringLiteral("2027-01-04");
        case cat::Kind::Entity:
            // A group is given by its key and the user by a fixed word; any other entity gets the
            // contact's identifier.
            if (parameter.values == "Group") {
                return QStringLiteral("align");
            }
            return parameter.values == "User" ? QStringLiteral("user") : q(a_contact_id);
        case cat::Kind::Choice:
            // Without a fallback, the accepted values are read from one text parted by bars: "a|b"
            // gives "a".
            return parameter.fallback.empty() ? q(parameter.values).split(QLatin1Char('|')).first()
                                              : q(parameter.fallback);
        case cat::Kind::Text:
            // `repeats` is text by kind but gets a repetition, where the other texts get a plain
            // word.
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
        // An option and its value are two words, as in `--next-date 2027-01-04`. A parameter
        // without a sample adds neither.
        if (const auto value = sample(parameter)) {
            line << QStringLiteral("--") + option_name(parameter.name) << *value;
        }
    }
    return line;
}

// The core's reply when a change must be confirmed first: what would be done, its consequences and
// the words of both buttons. The client prints those words in its terminal prompt, where the last
// test looks for them.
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

// Runs the real client as a process of its own, while the service, the desk and the scripted core
// live in the test's process. The test must therefore keep its event loop turning while a client
// runs, or the client's calls get no reply. `respond` decides what the core answers, `commands()`
// holds what reached it, and `questions` counts the windows asked for.
class ClientOnBus : public kit::intents::testing::IntentsOnBus {
  protected:
    void SetUp() override {
        IntentsOnBus::SetUp();
        // A skip in the base's `SetUp` only returns from that function, so it has to be checked
        // here before the bus and the service are used.
        if (IsSkipped()) {
            return;
        }
        // The person closes every question window without answering it, unless the test answers.
        desk = std::make_unique<kit::intents::QuestionDesk>(
            core, bus.connect(QStringLiteral("service")),
            [this](kit::intents::Question, std::function<void(std::optional<QString>)> answered) {
                // Counted whether the question is then closed or kept open, so a test can tell
                // that none was put at all.
                ++questions;
                if (keep_open) {
                    open_question = std::move(answered);
                } else {
                    // Posted rather than called here: the desk has the function that closes the
                    // window only after this one returns, and an answer must not come before that.
                    QTimer::singleShot(
                        0, [answered = std::move(answered)] { answered(std::nullopt); });
                }
                // There is no real window, so closing it takes nothing.
                return [] {};
            },
            localization::Locale::English, std::chrono::seconds(60));
        // From here on the service puts its questions to this desk, which therefore has to exist
        // first.
        kit::intents::install_questions(*service, client, *desk, localization::Locale::English);
    }

    // Starts the client on the private bus with `arguments`, without a terminal.
    void start(QProcess& process, const QStringList& arguments) {
        // Set before `start`, as a process takes its environment when it starts.
        on_bus(process);
        // With the null device as input the client finds no terminal to ask at, and a read would
        // end at once instead of hanging the test.
        process.setStandardInputFile(QProcess::nullDevice());
        process.start(QStringLiteral(ORVELLA_CLI), arguments);
    }

    // The client's run with `arguments`: without a terminal, or with `typed` at one.
    Ended run(const QStringList& arguments, std::optional<std::string> typed = std::nullopt) {
        QProcess process;
        if (typed) {
            on_bus(process);
            // A terminal of its own, whose output carries both streams.
            QString command = QStringLiteral(ORVELLA_CLI);
            // `script` hands the command to a shell, so each word is quoted; that keeps spaces and
            // empty words whole. A word with a single quote in it would end the quoting early, so
            // arguments typed at a terminal must have none.
            for (const auto& word : arguments) {
                command += QStringLiteral(" '") + word + QStringLiteral("'");
            }
            // `-q` leaves out the start and end notices, `-e` passes on the client's exit status,
            // which the tests compare, and `-c` names the command. The recording goes to the null
            // device, as the output is read from the process.
            process.start(QStringLiteral("script"),
                          {QStringLiteral("-qec"), command, QStringLiteral("/dev/null")});
            process.waitForStarted();
            // Written before the prompt shows; the terminal keeps the input until the client reads
            // it.
            process.write(typed->data(), static_cast<qint64>(typed->size()));
        } else {
            start(process, arguments);
        }
        // Waiting with `waitForFinished` would block the thread that answers the client on the
        // bus, and both would wait for each other. This wait lets the service work and gives up
        // after 60 seconds.
        EXPECT_TRUE(capabilities::testing::run_until(
            [&process] { return process.state() == QProcess::NotRunning; },
            std::chrono::seconds(60)));
        return {process.exitCode(), process.readAllStandardOutput().toStdString(),
                process.readAllStandardError().toStdString()};
    }

    // Only the bus address is replaced, so that the client meets the test's service and not one on
    // the person's own session bus; the rest of the environment is passed on.
    void on_bus(QProcess& process) {
        auto environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), bus.address());
        process.setProcessEnvironment(environment);
    }

    // As a member of the derived fixture it is destroyed before the members of the base.
    std::unique_ptr<kit::intents::QuestionDesk> desk;
    int questions = 0;
    // The question stays open until the test answers it through `open_question`.
    bool keep_open = false;
    // Empty until a question opens, which is how a test notices that one has.
    std::function<void(std::optional<QString>)> open_question;
};

// Walks the catalog instead of a list of its own, so an intent added there is tried without a
// change here, provided `sample` has a fitting value for its parameters.
TEST_F(ClientOnBus, EveryCommandTheCoreRefusesEndsWithItsReason) {
    const std::string reason = "This contact is inactive. Make it active in Orvella first.";
    // Only commands are refused. A query gets an empty answer, so the reason on standard error can
    // come only from the refused command.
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
        // Consent is given on the line, as a run without a terminal has nowhere to ask for it.
        if (intent.confirms) {
            line << QStringLiteral("--yes");
        }
        // `commands()` grows over the whole loop, so each run is measured against the count just
        // before it.
        const auto sent = commands().size();
        const auto ended = run(line);
        EXPECT_EQ(ended.status, exit_failed);
        // Standard output must stay empty, so that a script which reads it does not take a refusal
        // for a result.
        EXPECT_EQ(ended.out, "");
        EXPECT_EQ(ended.err, "orvella-cli: " + reason + "\n");
        EXPECT_EQ(commands().size(), sent + 1) << "one command sent";
        ++tried;
    }
    // Without this the test would pass if the loop had skipped every intent.
    EXPECT_GT(tried, 0);
    // `full_line` gives each value the service could ask for; a window here would mean that one
    // was left out.
    EXPECT_EQ(questions, 0);
}

// The workspace's groups, two of them renamed, as the core lists and looks them up.
Answer group_answer(const IntegrationEvent& request) {
    namespace group_rows = view::authenticated::active::ready::integration::group;
    using documents::people::group::ContactGroup;
    using integration::query::QueryRequest;
    // A command or any other event gets an empty answer.
    const auto* query = get_if<IntegrationEvent::Query>(&request.value);
    if (query == nullptr) {
        return {};
    }
    // Align and Partner carry names unlike their keys, so a message that showed the key in place
    // of the name would be noticed: the expected text is "Allies (align)", not "Align (align)".
    const auto name = [](ContactGroup group) -> std::string {
        switch (group) {
            case ContactGroup::Align:
                return "Allies";
            case ContactGroup::Partner:
                return "Peers";
            case ContactGroup::Guide:
                return "Guide";
            case ContactGroup::Network:
                return "Network";
        }
        return {};
    };
    if (holds_alternative<QueryRequest::Groups>(query->request.value)) {
        std::vector<group_rows::IntegrationGroupSummaryViewModel> listed;
        // The same order in which the refusals expected below list the groups.
        for (const auto group : {ContactGroup::Align, ContactGroup::Partner, ContactGroup::Guide,
                                 ContactGroup::Network}) {
            listed.push_back({{group, name(group)}, 0});
        }
        return {Answer::Groups{listed}};
    }
    // A single group is found under the same name as in the list, so both ways of looking it up
    // agree.
    if (const auto* one = get_if<QueryRequest::Group>(&query->request.value)) {
        return {Answer::Group{{{one->group, name(one->group)}, "context", {}}}};
    }
    return {};
}

// A refusal about one value names the value as its caller gave it, and why: the client by the
// option typed, the bus by the parameter's title in the window's language; the rest is one text.
TEST_F(ClientOnBus, ARefusalOfOneValueNamesItAsItsCallerGaveIt) {
    const QString update_contact = QStringLiteral("update-contact");
    const QString contact = QStringLiteral("--contact");
    const QString id = q(a_contact_id);
    // Follows the refusals that concern one value's form. The refusal of a taken group name stands
    // without it.
    const std::string advice = " Check the supplied values and try again.";
    // Each group by its present name, with the key to type in parentheses.
    const std::string groups =
        "the groups are Allies (align), Peers (partner), Guide (guide), Network (network)";
    const struct {
        // Shown with a failure, to tell which case it was.
        const char* name;
        QStringList line;
        // What the core answers to the command; none where the value is refused before a command
        // is sent.
        std::optional<CommandFailure> failure;
        // The client's words, and the bus's for the same call.
        std::string client;
        // Differs from the client's words in how it names the value: "First name" where the client
        // says "--first-name".
        std::string bus;
        // The two cases without a core failure replace this with `exit_usage`, since the line
        // itself is at fault.
        int status = exit_failed;
    } cases[] = {
        {"a blank last name",
         {update_contact, contact, id, QStringLiteral("--last-name"), QString()},
         CommandFailure{CommandFailure::ValueRequired{"lastName"}},
         "The value of --last-name is required." + advice,
         "The value of Last name is required." + advice},
        {"a first name too long",
         {update_contact, contact, id, QStringLiteral("--first-name"), QStringLiteral("Ada")},
         CommandFailure{CommandFailure::TextRefused{"firstName", validation::TextRefusal::TooLong}},
         "The value of --first-name is too long." + advice,
         "The value of First name is too long." + advice},
        {"the user's blank direction, titled as its own",
         {QStringLiteral("update-user"), QStringLiteral("--context"), QStringLiteral(" ")},
         CommandFailure{CommandFailure::ValueRequired{"context"}},
         "The value of --context is required." + advice,
         "The value of Your direction is required." + advice},
        {"an event name the core names as the next action's",
         {QStringLiteral("add-contact"), QStringLiteral("--first-name"), QStringLiteral("Ada"),
          QStringLiteral("--last-name"), QStringLiteral("Lovelace"), QStringLiteral("--group"),
          QStringLiteral("align"), QStringLiteral("--context"), QStringLiteral("Engines"),
          QStringLiteral("--next-step"), QStringLiteral("schedule"), QStringLiteral("--next-date"),
          QStringLiteral("2027-01-04"), QStringLiteral("--interaction"), QStringLiteral("Tea")},
         CommandFailure{
             CommandFailure::TextRefused{"nextActionName", validation::TextRefusal::LineBreak}},
         "The value of --interaction holds a line break." + advice,
         "The value of Event name holds a line break." + advice},
        {"a blank group name",
         {QStringLiteral("update-group"), QStringLiteral("--group"), QStringLiteral("align"),
          QStringLiteral("--name"), QStringLiteral(" ")},
         CommandFailure{
             CommandFailure::GroupNameRefused{domain::people::group_name::GroupNameRefusal::Blank}},
         "The value of --name is required." + advice,
         "The value of Name is required." + advice},
        {"another group's name",
         {QStringLiteral("update-group"), QStringLiteral("--group"), QStringLiteral("align"),
          QStringLiteral("--name"), QStringLiteral("Peers")},
         CommandFailure{
             CommandFailure::GroupNameRefused{domain::people::group_name::GroupNameRefusal::Taken}},
         "Another group already has that name.",
         "Another group already has that name."},
        // The client refuses it before the call; the bus, called with it, says the same.
        {"a group that is none",
         {update_contact, contact, id, QStringLiteral("--group"), QStringLiteral("nogroup")},
         std::nullopt,
         "The value of --group is \"nogroup\", which names no group; " + groups + ".",
         "The value of Group is \"nogroup\", which names no group; " + groups + "." + advice,
         exit_usage},
        {"a group to open that is none",
         {QStringLiteral("open-group"), QStringLiteral("--target"), QStringLiteral("Family")},
         std::nullopt,
         "The value of --target is \"Family\", which names no group; " + groups + ".",
         "The value of Group is \"Family\", which names no group; " + groups + "." + advice,
         exit_usage},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Queries are answered with the groups in every case, as the refusal of an unknown group
        // lists them all. The core's failure is given to commands alone.
        respond = [&c](const IntegrationEvent& request) {
            return holds_alternative<IntegrationEvent::Command>(request.value) && c.failure
                       ? failed(*c.failure)
                       : group_answer(request);
        };
        const auto sent = commands().size();
        const auto ended = run(c.line);
        EXPECT_EQ(ended.status, c.status);
        EXPECT_EQ(ended.out, "");
        EXPECT_EQ(ended.err, "orvella-cli: " + c.client + "\n");

        // The same values called on the bus, as the client sends them.
        const auto parsed = parse(c.line);
        // Even the line with "nogroup" parses: the parser takes any text for a group, and the name
        // is checked only after it.
        ASSERT_TRUE(std::holds_alternative<Call>(parsed));
        const auto& line_call = std::get<Call>(parsed);
        // Called from the test itself, past the client's own checks, so the reply holds the
        // service's wording.
        const auto reply = call(line_call.method, line_call.arguments);
        EXPECT_EQ(reply.errorMessage().toStdString(), c.bus);
        // With a core failure, the client's run and the direct call send one command each, which
        // makes 2; without one, both stop before sending and the count stays.
        EXPECT_EQ(commands().size(), sent + (c.failure ? 2 : 0)) << "sent by each, or by neither";
    }
}

// A run without a terminal that leaves out a value the service asks for says on standard error,
// as the window opens, where it is asked and how to give it, and goes on once it is answered.
TEST_F(ClientOnBus, AQuestionWithoutATerminalSaysAtOnceWhereItIsAsked) {
    // Set before the client starts, or the fixture would close the question unanswered.
    keep_open = true;
    std::optional<commands::request::CommandRequest> added;
    respond = [&added](const IntegrationEvent& request) -> Answer {
        if (const auto* command = get_if<IntegrationEvent::Command>(&request.value)) {
            // Copied out of the event, as the checks come after this call has returned.
            added = *command->request;
            view::authenticated::active::ready::integration::contact::IntegrationContactViewModel
                shown;
            // The name returned here is the one the client prints in its closing line.
            shown.contact.id = a_contact_id;
            shown.contact.name = "Ada Lovelace";
            return {Answer::Contact{shown}};
        }
        return {};
    };
    QProcess process;
    // Started without waiting for its end, since the test has to answer while the client still
    // runs. The line leaves out `--context`, the value asked for below.
    start(process,
          {QStringLiteral("add-contact"), QStringLiteral("--first-name"), QStringLiteral("Ada"),
           QStringLiteral("--last-name"), QStringLiteral("Lovelace"), QStringLiteral("--group"),
           QStringLiteral("align"), QStringLiteral("--next-date"), QStringLiteral("2027-01-04")});
    // Asserted rather than expected, because calling `open_question` while it is empty would
    // throw.
    ASSERT_TRUE(capabilities::testing::run_until([this] { return open_question != nullptr; },
                                                 std::chrono::seconds(30)));
    std::string said;
    // The output may come in pieces, so it is gathered until a line is complete. If none comes
    // within 5 seconds, the comparison below shows what did arrive.
    capabilities::testing::run_until(
        [&] {
            said += process.readAllStandardError().toStdString();
            return said.find('\n') != std::string::npos;
        },
        std::chrono::seconds(5));
    EXPECT_EQ(said,
              "orvella-cli: Answer the question in the Orvella window: Context (or give it with "
              "--context)\n")
        << "said while the question waits";
    // The command goes out only once it has all its values, so nothing would need undoing if the
    // person cancelled here.
    EXPECT_FALSE(added) << "nothing sent before the answer";

    open_question(QStringLiteral("Met at the conference."));
    ASSERT_TRUE(capabilities::testing::run_until(
        [&process] { return process.state() == QProcess::NotRunning; }, std::chrono::seconds(30)));
    EXPECT_EQ(process.exitCode(), exit_done);
    // The first 32 characters are exactly this text; whatever the client prints after it is not
    // checked.
    EXPECT_EQ(process.readAllStandardOutput().toStdString().substr(0, 32),
              "Done: Add Contact (Ada Lovelace)");
    ASSERT_TRUE(added);
    // The answer from the window reaches the core just as a value given with `--context` would.
    EXPECT_EQ(get<commands::request::CommandRequest::AddContact>(added->value).add.context,
              "Met at the conference.");
    EXPECT_EQ(questions, 1);
}

// Nothing sent, nothing changed: each such end says why and is not 0.
TEST_F(ClientOnBus, ARunThatDidNothingSaysSoAndFails) {
    // Each command is met with a plan to confirm. The first run ends before it sends any, so only
    // the second one sees the plan.
    respond = [](const IntegrationEvent& request) {
        return holds_alternative<IntegrationEvent::Command>(request.value) ? plan_answer()
                                                                           : Answer{};
    };
    // The line lacks `--context` as well as `--first-name`. One question in all shows that the run
    // stops at the first left unanswered instead of going on to the next.
    const auto unanswered =
        run({QStringLiteral("add-contact"), QStringLiteral("--last-name"),
             QStringLiteral("Lovelace"), QStringLiteral("--group"), QStringLiteral("align")});
    EXPECT_EQ(questions, 1);
    EXPECT_EQ(unanswered.status, exit_not_answered);
    EXPECT_EQ(unanswered.out, "");
    // Two lines from two moments: where to answer, said as the window opens, and the outcome, said
    // once it is closed.
    EXPECT_EQ(unanswered.err,
              "orvella-cli: Answer the question in the Orvella window: First name (or give it "
              "with --first-name)\norvella-cli: First name was not given; nothing was changed\n");

    EXPECT_TRUE(commands().empty());

    // Given no `--yes`, so the client shows the plan and asks at the terminal, where "n" and a
    // line end are already waiting.
    const auto declined = run(
        {QStringLiteral("delete-contact"), QStringLiteral("--contact"), q(a_contact_id)}, "n\n");
    EXPECT_EQ(declined.status, exit_not_confirmed);
    // Searched for rather than compared whole, as a terminal's output also holds the plan's text,
    // the typed answer and its own line ends.
    EXPECT_THAT(declined.out, HasSubstr("Delete [y] / Cancel [N]: "));
    EXPECT_THAT(declined.out, HasSubstr("orvella-cli: not confirmed; nothing was changed"));
    // The deletion that brought the plan is the one command; a confirmation would have been a
    // second.
    EXPECT_EQ(commands().size(), 1U) << "the plan was asked for and not confirmed";
}

}  // namespace
}  // namespace orvella::cli
