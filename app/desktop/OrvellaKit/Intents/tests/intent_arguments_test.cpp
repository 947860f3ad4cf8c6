// Reading an intent call's arguments by name: optional texts of none or one element, days,
// choices and identifiers read from their texts, files; a value that does not read is refused.
#include "app/desktop/OrvellaKit/Intents/intent_arguments.hpp"

#include <gtest/gtest.h>

#include "app/core/domain_identifiers/id_value.hpp"

namespace orvella::kit::intents {
namespace {

using domain_identifiers::ActionIdValue;

// action, name, date, owner, recurrence, starting, repeats, ending, kind.
IntentArguments edit_action(QVariant action, QVariant name, QVariant date, QVariant owner) {
    // Values are matched to parameter names by position, so this list must keep the order above.
    // The last five are fixed because no case reads them.
    return {
        *catalog::find_intent("EditAction"),
        {std::move(action), std::move(name), std::move(date), std::move(owner),
         QStringLiteral("unchanged"), QStringList{}, QStringList{}, QStringList{}, QStringList{}}};
}

TEST(IntentArguments, ReadsEachShapeAndRefusesWhatDoesNotRead) {
    // Optional parameters travel as string lists: one element is a given value, an empty list is a
    // value left out.
    const auto one = [](const char* text) {
        return QVariant(QStringList{QString::fromUtf8(text)});
    };
    const QVariant none{QStringList{}};
    // The identifier is a bare string, not a list, and is in capitals so that the identifier case
    // can show it read back in lower case.
    const QVariant uuid{QStringLiteral("6F1C2A4E-9B3D-4E8F-A1C2-3D4E5F6A7B8C")};
    // A row sets either `read` or `refused`. An empty `read` in a row without a refusal means the
    // parameter was left out, which differs from an empty text that was given.
    const struct {
        const char* name;
        IntentArguments arguments;
        const char* parameter;
        std::optional<std::string> read;
        std::optional<Rejected> refused;
    } cases[] = {
        {"a text left out", edit_action(uuid, none, none, none), "name", std::nullopt, {}},
        {"an empty text", edit_action(uuid, one(""), none, none), "name", "", {}},
        {"two texts",
         edit_action(uuid, QStringList{QStringLiteral("a"), QStringLiteral("b")}, none, none),
         "name",
         {},
         Rejected::InvalidInput},
        {"a day", edit_action(uuid, none, one("2026-02-28"), none), "date", "2026-02-28", {}},
        {"no such day",
         edit_action(uuid, none, one("2026-02-30"), none),
         "date",
         {},
         Rejected::InvalidInput},
        {"a day in another form",
         edit_action(uuid, none, one("28.02.2026"), none),
         "date",
         {},
         Rejected::InvalidInput},
        {"a choice", edit_action(uuid, none, none, one("theirs")), "owner", "theirs", {}},
        {"a choice in capitals",
         edit_action(uuid, none, none, one("Theirs")),
         "owner",
         {},
         Rejected::InvalidInput},
        {"an identifier",
         edit_action(uuid, none, none, none),
         "action",
         "6f1c2a4e-9b3d-4e8f-a1c2-3d4e5f6a7b8c",
         {}},
        {"no identifier",
         edit_action(QStringLiteral("a-1"), none, none, none),
         "action",
         {},
         Rejected::NotFound},
    };
    for (const auto& c : cases) {
        const std::string_view parameter = c.parameter;
        // Starts as a successful empty value so that the four readers can share one result type;
        // the typed ones are turned back into text for the comparison.
        Result<std::optional<std::string>, Rejected> read = std::optional<std::string>();
        if (parameter == "date") {
            // Both the form and the calendar count: 2026-02-28 reads, 2026-02-30 has the right
            // form but names no day, and 28.02.2026 names a day in the wrong form.
            read = c.arguments.day(parameter).transform(
                [](const auto& day) { return day ? std::optional(day->as_str()) : std::nullopt; });
        } else if (parameter == "owner") {
            // Choices are compared exactly, so "theirs" reads and "Theirs" is refused.
            read = c.arguments.choice(parameter);
        } else if (parameter == "action") {
            // A text that is no identifier gives NotFound, where the other readers give
            // InvalidInput: "a-1" is treated as an item that does not exist.
            read = c.arguments.id<ActionIdValue>(parameter).transform(
                [](const auto& id) { return id ? std::optional(id->as_str()) : std::nullopt; });
        } else {
            read = c.arguments.text(parameter);
        }
        if (c.refused) {
            ASSERT_FALSE(read) << c.name;
            EXPECT_EQ(read.error(), *c.refused) << c.name;
        } else {
            ASSERT_TRUE(read) << c.name;
            // Compares optionals, so an absent value and an empty text do not pass for each other.
            EXPECT_EQ(*read, c.read) << c.name;
        }
    }
}

TEST(IntentArguments, AFileIsItsNameAndBytesAndAFlagIsRead) {
    register_file_argument();
    const FileArgument photo{QStringLiteral("Photo.JPG"), QByteArrayLiteral("jpeg")};
    // The files are the fourth of the five values and the flag is the fifth, a plain bool and not
    // a list.
    const auto call = [](QList<FileArgument> files, bool remove) {
        return IntentArguments(*catalog::find_intent("UpdateUser"),
                               {QStringList{}, QStringList{}, QStringList{},
                                QVariant::fromValue(std::move(files)), remove});
    };

    // The name comes back with its capitals and the bytes unchanged.
    EXPECT_EQ(call({photo}, false).file("avatar").value(), photo);
    // An empty list of files means no file was given; it is not an error.
    EXPECT_EQ(call({}, true).file("avatar").value(), std::nullopt);
    EXPECT_TRUE(call({}, true).flag("removeAvatar"));
    EXPECT_FALSE(call({}, false).flag("removeAvatar"));
    // The list exists to make the file optional, so two files are refused just as two texts are.
    EXPECT_EQ(call({photo, photo}, false).file("avatar").error(), Rejected::InvalidInput);
}

}  // namespace
}  // namespace orvella::kit::intents
