// What the client prints: a reply's maps and lists of maps as lines or as JSON, and entities with
// their display titles and their properties' titles.
#include "app/desktop/OrvellaCli/output.hpp"

#include <gtest/gtest.h>

#include <QDBusArgument>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "app/desktop/OrvellaCli/terminal_text.hpp"

namespace orvella::cli {
namespace {

// The keys go in as id, name, active and come out in alphabetical order, because both the Qt map
// and the JSON object sort them.
TEST(Output, ARepliedMapPrintsAsLinesOrJson) {
    const QVariantMap contact{{QStringLiteral("id"), QStringLiteral("c-1")},
                              {QStringLiteral("name"), QStringLiteral("Ada Lovelace")},
                              {QStringLiteral("active"), true}};
    const auto value = to_json(QVariant(contact));
    EXPECT_EQ(render(value, false), "active: true\nid: c-1\nname: Ada Lovelace\n");
    EXPECT_EQ(
        render(value, true),
        "{\n    \"active\": true,\n    \"id\": \"c-1\",\n    \"name\": \"Ada Lovelace\"\n}\n");
}

// A blank line stands between two blocks but not after the last. An empty list prints nothing as
// lines, yet as JSON it is still a complete document that a script can parse.
TEST(Output, AListOfMapsPrintsAsBlocks) {
    const QJsonArray contacts{QJsonObject{{QStringLiteral("name"), QStringLiteral("Ada")}},
                              QJsonObject{{QStringLiteral("name"), QStringLiteral("Grace")}}};
    EXPECT_EQ(render(contacts, false), "name: Ada\n\nname: Grace\n");
    EXPECT_EQ(render(QJsonArray{}, false), "");
    EXPECT_EQ(render(QJsonArray{}, true), "[\n]\n");
}

TEST(Output, EntitiesPrintWithTheirDisplayAndTheirPropertiesTitles) {
    const QJsonArray found{
        QJsonObject{{QStringLiteral("id"), QStringLiteral("c-1")},
                    {QStringLiteral("name"), QStringLiteral("Ada Lovelace")},
                    {QStringLiteral("firstName"), QStringLiteral("Ada")},
                    {QStringLiteral("active"), false}},
        // A suggestion carries its identifier alone.
        QJsonObject{{QStringLiteral("id"), QStringLiteral("c-2")}},
    };
    // The properties follow an order of their own, not the alphabetical one of the JSON keys, and
    // `false` reads "no". The second contact has no name, so its identifier becomes the heading,
    // and the properties it lacks get no line.
    EXPECT_EQ(render_entities(found, "Contact"),
              "Ada Lovelace\n  ID: c-1\n  Name: Ada Lovelace\n  First name: Ada\n  Active: "
              "no\n\nc-2\n  ID: c-2\n");
    const QJsonArray user{QJsonObject{{QStringLiteral("id"), QStringLiteral("user")},
                                      {QStringLiteral("firstName"), QStringLiteral("Ada")},
                                      {QStringLiteral("lastName"), QString()},
                                      {QStringLiteral("context"), QStringLiteral("Engines")}}};
    // An empty property is not a missing one: the last name keeps its line with nothing after the
    // colon, and the heading keeps the space that would precede it, "Ada ".
    EXPECT_EQ(render_entities(user, "User"),
              "Ada \n  ID: user\n  First name: Ada\n  Last name: \n  Your direction: Engines\n");
    const QJsonArray task{QJsonObject{{QStringLiteral("id"), QStringLiteral("t-1")},
                                      {QStringLiteral("title"), QStringLiteral("Check-in")},
                                      {QStringLiteral("kind"), QStringLiteral("journal")}}};
    // A task's `title` is printed under "Name", and its kind by its display title, "Journal" for
    // `journal`.
    EXPECT_EQ(render_entities(task, "Task"),
              "Check-in\n  ID: t-1\n  Name: Check-in\n  Kind: Journal\n");
    EXPECT_EQ(render_entities(QJsonArray{}, "Task"), "");
}

// The name in parentheses comes from `name`, `title` or the first and last name, whichever the
// result carries. With an empty last name it is "Ada", without the trailing space the entity
// heading has. With no name or no object at all, the parentheses go too.
TEST(Output, AChangeSaysWhatItDidWithTheItemsName) {
    const struct {
        const char* name;
        QJsonValue result;
        std::string line;
    } cases[] = {
        {"a contact",
         QJsonObject{{QStringLiteral("id"), QStringLiteral("c-1")},
                     {QStringLiteral("name"), QStringLiteral("Ada Lovelace")}},
         "Done: Add Contact (Ada Lovelace)\n"},
        {"an action", QJsonObject{{QStringLiteral("title"), QStringLiteral("Weekly review")}},
         "Done: Add Contact (Weekly review)\n"},
        {"the user",
         QJsonObject{{QStringLiteral("firstName"), QStringLiteral("Ada")},
                     {QStringLiteral("lastName"), QString()}},
         "Done: Add Contact (Ada)\n"},
        {"nothing named", QJsonObject{}, "Done: Add Contact\n"},
        {"no item", QJsonValue(), "Done: Add Contact\n"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(done_line("Add Contact", c.result), c.line) << c.name;
    }
}

// A received text never reaches the terminal with a character the terminal would act on: each
// shows as an escape, in every form the client prints.
TEST(Output, ReceivedControlCharactersPrintAsVisibleEscapes) {
    const QString hostile = QStringLiteral("Ada\x1b[31mRed\x1b]0;owned\x07\u202Eevil\u009b\x7f");
    const QString shown =
        QStringLiteral("Ada\\x1b[31mRed\\x1b]0;owned\\x07\\u202eevil\\u009b\\x7f");
    const QJsonArray found{QJsonObject{{QStringLiteral("id"), QStringLiteral("c-1")},
                                       {QStringLiteral("name"), hostile},
                                       {QStringLiteral("firstName"), hostile}}};
    EXPECT_EQ(QString::fromStdString(render_entities(found, "Contact")),
              shown + "\n  ID: c-1\n  Name: " + shown + "\n  First name: " + shown + "\n");
    // Line breaks inside a value are escaped as well; printed raw, the part after one would look
    // like a further "key: value" line of the reply.
    const QJsonObject contact{{QStringLiteral("name"), hostile},
                              {QStringLiteral("context"), QStringLiteral("one\ntwo\tthree\r")}};
    EXPECT_EQ(QString::fromStdString(render(contact, false)),
              "context: one\\ntwo\\tthree\\r\nname: " + shown + "\n");
    // JSON escapes C0 itself; what it may carry raw is escaped the JSON way.
    const auto json = render(contact, true);
    EXPECT_EQ(json.find('\x1b'), std::string::npos);
    EXPECT_EQ(json.find("\u202e"), std::string::npos);
    EXPECT_NE(json.find("\\u202e"), std::string::npos);
    EXPECT_NE(json.find("\\u001b"), std::string::npos);
    // Parsing the JSON gives back the original text, so the escapes change how the value is
    // written and not what a reader of it receives.
    EXPECT_EQ(QJsonDocument::fromJson(QByteArray::fromStdString(json))
                  .object()
                  .value(QStringLiteral("name"))
                  .toString(),
              hostile);
    // Non-Latin text stays as it is.
    EXPECT_EQ(visible(QStringLiteral("\u05E9\u05DC\u05D5\u05DD \u00E9")),
              QStringLiteral("\u05E9\u05DC\u05D5\u05DD \u00E9"));
    // `visible_lines` keeps the line break, unlike the one-line form above, but still escapes the
    // other control character.
    EXPECT_EQ(visible_lines(QStringLiteral("a\nb\x1b")), QStringLiteral("a\nb\\x1b"));
}

}  // namespace
}  // namespace orvella::cli
