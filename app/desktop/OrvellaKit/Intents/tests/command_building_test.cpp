// Each family of command intents on the bus: the command its arguments make, the value it asks for
// when the chosen options need one, and the refusals of its own answers.
#include <gmock/gmock.h>

#include "app/desktop/OrvellaKit/Intents/command_intents.hpp"
#include "app/desktop/OrvellaKit/Intents/tests/intents_on_bus.hpp"

namespace orvella::kit::intents {
namespace {

using namespace testing;
using commands::request::CommandRequest;
using documents::people::group::ContactGroup;
using domain::people::group_name::GroupNameRefusal;
using integration::command::ChangeBlocked;
using integration::command::CommandFailure;
using TaskView = view::authenticated::active::ready::integration::task::IntegrationTaskViewModel;

// Serves as the id of a task, an action, an entry and an occurrence alike, since the rows only
// need text that reads as an id.
constexpr const char* a_task_id = "0d9e8f7a-6b5c-4d3e-8f2a-1b0c9d8e7f6a";

// An optional argument travels as a list of strings: one element means a value was given, none
// means it was left out. Hence given("") and absent are different inputs, and two elements are
// refused, as the test of unreadable values shows.
QVariant given(const char* text) {
    return QStringList{QString::fromUtf8(text)};
}
const QVariant absent{QStringList{}};

class CommandBuildingTest : public IntentsOnBus {};

TEST_F(CommandBuildingTest, TheArgumentsMakeTheCommand) {
    // In the onboarding row four optional contexts follow the date. Peers, absent, empty text and
    // absent become two entries, Align with Peers and Guide with the empty text, so a context is
    // dropped for being absent and not for being blank. In the commitment row the subject is user
    // although a contact id is given as well: the subject decides, and the contact does not reach
    // the command.
    const struct {
        const char* name;
        QString method;
        QVariantList arguments;
        CommandRequest command;
    } cases[] = {
        {"a deferral",
         QStringLiteral("DeferTask"),
         {QString::fromLatin1(a_task_id), QStringLiteral("2026-03-01")},
         {CommandRequest::DeferTask{
             {domain_identifiers::TaskIdValue::from_str(a_task_id).value(), day("2026-03-01")}}}},
        {"the onboarding's contexts in the groups' order, an empty one kept",
         QStringLiteral("CompleteOnboarding"),
         {QStringLiteral("2026-01-05"), given("Peers"), absent, given(""), absent},
         {CommandRequest::CompleteOnboarding{
             {day("2026-01-05"), {{ContactGroup::Align, "Peers"}, {ContactGroup::Guide, ""}}}}}},
        {"a commitment repeating for the user, with its repeat text untrimmed",
         QStringLiteral("RecordCommitment"),
         {QStringLiteral("user"), given(a_contact_id), QStringLiteral("Call"),
          QStringLiteral("2026-02-01"), given(" every 2 weeks "), given("2026-06-01"),
          QStringLiteral("theirs")},
         {CommandRequest::AddAction{{{commands::individual::IndividualTarget::User{}},
                                     documents::work::action_kind::ActionKind::Commitment,
                                     "Call",
                                     {commands::add_action::ActionSchedule::Recurring{
                                         day("2026-02-01"), " every 2 weeks ", day("2026-06-01")}},
                                     documents::work::action_kind::Owner::Theirs}}}},
        {"a group's name changed and its context kept",
         QStringLiteral("UpdateGroupContext"),
         {QStringLiteral("network"), given("Friends"), absent},
         {CommandRequest::UpdateGroup{
             {ContactGroup::Network,
              domain::concrete_operation_value::TextOperationValue::changed("Friends"),
              domain::concrete_operation_value::TextOperationValue::unchanged()}}}},
    };
    for (const auto& c : cases) {
        // ElementsAre with one matcher wants exactly one command, so the record is emptied before
        // each row; a command left from the row before would make the next one fail. The reply is
        // dropped, as only what was sent counts here.
        requests.clear();
        call(c.method, c.arguments);
        EXPECT_THAT(commands(), ::testing::ElementsAre(c.command)) << c.name;
    }
}

TEST_F(CommandBuildingTest, AValueTheChosenOptionsNeedIsAskedForBeforeAnythingIsSent) {
    // NeedsValue followed by a parameter's name asks for that one value, while recurrence_required
    // covers a plan or commitment whose repeat text is blank, or missing though an end is given.
    // Editing an action differs: with set chosen, a blank pattern is asked for as repeats. The
    // CompleteEntry row leaves out both the day and the name and expects nextDate, which fixes the
    // order of the checks; JournalOccurrence gives the day and so gets to nextTitle.
    const struct {
        const char* name;
        QString method;
        QVariantList arguments;
        QString error;
    } cases[] = {
        {"an interaction with a contact not named",
         QStringLiteral("PlanInteraction"),
         {QStringLiteral("contact"), absent, QStringLiteral("Tea"), QStringLiteral("2026-02-01"),
          absent, given("2026-06-01"), QStringLiteral("mine")},
         QStringLiteral("NeedsValue.contact")},
        {"an end without a repeat pattern",
         QStringLiteral("PlanInteraction"),
         {QStringLiteral("user"), absent, QStringLiteral("Tea"), QStringLiteral("2026-02-01"),
          absent, given("2026-06-01"), QStringLiteral("mine")},
         QStringLiteral("app_intents.errors.recurrence_required")},
        {"a blank repeat pattern",
         QStringLiteral("RecordCommitment"),
         {QStringLiteral("user"), absent, QStringLiteral("Tea"), QStringLiteral("2026-02-01"),
          given("  "), absent, QStringLiteral("mine")},
         QStringLiteral("app_intents.errors.recurrence_required")},
        {"a repetition set without its first day",
         QStringLiteral("EditAction"),
         {QString::fromLatin1(a_task_id), absent, absent, absent, QStringLiteral("set"), absent,
          given("every week"), absent, absent},
         QStringLiteral("NeedsValue.starting")},
        {"a repetition set without its pattern",
         QStringLiteral("EditAction"),
         {QString::fromLatin1(a_task_id), absent, absent, absent, QStringLiteral("set"),
          given("2026-02-01"), given(" "), absent, absent},
         QStringLiteral("NeedsValue.repeats")},
        {"an event without its day, before its name",
         QStringLiteral("CompleteEntry"),
         {QString::fromLatin1(a_task_id), absent, QStringLiteral("unchanged"), absent,
          QStringLiteral("schedule"), absent, absent},
         QStringLiteral("NeedsValue.nextDate")},
        {"an event without its name",
         QStringLiteral("JournalOccurrence"),
         {QString::fromLatin1(a_task_id), absent, QStringLiteral("positive"), absent,
          QStringLiteral("schedule"), given("2026-02-01"), absent, QStringLiteral("complete")},
         QStringLiteral("NeedsValue.nextTitle")},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(call(c.method, c.arguments).errorName(), error_prefix + c.error) << c.name;
    }
    EXPECT_TRUE(requests.empty());
}

// A value of the parameter's shape the intent takes; `absent` for an optional one left out.
QVariant sample(const catalog::Parameter& parameter, bool left_out) {
    const auto shape = catalog::shape(parameter);
    if (shape == catalog::Shape::Flag) {
        return false;
    }
    // No file is an empty list of FileArgument and not an empty QStringList, since the element
    // type is part of what goes over the bus. Like the flag above, it ignores left_out.
    if (shape == catalog::Shape::OptionalFile) {
        return QVariant::fromValue(QList<FileArgument>{});
    }
    QString text = QStringLiteral("Tea");
    if (parameter.kind == catalog::Kind::Date) {
        text = QStringLiteral("2027-01-04");
    } else if (parameter.kind == catalog::Kind::Entity) {
        // Group and User take fixed words in place of an id, and every other entity, whatever its
        // type, gets the contact's id. That is enough because these calls are expected to stop at
        // the missing value.
        text = parameter.values == "Group"  ? QStringLiteral("align")
               : parameter.values == "User" ? QStringLiteral("user")
                                            : QString::fromLatin1(a_contact_id);
    } else if (parameter.kind == catalog::Kind::Choice) {
        // The choices are one string joined by bars, so mine|theirs without a fallback yields
        // mine. A fallback, where there is one, wins over the first case. The sizes are passed
        // along because a string_view need not end in a null.
        const auto cases = QString::fromUtf8(parameter.values.data(),
                                             static_cast<qsizetype>(parameter.values.size()));
        text = parameter.fallback.empty()
                   ? cases.split(QLatin1Char('|')).first()
                   : QString::fromUtf8(parameter.fallback.data(),
                                       static_cast<qsizetype>(parameter.fallback.size()));
    }
    // A value of this shape goes as a bare string and has no way of being absent, so left_out
    // counts only for the list shape below.
    if (shape == catalog::Shape::Text) {
        return text;
    }
    return left_out ? absent : QVariant(QStringList{text});
}

// What the help says is asked for when missing is asked for: each such value left out, with the
// option it depends on at its first case, is asked for by its name and nothing is sent.
TEST_F(CommandBuildingTest, EveryValueTheCatalogSaysIsAskedForIsAsked) {
    // Counts the values really tried. The check after the loops fails if the catalog yields five
    // or fewer, so the test cannot pass by having nothing to loop over.
    int tried = 0;
    for (const auto& intent : catalog::intents()) {
        for (const auto& asked : intent.parameters) {
            // A plan's own questions are asked once the core has computed the plan.
            if (asked.asked.empty() || asked.asked == "plan") {
                continue;
            }
            // The asked text is either a plain word or option=case|case. For
            // nextAction=schedule|planLater the equals sign is at 10 and the bar at 19, so depends
            // becomes nextAction and chosen takes 19 - 10 - 1 = 8 characters, schedule.
            const auto equals = asked.asked.find('=');
            const auto depends = equals == std::string_view::npos ? std::string_view()
                                                                  : asked.asked.substr(0, equals);
            // With no bar, find gives npos and the count comes out far larger than the text;
            // substr cuts it at the end, so recurrence=set yields set. Without an equals sign both
            // views are empty, and the asked value is merely left out.
            const auto chosen =
                equals == std::string_view::npos
                    ? std::string_view()
                    : asked.asked.substr(equals + 1, asked.asked.find('|') - equals - 1);
            QVariantList arguments;
            // Arguments go by position, so every parameter of the intent gets its place in the
            // catalog's order. The option the asked value depends on is set to the case that calls
            // for it and the others get samples, so the error can be traced to that one gap.
            for (const auto& parameter : intent.parameters) {
                if (parameter.name == depends) {
                    const auto value =
                        QString::fromUtf8(chosen.data(), static_cast<qsizetype>(chosen.size()));
                    arguments.push_back(catalog::shape(parameter) == catalog::Shape::Text
                                            ? QVariant(value)
                                            : QVariant(QStringList{value}));
                } else {
                    arguments.push_back(sample(parameter, parameter.name == asked.name));
                }
            }
            const auto name = std::string(intent.method) + " " + std::string(asked.name);
            EXPECT_EQ(
                call(QString::fromUtf8(intent.method.data(),
                                       static_cast<qsizetype>(intent.method.size())),
                     arguments)
                    .errorName(),
                error_prefix + QStringLiteral("NeedsValue.") +
                    QString::fromUtf8(asked.name.data(), static_cast<qsizetype>(asked.name.size())))
                << name;
            ++tried;
        }
    }
    EXPECT_GT(tried, 5);
    EXPECT_TRUE(commands().empty());
}

// A value the intent cannot read is refused by its name with why, before anything is sent.
TEST_F(CommandBuildingTest, AnUnreadableValueIsRefusedByItsName) {
    // Only the repeat and the owner vary; the rest is a valid commitment, so a refusal can come
    // from nothing but those two.
    const auto commitment = [](QVariant repeats, QString owner) {
        return QVariantList{
            QStringLiteral("user"), absent, QStringLiteral("Call"), QStringLiteral("2026-02-01"),
            std::move(repeats),     absent, std::move(owner)};
    };
    // 2026-02-30 has the right form but is no day of the calendar, so matching the pattern is not
    // enough. Two repeat texts are refused outright instead of the first being taken. The messages
    // call a parameter by its title, such as New Date, while the NeedsValue errors use its name,
    // such as nextDate.
    const struct {
        QString method;
        QVariantList arguments;
        QString text;
    } cases[] = {
        {QStringLiteral("DeferTask"),
         {QString::fromLatin1(a_task_id), QStringLiteral("2026-02-30")},
         QStringLiteral("The value of New Date is not a yyyy-MM-dd day.")},
        {QStringLiteral("RecordCommitment"), commitment(absent, QStringLiteral("ours")),
         QStringLiteral("The value of Owner is not one of mine, theirs.")},
        {QStringLiteral("RecordCommitment"),
         commitment(QStringList{QStringLiteral("every week"), QStringLiteral("every day")},
                    QStringLiteral("mine")),
         QStringLiteral("The value of Repeats (for example, every 2 weeks) holds more than one "
                        "value.")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        const auto reply = call(c.method, c.arguments);
        // All rows share one error name, so the message alone tells which value was refused and
        // why.
        EXPECT_EQ(reply.errorName(),
                  error_prefix + QStringLiteral("app_intents.errors.invalid_input"));
        EXPECT_EQ(reply.errorMessage(),
                  c.text + QStringLiteral(" Check the supplied values and try again."));
    }
    EXPECT_TRUE(commands().empty());
}

TEST_F(CommandBuildingTest, IntentsWithRefusalsOfTheirOwn) {
    // These argument lists can be read without error, so each call gets as far as sending its
    // command, and the refusal comes from the answer scripted for the row.
    const QVariantList group_edit{QStringLiteral("align"), given("Peers"), absent};
    const QVariantList user_edit{absent, absent, given("Grow"),
                                 QVariant::fromValue(QList<FileArgument>{}), false};
    const QVariantList onboarding{QStringLiteral("2026-01-05"), absent, absent, absent, absent};
    // The same failure is worded by the intent that meets it. GroupNameRefused is explained for
    // UpdateGroupContext, but for UpdateUser it ends as unconfirmed_change. So do a rejected
    // document and an answer of the wrong case, User where an edit was sent: the command has
    // already gone out, and the caller is told to check before retrying. The field context comes
    // back under its title, Your direction, and the core's text about 4194305 bytes is replaced by
    // a short instruction.
    const struct {
        QString method;
        QVariantList arguments;
        Answer answer;
        QString key;
        QString text;
    } cases[] = {
        {QStringLiteral("UpdateGroupContext"), group_edit,
         failed({CommandFailure::GroupNameRefused{GroupNameRefusal::Taken}}),
         QStringLiteral("active.group.name_taken"),
         QStringLiteral("Another group already has that name.")},
        {QStringLiteral("UpdateGroupContext"), group_edit,
         failed({CommandFailure::GroupNameRefused{GroupNameRefusal::Blank}}),
         QStringLiteral("app_intents.errors.invalid_input"),
         QStringLiteral("The value of Name is required. Check the supplied values and try "
                        "again.")},
        {QStringLiteral("UpdateGroupContext"), group_edit,
         failed({CommandFailure::GroupNameRefused{GroupNameRefusal::HiddenCharacters}}),
         QStringLiteral("app_intents.errors.invalid_input"),
         QStringLiteral("The value of Name holds a hidden character. Check the supplied values "
                        "and try again.")},
        {QStringLiteral("UpdateUser"), user_edit,
         failed({CommandFailure::ValueRequired{"context"}}),
         QStringLiteral("app_intents.errors.invalid_input"),
         QStringLiteral("The value of Your direction is required. Check the supplied values and "
                        "try again.")},
        {QStringLiteral("UpdateUser"), user_edit, failed({CommandFailure::InvalidInput{}}),
         QStringLiteral("app_intents.errors.invalid_input"),
         QStringLiteral("Check the supplied values and try again.")},
        {QStringLiteral("UpdateUser"), user_edit,
         failed(
             {CommandFailure::TextRefused{"context", validation::TextRefusal::ControlCharacter}}),
         QStringLiteral("app_intents.errors.invalid_input"),
         QStringLiteral("The value of Your direction holds a control character. Check the "
                        "supplied values and try again.")},
        {QStringLiteral("UpdateUser"), user_edit,
         failed({CommandFailure::AvatarRefused{"asset is too large: 4194305 bytes (limit 4194304 "
                                               "bytes); resize the image and retry",
                                               true}}),
         QStringLiteral("active.contact.avatar.too_large"),
         QStringLiteral("Choose a smaller image.")},
        {QStringLiteral("UpdateUser"), user_edit,
         failed({CommandFailure::GroupNameRefused{GroupNameRefusal::TooLong}}),
         QStringLiteral("app_intents.errors.unconfirmed_change"),
         QStringLiteral("Check Orvella before retrying. This change could not be confirmed.")},
        {QStringLiteral("UpdateUser"), user_edit, Answer{Answer::User{}},
         QStringLiteral("app_intents.errors.unconfirmed_change"),
         QStringLiteral("Check Orvella before retrying. This change could not be confirmed.")},
        {QStringLiteral("CompleteOnboarding"), onboarding,
         failed({CommandFailure::OnboardingNeedsContact{}}),
         QStringLiteral("onboarding.people.add_first_contact"), QStringLiteral("Add Contact")},
        {QStringLiteral("CompleteOnboarding"), onboarding,
         failed({CommandFailure::DocumentRejected{}}),
         QStringLiteral("app_intents.errors.unconfirmed_change"),
         QStringLiteral("Check Orvella before retrying. This change could not be confirmed.")},
        // A reason the rules name is said by every intent, the onboarding's and the user's too.
        {QStringLiteral("CompleteOnboarding"), onboarding,
         failed({CommandFailure::Blocked{ChangeBlocked::AlreadyActive}}),
         QStringLiteral("app_intents.errors.already_active"),
         QStringLiteral("This contact is already active.")},
    };
    for (const auto& c : cases) {
        respond = [&c](const IntegrationEvent&) { return c.answer; };
        const auto reply = call(c.method, c.arguments);
        EXPECT_EQ(reply.errorName(), error_prefix + c.key) << c.method.toStdString();
        EXPECT_EQ(reply.errorMessage(), c.text) << c.method.toStdString();
    }
}

TEST_F(CommandBuildingTest, TheAwaitedAnswerIsTheResultAsTheCoreReportsIt) {
    // The scripted task has another id than the one sent, so finding it in the result shows that
    // the result was read from the answer and not echoed from the argument.
    respond = [](const IntegrationEvent&) {
        TaskView deferred;
        deferred.id = "4a4a4a4a-0000-4000-8000-000000000001";
        deferred.title = "Call Ada";
        deferred.due_on = "2026-03-01";
        return Answer{Answer::Task{deferred}};
    };
    const auto reply = call(QStringLiteral("DeferTask"),
                            {QString::fromLatin1(a_task_id), QStringLiteral("2026-03-01")});
    ASSERT_EQ(reply.type(), QDBusMessage::ReplyMessage) << reply.errorMessage().toStdString();
    // value(0) gives an empty QVariant when the reply has no arguments, so an empty reply fails
    // the comparison instead of reading past the list.
    EXPECT_EQ(
        qdbus_cast<QVariantMap>(reply.arguments().value(0)).value(QStringLiteral("id")).toString(),
        QStringLiteral("4a4a4a4a-0000-4000-8000-000000000001"));
}

}  // namespace
}  // namespace orvella::kit::intents
