// What the window shows, asked over a private session bus: the entity type and identifier of the
// annotated view on screen, an empty answer while none is; the types the views report are the
// entity catalog's.
#include <gtest/gtest.h>

#include <QDBusArgument>
#include <QDBusMetaType>
#include <QVariantMap>
#include <QWidget>

#include "app/desktop/OrvellaKit/Components/entity_annotation.hpp"
#include "app/desktop/OrvellaKit/Intents/entity_catalog.hpp"
#include "app/desktop/OrvellaKit/Intents/tests/intents_on_bus.hpp"

namespace orvella::kit::intents {
namespace {

class ShownEntityQueryTest : public testing::IntentsOnBus {
  protected:
    QVariantMap shown() {
        const auto reply = call(QString::fromUtf8(catalog::shown_entity_method.data()), {},
                                catalog::entities_interface);
        EXPECT_EQ(reply.type(), QDBusMessage::ReplyMessage) << reply.errorMessage().toStdString();
        return qdbus_cast<QVariantMap>(reply.arguments().value(0));
    }
};

TEST_F(ShownEntityQueryTest, AnswersTheItemOnScreenAndNothingOnceItIsGone) {
    EXPECT_EQ(shown(), QVariantMap());
    QWidget view;
    auto* annotation = new EntityAnnotation(view);
    annotation->apply(ShownEntity{std::string(entity_type::contact), testing::a_contact_id});
    EXPECT_EQ(shown(), QVariantMap()) << "not on screen yet";
    view.show();
    EXPECT_EQ(shown(),
              (QVariantMap{{QStringLiteral("type"), QStringLiteral("Contact")},
                           {QStringLiteral("id"), QString::fromUtf8(testing::a_contact_id)}}));
    view.hide();
    EXPECT_EQ(shown(), QVariantMap());
    EXPECT_TRUE(requests.empty()) << "the core is not asked";
}

TEST(ShownEntityTypes, AreTheEntityCatalogsNames) {
    for (const auto type :
         {entity_type::contact, entity_type::user, entity_type::task, entity_type::entry}) {
        EXPECT_FALSE(catalog::properties(type).empty()) << type;
    }
}

}  // namespace
}  // namespace orvella::kit::intents
