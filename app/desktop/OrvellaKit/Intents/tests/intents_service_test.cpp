// The intents service on a private session bus: calls reach their handlers with their arguments
// and get their results or keyed errors; a method without a handler, a wrong signature and another
// interface are refused; the introspection describes every intent and entity query with titles.
#include "app/desktop/OrvellaKit/Intents/intents_service.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QDBusMetaType>
#include <QDBusPendingCall>
#include <QDBusPendingReply>
#include <QVariantMap>

#include "app/capabilities/desktop/OrvellaCapabilitiesKit/testing/qt_test_support.hpp"
#include "app/desktop/OrvellaKit/Intents/intent_catalog.hpp"
#include "app/desktop/OrvellaKit/Intents/tests/private_bus.hpp"

namespace orvella::kit::intents {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;
namespace cat = catalog;

// Calls the published service as another program would, through a second connection to a private
// bus, and compares the replies with the catalog. Calls go out asynchronously while the test runs
// the event loop, since the service answers on the same thread. Handlers are registered by
// interface and method name, and a test that registers none sees what the service decides by
// itself. The last test reads the introspection XML as text, so it pins indentation and the order
// of annotations as well as their values.
QString q(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Has neither client nor core: handlers are lambdas in the tests, so a failure here lies in the
// service, the catalog or the bus.
class IntentsServiceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        capabilities::testing::ensure_qt_application();
        if (!bus.running()) {
            GTEST_SKIP() << "dbus-daemon cannot be started";
        }
        service = std::make_unique<IntentsService>(bus.connect(QStringLiteral("service")),
                                                   localization::Locale::English);
        // Published before any handler exists; the tests add handlers to a service that is already
        // reachable.
        ASSERT_TRUE(service->publish());
        client = bus.connect(QStringLiteral("client"));
    }

    QDBusMessage call(std::string_view interface, const QString& method,
                      const QVariantList& arguments = {}) {
        auto message = QDBusMessage::createMethodCall(q(cat::service_name), q(cat::object_path),
                                                      q(interface), method);
        message.setArguments(arguments);
        QDBusPendingCall pending = client.asyncCall(message);
        // Runs the loop so that the service can receive the call and send its reply; a blocking
        // call here would never be answered.
        EXPECT_TRUE(capabilities::testing::run_until([&] { return pending.isFinished(); }));
        return pending.reply();
    }

    testing::PrivateBus bus;
    // Declared after the bus, so the service goes away while its daemon is still running.
    std::unique_ptr<IntentsService> service;
    QDBusConnection client{QString()};
};

TEST_F(IntentsServiceTest, ACallReachesItsHandlerAndGetsItsResultOrItsKeyedError) {
    QVariantList received;
    // The lambda captures `received` by reference, which is sound because the call below finishes
    // before the test returns.
    service->handle(std::string(cat::intents_interface), "DeferTask",
                    [&](const QVariantList& arguments, const CallReply& reply) {
                        received = arguments;
                        // answer() takes the list of output values, here a single map that echoes
                        // the first argument as `id`.
                        reply.answer({QVariantMap{{QStringLiteral("id"), arguments[0]}}});
                    });
    service->handle(std::string(cat::entities_interface), "SuggestedContacts",
                    [](const QVariantList&, const CallReply& reply) {
                        // The handler gives just the failure; the service makes the D-Bus error
                        // name and the text in its own locale from it.
                        reply.fail({IntegrationFailure{IntegrationFailure::Locked{}}});
                    });

    const auto answered = call(cat::intents_interface, QStringLiteral("DeferTask"),
                               {QStringLiteral("task-1"), QStringLiteral("2026-03-01")});
    // Prints the D-Bus error text if the call was refused, since the type alone would not say why.
    ASSERT_EQ(answered.type(), QDBusMessage::ReplyMessage) << answered.errorMessage().toStdString();
    EXPECT_EQ(received, (QVariantList{QStringLiteral("task-1"), QStringLiteral("2026-03-01")}));

    const auto refused = call(cat::entities_interface, QStringLiteral("SuggestedContacts"));
    // The name is the error prefix followed by the failure's name, "Locked", and the message is
    // the English catalog text.
    EXPECT_EQ(refused.errorName(), QStringLiteral("app.orvella.Orvella.Error.Locked"));
    EXPECT_EQ(refused.errorMessage(), QStringLiteral("Unlock Orvella and try again."));
}

TEST_F(IntentsServiceTest, RefusesWhatItCannotRun) {
    // No handler is registered in this test. EndAction with a fitting argument is therefore
    // NotSupported, while DeferTask with one argument of two is InvalidArgs, which shows that the
    // signature is checked before the handler is looked up. Teleport is in no catalog and is an
    // UnknownMethod. The last two rows give a number where a text belongs and an argument to a
    // method that takes none.
    const struct {
        std::string_view interface;
        QString method;
        QVariantList arguments;
        QString error;
    } cases[] = {
        {cat::intents_interface,
         QStringLiteral("EndAction"),
         {QStringLiteral("a")},
         QStringLiteral("org.freedesktop.DBus.Error.NotSupported")},
        {cat::intents_interface,
         QStringLiteral("DeferTask"),
         {QStringLiteral("only the task")},
         QStringLiteral("org.freedesktop.DBus.Error.InvalidArgs")},
        {cat::intents_interface,
         QStringLiteral("Teleport"),
         {},
         QStringLiteral("org.freedesktop.DBus.Error.UnknownMethod")},
        {cat::entities_interface,
         QStringLiteral("ContactsMatching"),
         {42},
         QStringLiteral("org.freedesktop.DBus.Error.InvalidArgs")},
        {cat::entities_interface,
         QStringLiteral("ShownEntity"),
         {QStringLiteral("Contact")},
         QStringLiteral("org.freedesktop.DBus.Error.InvalidArgs")},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(call(c.interface, c.method, c.arguments).errorName(), c.error)
            << c.method.toStdString();
    }
}

TEST_F(IntentsServiceTest, TheIntrospectionDescribesEveryMethodWithItsTitles) {
    // Introspection goes through the same helper, with the standard interface in place of the
    // service's own.
    const auto reply = call("org.freedesktop.DBus.Introspectable", QStringLiteral("Introspect"));
    ASSERT_EQ(reply.type(), QDBusMessage::ReplyMessage);
    // value(0) gives an invalid QVariant when there is no argument, so an empty reply fails the
    // comparisons below and does not read out of range.
    const auto xml = reply.arguments().value(0).toString().toStdString();
    for (const auto& intent : cat::intents()) {
        // The closing quote and bracket are part of the search, so a method whose name merely
        // begins the same way does not match.
        EXPECT_THAT(xml, HasSubstr("<method name=\"" + std::string(intent.method) + "\">"));
        // A summary is present exactly when the intent has parameters.
        EXPECT_EQ(cat::summary(intent.method).has_value(), !intent.parameters.empty())
            << intent.method;
    }
    for (const auto& entity : cat::entities()) {
        EXPECT_THAT(xml, HasSubstr("<method name=\"" + std::string(entity.plural) + "\">"));
        // The search method is named after the plural, so Contacts gives ContactsMatching.
        const auto matching = "<method name=\"" + std::string(entity.plural) + "Matching\">";
        if (entity.searchable) {
            EXPECT_THAT(xml, HasSubstr(matching));
        } else {
            // An entity that cannot be searched must not advertise the method at all.
            EXPECT_THAT(xml, Not(HasSubstr(matching)));
        }
    }
    // Pins the order within a method: title, summary, then the arguments. The ${...} marks in the
    // summary use the argument names, such as firstName.
    EXPECT_THAT(xml, HasSubstr("<method name=\"AddContact\">\n"
                               "      <annotation name=\"app.orvella.Orvella.Title\" "
                               "value=\"Add Contact\"/>\n"
                               "      <annotation name=\"app.orvella.Orvella.Summary\" "
                               "value=\"Add contact ${firstName} ${lastName}\"/>\n"
                               "      <arg name=\"firstName\" type=\"s\" direction=\"in\">\n"
                               "        <annotation name=\"app.orvella.Orvella.Title\" "
                               "value=\"First name\"/>\n"));
    // The default is the value a caller would send, planLater, not the title shown to people.
    EXPECT_THAT(xml, HasSubstr("<arg name=\"nextStep\" type=\"s\" direction=\"in\">\n"
                               "        <annotation name=\"app.orvella.Orvella.Title\" "
                               "value=\"Next action\"/>\n"
                               "        <annotation name=\"app.orvella.Orvella.Default\" "
                               "value=\"planLater\"/>\n"));
    // Values and ValueTitles are parallel lists divided by "|": planLater pairs with Follow up and
    // schedule with Event, so both must keep the same order.
    EXPECT_THAT(xml, HasSubstr("value=\"planLater|schedule\"/>\n"
                               "        <annotation name=\"app.orvella.Orvella.ValueTitles\" "
                               "value=\"Follow up|Event\"/>\n"));
    // An array of name and bytes pairs, which lets an optional file be sent as an empty array.
    EXPECT_THAT(xml, HasSubstr("<arg name=\"avatar\" type=\"a(say)\" direction=\"in\">"));
    // `text` has no annotations and so closes itself, while `group` is an optional choice: its
    // type is a list of strings, with four values and four titles.
    EXPECT_THAT(xml, HasSubstr("<arg name=\"text\" type=\"s\" direction=\"in\"/>\n"
                               "      <arg name=\"group\" type=\"as\" direction=\"in\">\n"
                               "        <annotation name=\"app.orvella.Orvella.Title\" "
                               "value=\"Group\"/>\n"
                               "        <annotation name=\"app.orvella.Orvella.Values\" "
                               "value=\"align|partner|guide|network\"/>\n"
                               "        <annotation name=\"app.orvella.Orvella.ValueTitles\" "
                               "value=\"Align|Partner|Guide|Network\"/>\n"));
    // The result is a list of maps, whose keys D-Bus cannot describe by type, so an annotation
    // names them as "key: Title" entries divided by semicolons. `id` stands without a title.
    EXPECT_THAT(xml, HasSubstr("<arg name=\"entities\" type=\"aa{sv}\" direction=\"out\">\n"
                               "        <annotation name=\"app.orvella.Orvella.Properties\" "
                               "value=\"id; name: Name; firstName: First name; lastName: Last "
                               "name; context: Context; groupId: Group ID; group: Group; active: "
                               "Active\"/>\n"));
    EXPECT_THAT(xml, HasSubstr("subject: Who is this for?; subjectId: User or Contact ID;"));
    EXPECT_THAT(xml, HasSubstr("kind: Kind; dueDate: Due Date;"));
    // One output argument covers several properties, so the property's name is added to the
    // annotation's name to show which of them the values belong to.
    EXPECT_THAT(xml, HasSubstr("        <annotation name=\"app.orvella.Orvella.Values.kind\" "
                               "value=\"schedule|journal\"/>\n"
                               "        <annotation name=\"app.orvella.Orvella.ValueTitles.kind\" "
                               "value=\"Schedule|Journal\"/>\n"));
    // A parameter that may be left out is declared as a list of strings, the same shape the
    // argument reader expects.
    EXPECT_THAT(xml, HasSubstr("<arg name=\"context\" type=\"as\" direction=\"in\">"));
    // ShownEntity returns a single map and takes nothing. The closing interface tag in the text
    // also pins it as the last method of its interface.
    EXPECT_THAT(xml, HasSubstr("    <method name=\"ShownEntity\">\n"
                               "      <arg name=\"entity\" type=\"a{sv}\" direction=\"out\"/>\n"
                               "    </method>\n  </interface>\n"));
}

}  // namespace
}  // namespace orvella::kit::intents
