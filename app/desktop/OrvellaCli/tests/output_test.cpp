// What the client prints: a reply's maps and lists of maps as lines or as JSON, and entities with
// their display titles and their properties' titles.
#include "app/desktop/OrvellaCli/output.hpp"

#include <gtest/gtest.h>

#include <QDBusArgument>
#include <QJsonArray>
#include <QJsonObject>

namespace orvella::cli {
namespace {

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
    EXPECT_EQ(render_entities(found, "Contact"),
              "Ada Lovelace\n  ID: c-1\n  Name: Ada Lovelace\n  First name: Ada\n  Active: "
              "no\n\nc-2\n  ID: c-2\n");
    const QJsonArray user{QJsonObject{{QStringLiteral("id"), QStringLiteral("user")},
                                      {QStringLiteral("firstName"), QStringLiteral("Ada")},
                                      {QStringLiteral("lastName"), QString()},
                                      {QStringLiteral("context"), QStringLiteral("Engines")}}};
    EXPECT_EQ(render_entities(user, "User"),
              "Ada \n  ID: user\n  First name: Ada\n  Last name: \n  Your direction: Engines\n");
    const QJsonArray task{QJsonObject{{QStringLiteral("id"), QStringLiteral("t-1")},
                                      {QStringLiteral("title"), QStringLiteral("Check-in")},
                                      {QStringLiteral("kind"), QStringLiteral("journal")}}};
    EXPECT_EQ(render_entities(task, "Task"),
              "Check-in\n  ID: t-1\n  Name: Check-in\n  Kind: Journal\n");
    EXPECT_EQ(render_entities(QJsonArray{}, "Task"), "");
}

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

}  // namespace
}  // namespace orvella::cli
