// The client's command lines: intents with their options in the method's order and defaults,
// shortcuts, entity queries, the mistakes it refuses before calling, and the help.
#include "app/desktop/OrvellaCli/command_line.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTemporaryFile>

#include "app/desktop/OrvellaKit/Intents/file_argument.hpp"

namespace orvella::cli {
namespace {

using kit::intents::FileArgument;
using ::testing::HasSubstr;

// Builds a command line from literals. They are decoded as UTF-8, so "\xc2\x9b" becomes the one
// character U+009B and not two.
QStringList words(std::initializer_list<const char*> list) {
    QStringList result;
    for (const auto* word : list) {
        result.push_back(QString::fromUtf8(word));
    }
    return result;
}

// The two D-Bus interfaces a Call can name in these tests: intents act or open something, entities
// answer queries.
const QString intents = QStringLiteral("app.orvella.Orvella.Intents");
const QString entities = QStringLiteral("app.orvella.Orvella.Entities");

TEST(CommandLine, AnIntentTakesItsOptionsInTheMethodsOrderWithItsDefaults) {
    // The last name is typed before the first name on purpose: the expected list below has them
    // the other way round, so the result cannot simply follow the order typed.
    const auto parsed =
        parse(words({"add-contact", "--last-name", "Lovelace", "--first-name", "Ada", "--group",
                     "align", "--next-date", "2026-05-01", "--json"}));
    const auto* call = std::get_if<Call>(&parsed);
    ASSERT_NE(call, nullptr);
    EXPECT_EQ(call->interface, intents);
    EXPECT_EQ(call->method, QStringLiteral("AddContact"));
    EXPECT_TRUE(call->json);
    EXPECT_FALSE(call->confirms);
    // Arguments are positional, so an option left out still fills its place: an empty list for an
    // optional text, "planLater" for a choice with a default, false for a flag. Only four of these
    // nine values were typed; --json sets a field of the Call and is not among them.
    const QVariantList expected{QStringLiteral("Ada"),
                                QStringLiteral("Lovelace"),
                                QStringLiteral("align"),
                                QStringList{},
                                QStringLiteral("planLater"),
                                QStringLiteral("2026-05-01"),
                                QStringList{},
                                QVariant::fromValue(QList<FileArgument>{}),
                                false};
    EXPECT_EQ(call->arguments, expected);
}

TEST(CommandLine, OptionalTextsFlagsAndFilesTakeTheirShapes) {
    QTemporaryFile photo(QDir::tempPath() + QStringLiteral("/photo-XXXXXX.JPG"));
    ASSERT_TRUE(photo.open());
    photo.write("jpeg bytes");
    // The bytes have to reach the disk before `parse` opens the file by its name, or it would find
    // the file still empty.
    photo.flush();
    const auto parsed =
        parse({QStringLiteral("update-contact"), QStringLiteral("--contact"), QStringLiteral("c-1"),
               QStringLiteral("--context"), QString(), QStringLiteral("--avatar"), photo.fileName(),
               QStringLiteral("--remove-avatar")});
    const auto& call = std::get<Call>(parsed);
    ASSERT_EQ(call.arguments.size(), 7);
    // An optional text travels as a list, so that "given but empty" differs from "not given": the
    // empty --context is a list of one empty string, while the option left out at index 4 is a
    // list of none.
    EXPECT_EQ(call.arguments[3], QVariant(QStringList{QString()}));
    EXPECT_EQ(call.arguments[4], QVariant(QStringList{}));
    // The file goes as its content with its bare name: the folder is dropped, and the upper-case
    // extension stays.
    EXPECT_EQ(call.arguments[5].value<QList<FileArgument>>(),
              (QList<FileArgument>{{QFileInfo(photo.fileName()).fileName(), "jpeg bytes"}}));
    EXPECT_EQ(call.arguments[6], QVariant(true));
}

TEST(CommandLine, ShortcutsAndEntityQueriesBecomeTheirCalls) {
    // Identifiers go to the plain query as one list, while a text or a group selects the Matching
    // query, with an empty text when only the group is given. `tasks` without arguments also
    // becomes a match on empty text, and `users` without arguments asks for the identifier "user".
    // The two ways to search for Ada must end in the same call.
    const struct {
        QStringList line;
        QString interface;
        QString method;
        QVariantList arguments;
        bool confirms;
    } cases[] = {
        {words({"my-tasks"}), intents, QStringLiteral("OpenTasks"), {}, false},
        {words({"delete-contact", "--contact", "c-9", "--yes"}),
         intents,
         QStringLiteral("DeleteContact"),
         {QStringLiteral("c-9")},
         true},
        {words({"contacts", "c-1", "c-2"}),
         entities,
         QStringLiteral("Contacts"),
         {QStringList{QStringLiteral("c-1"), QStringLiteral("c-2")}},
         false},
        {words({"suggested-actions"}), entities, QStringLiteral("SuggestedActions"), {}, false},
        {words({"search-contacts", "Ada"}),
         entities,
         QStringLiteral("ContactsMatching"),
         {QStringLiteral("Ada"), QStringList{}},
         false},
        {words({"contacts", "--matching", "Ada", "--json"}),
         entities,
         QStringLiteral("ContactsMatching"),
         {QStringLiteral("Ada"), QStringList{}},
         false},
        {words({"contacts", "--group", "guide"}),
         entities,
         QStringLiteral("ContactsMatching"),
         {QString(), QStringList{QStringLiteral("guide")}},
         false},
        {words({"search-contacts", "--group", "align", "Ada"}),
         entities,
         QStringLiteral("ContactsMatching"),
         {QStringLiteral("Ada"), QStringList{QStringLiteral("align")}},
         false},
        {words({"tasks"}), entities, QStringLiteral("TasksMatching"), {QString()}, false},
        {words({"users"}),
         entities,
         QStringLiteral("Users"),
         {QStringList{QStringLiteral("user")}},
         false},
    };
    // These lines are parsed without an asker or group names, so each has to be complete in
    // itself.
    for (const auto& c : cases) {
        const auto parsed = parse(c.line);
        const auto* call = std::get_if<Call>(&parsed);
        ASSERT_NE(call, nullptr) << c.line.join(' ').toStdString();
        EXPECT_EQ(call->interface, c.interface);
        EXPECT_EQ(call->method, c.method);
        EXPECT_EQ(call->arguments, c.arguments) << c.line.join(' ').toStdString();
        // --yes shows up only here: delete-contact still has the contact's identifier as its one
        // argument.
        EXPECT_EQ(call->confirms, c.confirms);
        // The entity type decides how a reply is printed, so in this table it is set for the
        // entity queries and empty for the intents.
        EXPECT_EQ(call->entity.empty(), c.interface == intents) << "entity queries print entities";
    }
}

TEST(CommandLine, WhatTheWindowShowsIsAskedOfTheEntitiesAndPrintedAsItsFields) {
    const auto parsed = parse(words({"shown-entity", "--json"}));
    const auto* call = std::get_if<Call>(&parsed);
    ASSERT_NE(call, nullptr);
    EXPECT_EQ(call->interface, entities);
    EXPECT_EQ(call->method, QStringLiteral("ShownEntity"));
    EXPECT_TRUE(call->arguments.isEmpty());
    EXPECT_TRUE(call->json);
    EXPECT_TRUE(call->entity.empty()) << "the type and ID as they are, not an entity's properties";
    // The expected text runs on into the "Shortcuts:" heading, so shown-entity must stay the last
    // entry before that section.
    EXPECT_THAT(std::get<Help>(parse(words({"--help"}))).text,
                HasSubstr("  shown-entity  the item the window shows: its entity type and ID "
                          "(nothing while it shows none)\n\nShortcuts:\n"));
}

TEST(CommandLine, RefusesMistakesBeforeCalling) {
    // Each line holds one mistake, and the message is the part of the refusal that identifies it.
    // The cases cover a missing command, unknown commands and options, missing values, malformed
    // values, and arguments that exclude each other.
    const struct {
        QStringList line;
        std::string message;
    } cases[] = {
        {words({}), "no command given"},
        {words({"teleport"}), "unknown command \"teleport\""},
        {words({"defer-task", "--task", "t-1"}), "--date is required"},
        {words({"defer-task", "--task", "t-1", "--date", "1 May"}), "--date takes a day"},
        {words({"defer-task", "--task", "t-1", "--colour", "red"}), "has no option --colour"},
        {words({"defer-task", "--task"}), "--task needs a value"},
        {words({"edit-action", "--action", "a-1", "--owner", "ours"}),
         "--owner takes one of mine|theirs"},
        {words({"search-contacts"}), "takes one text"},
        {words({"contacts", "--matching"}), "--matching takes one text"},
        {words({"contacts", "--group", "friends"}),
         "--group takes one of align|partner|guide|network"},
        {words({"contacts", "c-1", "--group", "align"}), "takes identifiers or a search, not both"},
        {words({"contacts", "--group"}), "--group needs a value"},
        {words({"actions", "--group", "align"}), "actions has no option --group"},
        {words({"users", "--matching", "Ada"}), "users has no option --matching"},
        {words({"search-users", "Ada"}), "unknown command"},
        {words({"update-user", "--avatar", "/nonexistent/photo.png"}), "cannot read"},
        {words({"shown-entity", "c-1"}), "shown-entity takes no arguments"},
    };
    for (const auto& c : cases) {
        const auto parsed = parse(c.line);
        // A Call here would mean that the mistake could reach the service, so the result has to be
        // a UsageError before its message is looked at.
        const auto* error = std::get_if<UsageError>(&parsed);
        ASSERT_NE(error, nullptr) << c.line.join(' ').toStdString();
        // Matching a part leaves the rest of the wording free; the test on escaped control
        // characters compares some of these refusals in full.
        EXPECT_THAT(error->message, HasSubstr(c.message));
    }
}

TEST(CommandLine, ARequiredValueLeftOutIsAskedFor) {
    std::vector<std::string> asked;
    // Stands in for the person at the terminal: it records each question, answers "t-1" for the
    // task and gives no answer for the date.
    const Asker answer = [&](const kit::intents::catalog::Intent&,
                             const kit::intents::catalog::Parameter& parameter, const Asking&) {
        asked.emplace_back(parameter.name);
        return parameter.name == std::string_view("date") ? std::optional<QString>()
                                                          : std::optional(QStringLiteral("t-1"));
    };
    // An unanswered question ends in the same refusal as a required option left out with nobody to
    // ask. The task's answer was accepted first, so the message names the date.
    const auto refused = parse(words({"defer-task"}), answer);
    ASSERT_TRUE(std::holds_alternative<UsageError>(refused));
    EXPECT_EQ(std::get<UsageError>(refused).message, "--date is required");
    // The questions follow the order of the method's parameters.
    EXPECT_EQ(asked, (std::vector<std::string>{"task", "date"}));

    // `answer` holds `asked` by reference, so the questions of the first run have to go before the
    // second is judged.
    asked.clear();
    const auto profile = parse(words({"my-profile"}), answer);
    ASSERT_TRUE(std::holds_alternative<Call>(profile));
    // The default identifier "user" fills the argument.
    EXPECT_EQ(std::get<Call>(profile).arguments, QVariantList{QStringLiteral("user")});
    EXPECT_TRUE(asked.empty()) << "a value with a default is never asked for";
}

TEST(CommandLine, AChangeToConfirmWithoutATerminalIsRefusedBeforeAnythingIsAsked) {
    int asked = 0;
    // Counts the questions and always has an answer, so a refusal below cannot come from a missing
    // value.
    const Asker answer = [&](const kit::intents::catalog::Intent&,
                             const kit::intents::catalog::Parameter&, const Asking&) {
        ++asked;
        return std::optional(QStringLiteral("a-1"));
    };
    // The last argument says whether there is a terminal to confirm on. Here there is none and
    // --yes is absent, while --action is missing too: the confirmation has to be judged first.
    const auto refused = parse(words({"delete-action"}), answer, {}, false);
    ASSERT_TRUE(std::holds_alternative<Unconfirmable>(refused));
    EXPECT_EQ(std::get<Unconfirmable>(refused).message,
              "delete-action: no terminal to confirm on; pass --yes to confirm in advance");
    EXPECT_EQ(asked, 0) << "nothing is asked that could not be confirmed";

    // Confirmed in advance, or with a terminal to confirm on, it runs and asks what it needs.
    EXPECT_TRUE(
        std::holds_alternative<Call>(parse(words({"delete-action", "--yes"}), answer, {}, false)));
    // With a terminal the missing --yes is no obstacle to parsing.
    EXPECT_TRUE(std::holds_alternative<Call>(parse(words({"delete-action"}), answer, {}, true)));
    // Each of the two accepted runs lacks --action and asks for it once; the refused run added
    // nothing.
    EXPECT_EQ(asked, 2);
    // A change that needs no confirmation runs without a terminal.
    EXPECT_TRUE(std::holds_alternative<Call>(
        parse(words({"defer-task", "--task", "t-1", "--date", "2026-05-01"}), answer, {}, false)));
}

TEST(CommandLine, AQuestionKnowsTheShortcutRunAndTheValuesGiven) {
    // One entry for each question: the shortcut being run and the values known at that moment,
    // keyed by parameter name.
    std::vector<std::pair<std::string, QVariantMap>> asked;
    const Asker answer = [&](const kit::intents::catalog::Intent&,
                             const kit::intents::catalog::Parameter& parameter,
                             const Asking& asking) {
        asked.emplace_back(std::string(asking.shortcut), asking.given);
        return parameter.name == std::string_view("date")
                   ? std::optional(QStringLiteral("2026-05-01"))
                   : std::optional(QStringLiteral("c-1"));
    };
    // The contact is left out so that exactly one question comes up, and the context holds a colon
    // and a tab to show that the question receives the text unaltered.
    const auto edited = parse(words({"edit-contact", "--context", "Met at cafe:\tgood"}), answer);
    ASSERT_TRUE(std::holds_alternative<Call>(edited)) << "the contact was asked for";
    EXPECT_EQ(std::get<Call>(edited).shortcut, "edit-contact");
    ASSERT_EQ(asked.size(), 1U);
    EXPECT_EQ(asked.front().first, "edit-contact");
    EXPECT_EQ(asked.front().second.value(QStringLiteral("context")),
              QStringLiteral("Met at cafe:\tgood"));
    // `given` grows with the answers: the contact was not typed, yet the Call carries it beside
    // the context.
    EXPECT_EQ(std::get<Call>(edited).given.value(QStringLiteral("contact")), QStringLiteral("c-1"))
        << "an answer is given for a later question";

    // The recorder is shared by both runs, so it is emptied before the second.
    asked.clear();
    const auto deferred = parse(words({"defer-task", "--task", "t-1"}), answer);
    ASSERT_TRUE(std::holds_alternative<Call>(deferred));
    // defer-task is an intent's own command and not a shortcut, so the name stays empty in the
    // Call and in the question alike.
    EXPECT_TRUE(std::get<Call>(deferred).shortcut.empty());
    ASSERT_EQ(asked.size(), 1U);
    EXPECT_TRUE(asked.front().first.empty());
    EXPECT_EQ(asked.front().second.value(QStringLiteral("task")), QStringLiteral("t-1"));
}

TEST(CommandLine, ARefusalNamesTheParameterItNeedsAValueFor) {
    // A name counts only when Orvella's own error prefix is followed by NeedsValue. The second
    // case has the prefix without NeedsValue, the third has NeedsValue under another prefix, and
    // the empty string stands for no error name; these three give no parameter.
    const struct {
        const char* error;
        const char* parameter;
    } cases[] = {
        {"app.orvella.Orvella.Error.NeedsValue.nextDate", "nextDate"},
        {"app.orvella.Orvella.Error.app_intents.errors.not_found", ""},
        {"org.freedesktop.DBus.Error.NeedsValue.nextDate", ""},
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(needed_parameter(QString::fromLatin1(c.error)), QString::fromLatin1(c.parameter))
            << c.error;
    }
}

TEST(CommandLine, EveryChoiceOffersItsCasesWithTheirTitles) {
    namespace cat = kit::intents::catalog;
    // Walks the whole catalog, so a choice added later is checked without a change here.
    for (const auto& intent : cat::intents()) {
        for (const auto& parameter : intent.parameters) {
            const auto* choices = cat::enumeration(parameter);
            // The link has to hold both ways: a Choice has an enumeration, and a parameter of
            // another kind has none.
            ASSERT_EQ(choices != nullptr, parameter.kind == cat::Kind::Choice)
                << intent.method << " " << parameter.name;
            if (choices != nullptr) {
                // The keys are one text split at "|", and the titles are a separate list matched
                // by position. "planLater|schedule" splits into two and needs two titles; with a
                // count that differs, keys would stand beside the wrong titles or none.
                EXPECT_EQ(QString::fromUtf8(choices->cases.data(),
                                            static_cast<qsizetype>(choices->cases.size()))
                              .split(QLatin1Char('|'))
                              .size(),
                          static_cast<qsizetype>(choices->titles.size()))
                    << choices->cases;
            }
        }
    }
    const auto help = std::get<Help>(parse(words({"--help"}))).text;
    // The brackets hold the keys a person types, and the line below pairs each key with the title
    // shown for it.
    EXPECT_THAT(help, HasSubstr("      --next-step <planLater|schedule>  Next action (default: "
                                "planLater)\n          planLater (Follow up), schedule (Event)\n"));
    EXPECT_THAT(help, HasSubstr("          unchanged (Keep Current Reaction), clear (Clear "
                                "Reaction), negative (Negative), neutral (Neutral), positive "
                                "(Positive)\n"));
}

TEST(CommandLine, TheHelpListsEveryIntentWithItsParameters) {
    const auto help = std::get<Help>(parse(words({"--help"}))).text;
    // The expected lines are built from the catalog itself, so an intent missing from the help
    // fails here under its own command.
    for (const auto& intent : kit::intents::catalog::intents()) {
        EXPECT_THAT(help, HasSubstr("  " + std::string(intent.command) + "  " +
                                    std::string(intent.title.english) + "\n"));
        // Parameter names go through `option_name`, which gives the spelling with hyphens that the
        // command line takes.
        for (const auto& parameter : intent.parameters) {
            EXPECT_THAT(help, HasSubstr("--" + option_name(parameter.name).toStdString()));
        }
    }
    EXPECT_THAT(help, HasSubstr("      --next-step <planLater|schedule>  Next action (default: "
                                "planLater)\n"));
    EXPECT_THAT(help, HasSubstr("      --target <Group name or key>  Group (required, asked for "
                                "when missing)\n"));
    // A search takes its text as a bare word while its group is an option, and the help has to
    // show that difference.
    EXPECT_THAT(help, HasSubstr("  search-contacts TEXT\n"
                                "      --group <align|partner|guide|network>  Group\n"
                                "          align (Align), partner (Partner), guide (Guide), "
                                "network (Network)\n"));
    EXPECT_THAT(help, HasSubstr("  contacts --matching TEXT  Contact matching a text\n"));
    EXPECT_THAT(help, HasSubstr("      properties: id, name, firstName, lastName, context, "
                                "groupId, group, active\n"));
    EXPECT_THAT(help, HasSubstr("  my-tasks  Open Tasks\n"));
}

// The options of one command in the help: its lines up to the next command's.
std::string options_of(const std::string& help, std::string_view command) {
    // The line break and the spaces on both sides make this match a whole command at the start of
    // its line, so a longer command that merely contains the name is not taken.
    const auto heading = help.find("\n  " + std::string(command) + "  ");
    if (heading == std::string::npos) {
        // An unknown command gives empty text, so the caller's substring check fails and prints
        // the command's name.
        return {};
    }
    // Starts one past the line break that was matched, at the first character of the command's own
    // line.
    auto end = heading + 1;
    // Each pass moves `end` to the start of the next line and goes on while that line is indented
    // by at least six spaces. Options have six and their titles ten, while a command has two and
    // ends the loop.
    do {
        end = help.find('\n', end) + 1;
    } while (end < help.size() && help.compare(end, 6, "      ") == 0);
    // The final line break is kept. With `heading` at 10 and `end` at 50 this returns 39
    // characters, positions 11 to 49.
    return help.substr(heading + 1, end - heading - 1);
}

// Each value a run is asked for when it leaves it out is named so, with when: a required one
// always, one the service asks for always or under the option it depends on.
TEST(CommandLine, TheHelpSaysWhichValuesAreAskedForWhenMissing) {
    const auto help = std::get<Help>(parse(words({"--help"}))).text;
    // The lines cover the forms of the note: required, always asked for, asked for under another
    // option's value or presence, and asked for when the service needs it. Two cases have no such
    // note: --next-step of add-contact has a default, and the last case ends in a line break
    // directly after "Context", so a note there would fail it.
    const struct {
        std::string_view command;
        std::string line;
    } cases[] = {
        {"add-contact", "      --first-name <text>  First name (required, asked for when missing)"},
        {"add-contact", "      --context <text>  Context (asked for when missing)"},
        {"add-contact",
         "      --interaction <text>  Event name (asked for when missing and --next-step is "
         "schedule)"},
        {"add-contact", "      --next-step <planLater|schedule>  Next action (default: planLater)"},
        {"edit-entry",
         "      --next-date <yyyy-MM-dd>  Next Action Date (asked for when missing and "
         "--next-action is planLater or schedule)"},
        {"edit-action",
         "      --repeats <text>  Repeats (for example, every 2 weeks) (asked for when missing and "
         "--recurrence is set)"},
        {"plan-interaction",
         "      --contact <Contact identifier>  Contact (asked for when missing and --subject is "
         "contact)"},
        {"activate-contact",
         "      --next-step <planLater|schedule>  Next action (asked for when missing and the "
         "change needs it)"},
        {"update-contact", "      --context <text>  Context\n"},
    };
    for (const auto& c : cases) {
        // The search is kept to one command's lines because the same option differs between
        // commands: --context is asked for in add-contact but not in update-contact.
        EXPECT_THAT(options_of(help, c.command), HasSubstr(c.line)) << c.command;
    }
}

// Scripts tell the ends of a run apart by these numbers, so the help gives each.
TEST(CommandLine, TheHelpNamesEveryExitStatus) {
    const auto help = std::get<Help>(parse(words({"--help"}))).text;
    // The section is matched as one piece, so a status that is added in between, dropped or
    // reordered fails this as well.
    EXPECT_THAT(help, HasSubstr("\nExit status:\n"
                                "  0  done\n"
                                "  1  Orvella refused or failed the request, or could not be "
                                "reached (why: on standard error)\n"
                                "  2  the command line is wrong, or a value it needs was not "
                                "typed\n"
                                "  3  the change's plan was declined, or there was no terminal "
                                "to confirm it on\n"
                                "  4  a question in Orvella's window was closed unanswered\n"));
}

TEST(CommandLine, AGroupIsNamedAsTheWindowShowsItOrByItsKey) {
    // Counts how often the group names are fetched, to check further down that an exact key causes
    // no fetch.
    int reads = 0;
    // The names differ from the keys for align and partner, as after a renaming, so a match on
    // "Peers" can only come from this list.
    const GroupNames renamed = [&reads] {
        ++reads;
        return std::optional(
            std::vector<GroupName>{{QStringLiteral("align"), QStringLiteral("Allies")},
                                   {QStringLiteral("partner"), QStringLiteral("Peers")},
                                   {QStringLiteral("guide"), QStringLiteral("Guide")},
                                   {QStringLiteral("network"), QStringLiteral("Network")}});
    };
    // `index` is the group's position among the method's arguments, which differs by command. A
    // required group is sent as plain text; an optional one is a list holding the one key.
    const struct {
        QStringList line;
        qsizetype index;
        QVariant key;
    } cases[] = {
        {words({"add-contact", "--first-name", "Ada", "--last-name", "Lovelace", "--group", "Peers",
                "--next-date", "2026-05-01"}),
         2, QStringLiteral("partner")},
        {words({"update-contact", "--contact", "c-1", "--group", " peers "}), 4,
         QVariant(QStringList{QStringLiteral("partner")})},
        {words({"update-group", "--group", "PARTNER", "--name", "Friends"}), 0,
         QStringLiteral("partner")},
        {words({"open-group", "--target", "allies"}), 0, QStringLiteral("align")},
        {words({"contacts", "--group", "Allies"}), 1,
         QVariant(QStringList{QStringLiteral("align")})},
        {words({"search-contacts", "--group", "guide", "Ada"}), 1,
         QVariant(QStringList{QStringLiteral("guide")})},
    };
    for (const auto& c : cases) {
        const auto parsed = parse(c.line, {}, renamed);
        const auto* call = std::get_if<Call>(&parsed);
        ASSERT_NE(call, nullptr) << c.line.join(' ').toStdString();
        // What is sent is the key and never the name typed. Case and surrounding spaces do not
        // matter: " peers " and "PARTNER" both give partner.
        EXPECT_EQ(call->arguments.value(c.index), c.key) << c.line.join(' ').toStdString();
    }
    // Six lines were parsed, and five fetched the names. Only "guide" is spelled exactly as a key;
    // "PARTNER" matches one by ignoring case, and that takes a fetch.
    EXPECT_EQ(reads, 5) << "a key as it is needs no look-up";

    // With the names at hand an unknown group is refused locally, and the message lists each name
    // with its key in the order fetched.
    const auto unknown =
        parse(words({"add-contact", "--first-name", "Ada", "--last-name", "Lovelace", "--group",
                     "Family", "--next-date", "2026-05-01"}),
              {}, renamed);
    ASSERT_TRUE(std::holds_alternative<UsageError>(unknown));
    EXPECT_EQ(std::get<UsageError>(unknown).message,
              "The value of --group is \"Family\", which names no group; the groups are Allies "
              "(align), Peers (partner), Guide (guide), Network (network).");
    // An empty optional means that the names could not be read, which is different from a list
    // without a match: the typed text is then passed on instead of being refused.
    const GroupNames unreadable = [] { return std::optional<std::vector<GroupName>>(); };
    const auto as_given =
        std::get<Call>(parse(words({"open-group", "--target", "Peers"}), {}, unreadable));
    EXPECT_EQ(as_given.arguments.value(0), QVariant(QStringLiteral("Peers")))
        << "without the workspace's groups the service judges the text";
}

// A refusal quotes what was typed and the workspace's group names with their control characters
// escaped: a terminal shows them, and acts on none.
TEST(CommandLine, ARefusalEscapesTheControlCharactersItQuotes) {
    // These names carry an escape sequence and a direction override, as a workspace could hold
    // them, because the refusal quotes the names as well as the typed word.
    const GroupNames hostile = [] {
        return std::optional(std::vector<GroupName>{
            {QStringLiteral("align"), QStringLiteral("Allies\x1b[2J")},
            {QStringLiteral("partner"), QString::fromUtf16(u"Peers\u202e")}});
    };
    // In `shown` the backslashes are doubled, so the expected message holds the visible characters
    // \x1b and not the control character itself.
    const struct {
        QStringList line;
        std::string shown;
    } cases[] = {
        {words({"add-contact", "--first-name", "Ada", "--last-name", "Lovelace", "--group",
                "\x1b]0;pwned\x07", "--next-date", "2026-05-01"}),
         "The value of --group is \"\\x1b]0;pwned\\x07\", which names no group; the groups are "
         "Allies\\x1b[2J (align), Peers\\u202e (partner)."},
        {words({"defer-task", "--task", "t-1", "--date", "\x1b[31m"}),
         "--date takes a day as yyyy-MM-dd, not \"\\x1b[31m\""},
        {words({"teleport\x07"}),
         "unknown command \"teleport\\x07\"; orvella-cli --help lists them"},
        {words({"defer-task", "\xc2\x9b"}), "unexpected argument \"\\u009b\""},
    };
    for (const auto& c : cases) {
        const auto parsed = parse(c.line, {}, hostile);
        const auto* error = std::get_if<UsageError>(&parsed);
        ASSERT_NE(error, nullptr) << c.shown;
        // Compared in full and not by a part, so a raw control character left anywhere in the
        // message fails the test.
        EXPECT_EQ(error->message, c.shown);
    }
}

// A file is read only when it is a regular one, and no further than one byte past the limit: a
// device, a pipe or a folder is refused by name at once, a larger file too.
TEST(CommandLine, AFileIsReadOnlyWhenRegularAndWithinTheLimit) {
    // Holds the files made below and removes them with itself when the test ends.
    const QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const auto fifo = folder.filePath(QStringLiteral("pipe"));
    // Opening a pipe that has no writer blocks, so the file's kind has to be checked before it is
    // opened; otherwise this test would hang instead of failing.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    // Writes a file of exactly `size` bytes and returns its full path. The QFile closes as the
    // lambda returns, so the bytes are on disk before `parse` reads them.
    const auto sized = [&folder](const char* name, qint64 size) {
        QFile file(folder.filePath(QString::fromUtf8(name)));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(size, 'p'));
        return file.fileName();
    };
    // The two sizes sit on either side of the limit. At the 4 MiB the refusal names, 4,194,304
    // bytes are taken and 4,194,305 are refused.
    const auto largest = sized("largest.png", kit::intents::file_argument_limit);
    const auto larger = sized("larger.png", kit::intents::file_argument_limit + 1);
    // The devices give data without end, so reading one to its end would never finish. Each
    // refusal names the option and the path as typed.
    const struct {
        QString path;
        std::string refusal;
    } refused[] = {
        {QStringLiteral("/dev/zero"), "--avatar: /dev/zero is not a regular file"},
        {QStringLiteral("/dev/urandom"), "--avatar: /dev/urandom is not a regular file"},
        {fifo, "--avatar: " + fifo.toStdString() + " is not a regular file"},
        {folder.path(), "--avatar: " + folder.path().toStdString() + " is not a regular file"},
        {larger, "--avatar: " + larger.toStdString() + " is larger than 4 MiB"},
    };
    for (const auto& c : refused) {
        const auto parsed =
            parse({QStringLiteral("update-user"), QStringLiteral("--avatar"), c.path});
        const auto* error = std::get_if<UsageError>(&parsed);
        ASSERT_NE(error, nullptr) << c.refusal;
        EXPECT_EQ(error->message, c.refusal);
    }
    const auto taken = parse({QStringLiteral("update-user"), QStringLiteral("--avatar"), largest});
    // `value` returns the list by value, and binding it to a const reference keeps it alive until
    // the test ends. Index 3 is the avatar's place in update-user.
    const auto& files = std::get<Call>(taken).arguments.value(3).value<QList<FileArgument>>();
    ASSERT_EQ(files.size(), 1);
    // The full size shows that a file exactly at the limit is taken whole and not cut short.
    EXPECT_EQ(files.first().bytes.size(), kit::intents::file_argument_limit);
}

TEST(CommandLine, AnIntentThatChangesTheWorkspaceSaysSo) {
    // `changes` carries the intent's title, the kind of text `done_line` prints after "Done: ". A
    // new contact is a change even though it needs no confirmation.
    EXPECT_EQ(
        std::get<Call>(parse(words({"add-contact", "--first-name", "Ada", "--last-name", "Lovelace",
                                    "--group", "align", "--next-date", "2026-05-01"})))
            .changes,
        "Add Contact");
    EXPECT_EQ(std::get<Call>(parse(words({"end-action", "--action", "a-1"}))).changes,
              "End Action");
    // Empty is how a run that leaves the workspace as it was is told apart, and that holds for an
    // intent that opens a view as well as for an entity query.
    EXPECT_TRUE(std::get<Call>(parse(words({"my-tasks"}))).changes.empty()) << "it only opens";
    EXPECT_TRUE(std::get<Call>(parse(words({"contacts"}))).changes.empty()) << "a query";
}

}  // namespace
}  // namespace orvella::cli
