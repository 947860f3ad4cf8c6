// What the client prints: a reply's maps and lists of maps as lines or as JSON.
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

}  // namespace
}  // namespace orvella::cli
