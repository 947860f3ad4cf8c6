/*
 * Publishes one virtual object on the bus and takes each call through fixed stages. BusObject
 * forwards the message to dispatch, which keeps only method calls on the two catalog interfaces
 * and asks the bus for the caller's user; run then checks name and signature and invokes the
 * handler stored by handle, with a CallReply it may keep and answer later. The introspection text
 * and expected_signature read the same catalog, but Confirm, Decline, Ask and the shapes of the
 * entity queries are spelled out in both, so those must be changed together.
 */
#include "app/desktop/OrvellaKit/Intents/intents_service.hpp"

#include <unistd.h>

#include <QDBusConnectionInterface>
#include <QDBusMetaType>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVirtualObject>
#include <optional>
#include <string_view>

#include "app/capabilities/desktop/OrvellaCapabilitiesKit/log/shell_log.hpp"
#include "app/desktop/OrvellaKit/Intents/entity_catalog.hpp"
#include "app/desktop/OrvellaKit/Intents/intent_catalog.hpp"
#include "app/desktop/OrvellaKit/Intents/intent_titles.hpp"
#include "app/desktop/OrvellaKit/Intents/value_refusal.hpp"
#include "lib/log/log.hpp"

namespace orvella::kit::intents {
namespace {

namespace cat = catalog;

// Passes the size explicitly because a string_view need not end in a null character.
QString q(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// For text placed inside a double-quoted XML attribute: a title containing a quote or an ampersand
// would otherwise break the introspection document. Names passed through q() are not escaped, so
// they must not contain such characters.
QString escaped(const std::string& text) {
    return QString::fromStdString(text).toHtmlEscaped();
}

QString title_annotation(const cat::Title& title, localization::Locale locale,
                         const QString& indent) {
    // The two-argument form of arg() replaces both markers in one pass, so a title that happens to
    // contain "%1" is kept as it is.
    return indent +
           QStringLiteral("<annotation name=\"%1Title\" value=\"%2\"/>\n")
               .arg(q(cat::service_name) + QStringLiteral("."), escaped(title_text(title, locale)));
}

QString argument(std::string_view name, std::string_view signature, const char* direction,
                 const QString& annotations = {}) {
    const auto head = QStringLiteral("      <arg name=\"%1\" type=\"%2\" direction=\"%3\"")
                          .arg(q(name), q(signature), QString::fromLatin1(direction));
    // Without annotations the element closes itself. Otherwise the annotations are inserted as
    // given, so they must already carry their indentation and line ends.
    if (annotations.isEmpty()) {
        return head + QStringLiteral("/>\n");
    }
    return head + QStringLiteral(">\n") + annotations + QStringLiteral("      </arg>\n");
}

// The titles of an enumeration's cases in their order, "Follow up|Event".
QString case_titles(const cat::Enumeration& enumeration, localization::Locale locale) {
    QStringList titles;
    for (const auto& title : enumeration.titles) {
        titles.push_back(escaped(title_text(title, locale)));
    }
    // Only its position ties a title to its case, so the titles must stay in the same order as the
    // cases.
    return titles.join(QLatin1Char('|'));
}

QString parameter_annotations(const cat::Parameter& parameter, localization::Locale locale) {
    const QString indent = QStringLiteral("        ");
    auto text = title_annotation(parameter.title, locale, indent);
    const auto prefix = q(cat::service_name) + QStringLiteral(".");
    // The default and the values are annotated only when the catalog gives them, so a reader must
    // treat a missing annotation as "none stated".
    if (!parameter.fallback.empty()) {
        text += indent + QStringLiteral("<annotation name=\"%1Default\" value=\"%2\"/>\n")
                             .arg(prefix, q(parameter.fallback));
    }
    if (!parameter.values.empty()) {
        text += indent + QStringLiteral("<annotation name=\"%1Values\" value=\"%2\"/>\n")
                             .arg(prefix, q(parameter.values));
    }
    // A null pointer means that the parameter is not an enumeration, and it then gets no titles
    // for its values.
    if (const auto* choices = cat::enumeration(parameter)) {
        text += indent + QStringLiteral("<annotation name=\"%1ValueTitles\" value=\"%2\"/>\n")
                             .arg(prefix, case_titles(*choices, locale));
    }
    return text;
}

// The properties each entity map carries after its "id", with their titles:
// "id; name: Name; firstName: First name; …"; then, for each property naming a case of an
// enumeration, its cases and their titles under "Values.<property>" and "ValueTitles.<property>".
QString properties_annotation(std::string_view entity, localization::Locale locale) {
    const auto prefix = q(cat::service_name) + QStringLiteral(".");
    const auto annotation = QStringLiteral("        <annotation name=\"%1\" value=\"%2\"/>\n");
    // "id" opens the list without a title because it is not among the catalog's properties.
    QStringList properties{QStringLiteral("id")};
    QString choices;
    for (const auto& property : cat::properties(entity)) {
        properties.push_back(q(property.name) + QStringLiteral(": ") +
                             escaped(title_text(property.title, locale)));
        if (property.cases != nullptr) {
            choices += annotation.arg(prefix + QStringLiteral("Values.") + q(property.name),
                                      q(property.cases->cases)) +
                       annotation.arg(prefix + QStringLiteral("ValueTitles.") + q(property.name),
                                      case_titles(*property.cases, locale));
        }
    }
    // The choices follow the property list as separate annotations. A property called `kind` with
    // cases adds `Values.kind` and `ValueTitles.kind`, and one without cases adds nothing.
    return annotation.arg(prefix + QStringLiteral("Properties"),
                          properties.join(QStringLiteral("; "))) +
           choices;
}

QString method(std::string_view name, const cat::Title& title, localization::Locale locale,
               const QString& arguments) {
    // arg() is applied to the first literal alone, before the parts are joined, so percent signs
    // in the rendered arguments are never taken for markers.
    return QStringLiteral("    <method name=\"%1\">\n").arg(q(name)) +
           title_annotation(title, locale, QStringLiteral("      ")) + arguments +
           QStringLiteral("    </method>\n");
}

// The signature a method's call must carry; none for a method the interface does not have.
std::optional<QString> expected_signature(std::string_view interface, std::string_view name) {
    // Confirm, Decline and Ask are matched by name before the catalog is searched, and their
    // signatures must agree with the arguments written out in introspection().
    if (interface == cat::intents_interface) {
        if (name == "Confirm" || name == "Decline") {
            return QStringLiteral("s");
        }
        if (name == "Ask") {
            // Three strings (intent, parameter, shortcut), the map of values already given, and
            // the wait as an unsigned integer.
            return QStringLiteral("sssa{sv}u");
        }
        const auto* intent = cat::find_intent(name);
        if (intent == nullptr) {
            return std::nullopt;
        }
        // Joins the parameters' signatures in order: one of type `s` followed by one of type `as`
        // gives "sas". An intent without parameters gives an empty string, which is a valid
        // signature and not the same as none.
        QString signature;
        for (const auto& parameter : intent->parameters) {
            signature += q(cat::signature(cat::shape(parameter)));
        }
        return signature;
    }
    // From here on the interface is taken to be the entities' one, which holds because dispatch
    // lets no third interface through.
    if (name == cat::shown_entity_method) {
        return QString();
    }
    // Each entity yields up to three names. A plural of `Contacts` would give `Contacts` taking
    // "as", `SuggestedContacts` taking nothing, and `ContactsMatching` taking "s" followed by its
    // filters.
    for (const auto& entity : cat::entities()) {
        const auto plural = std::string(entity.plural);
        if (name == plural) {
            return QStringLiteral("as");
        }
        if (name == "Suggested" + plural) {
            return QString();
        }
        // An entity that is not searchable falls through, so its Matching name ends as an unknown
        // method.
        if (entity.searchable && name == plural + "Matching") {
            auto signature = QStringLiteral("s");
            for (const auto& filter : entity.filters) {
                signature += q(cat::signature(cat::shape(filter)));
            }
            return signature;
        }
    }
    return std::nullopt;
}

}  // namespace

// Holds its own copies of the connection and the call, so a handler can copy the reply into a
// callback and answer after run has returned.
CallReply::CallReply(QDBusConnection connection, QDBusMessage call, localization::Locale locale)
    : connection_(std::move(connection)), call_(std::move(call)), locale_(locale) {}

void CallReply::answer(const QVariantList& results) const {
    connection_.send(call_.createReply(results));
}

void CallReply::fail(const IntentError& error) const {
    // The error's bus name is the catalog's prefix followed by the error's own name, so callers
    // can tell errors apart without reading the translated text.
    const auto name = q(cat::error_prefix) + QString::fromStdString(error_name(error));
    const auto* refused = get_if<IntentError::Refused>(&error.value);
    // Null in two cases, an error that is not a refusal and a refusal that concerns no particular
    // value. Both get a plain reply with text only.
    const auto* value = refused == nullptr || !refused->value ? nullptr : &*refused->value;
    if (value == nullptr) {
        connection_.send(
            call_.createErrorReply(name, QString::fromStdString(text(error, locale_))));
        return;
    }
    // The parameter is looked up by the called method and the refused value's name. If the method
    // has no such parameter, the raw name serves as the label.
    const auto* parameter = cat::refused_parameter(call_.member().toStdString(), value->name);
    const auto label = parameter == nullptr ? value->name : title_text(parameter->title, locale_);
    auto reply = call_.createErrorReply(
        name, QString::fromStdString(cat::value_refusal(label, value->rest)));
    // Adds two strings after the message, so the error's body holds the full text, the parameter's
    // name and the rest of the text, in that order. Callers read them by position.
    reply << (parameter == nullptr ? q(value->name) : q(parameter->name))
          << QString::fromStdString(value->rest);
    connection_.send(reply);
}

// Adapter between QtDBus and the service: it keeps no state beyond a reference to the service that
// owns it, and so never outlives that service.
class IntentsService::BusObject final : public QDBusVirtualObject {
  public:
    explicit BusObject(IntentsService& service) : service_(service) {}
    QString introspect(const QString&) const override {
        // The path is ignored because the object is registered at a single one. The titles are in
        // the locale the service was constructed with.
        return IntentsService::introspection(service_.locale_);
    }
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
        return service_.dispatch(message, connection);
    }

  private:
    IntentsService& service_;
};

IntentsService::IntentsService(QDBusConnection connection, localization::Locale locale)
    : connection_(std::move(connection)),
      locale_(locale),
      object_(std::make_unique<BusObject>(*this)),
      pending_(std::make_unique<QObject>()) {
    // The entity queries answer lists of property maps.
    qDBusRegisterMetaType<QList<QVariantMap>>();
}

// The name goes with the service, so that the next call starts the application again through the
// bus rather than reaching a process that no longer serves it.
IntentsService::~IntentsService() {
    // An instance whose publish failed does not own the name, so it must not try to release it.
    if (published_) {
        connection_.unregisterService(q(cat::service_name));
    }
    // Done in the destructor's body, before the members are destroyed, so the bus no longer refers
    // to BusObject when it is freed.
    connection_.unregisterObject(q(cat::object_path));
}

bool IntentsService::publish() {
    if (!connection_.isConnected()) {
        ORVELLA_LOG_WARN(capabilities::log_category::integration,
                         "no session bus; the intents service is not offered");
        return false;
    }
    // The object goes up before the name is taken: as soon as the name is owned, calls addressed
    // to it can arrive and must find the object.
    if (!connection_.registerVirtualObject(q(cat::object_path), object_.get())) {
        ORVELLA_LOG_WARN(capabilities::log_category::integration,
                         "the intents service's object could not be registered");
        return false;
    }
    if (!connection_.registerService(q(cat::service_name))) {
        ORVELLA_LOG_WARN(capabilities::log_category::integration,
                         "another process holds the intents service's name");
        // Undoes the registration above, so a false result leaves nothing of this service on the
        // bus.
        connection_.unregisterObject(q(cat::object_path));
        return false;
    }
    // Set only after both steps succeeded, since the destructor relies on it to decide whether the
    // name is held.
    published_ = true;
    ORVELLA_LOG_INFO(capabilities::log_category::integration, "intents service offered");
    return true;
}

void IntentsService::handle(std::string interface, std::string method, Handler handler) {
    // Assignment replaces an earlier handler for the same pair. A name that expected_signature
    // does not know can be stored but is never reached, because run rejects it first.
    handlers_[{std::move(interface), std::move(method)}] = std::move(handler);
}

bool IntentsService::dispatch(const QDBusMessage& message, const QDBusConnection& connection) {
    // Returning false hands the message back to QtDBus as not handled here.
    if (message.type() != QDBusMessage::MethodCallMessage) {
        return false;
    }
    const auto interface = message.interface().toStdString();
    // A call on another interface, such as the standard introspection one, is likewise left to
    // QtDBus.
    if (interface != cat::intents_interface && interface != cat::entities_interface) {
        return false;
    }
    // Marks the reply as one that comes later: it is sent by hand, after the bus has named the
    // caller's user and the handler has finished.
    message.setDelayedReply(true);
    // The session bus admits only its owner's processes; a bus that admits others still never
    // reaches the workspace for them. The bus is asked without waiting for its answer: calls that
    // arrive together would otherwise hold the window for a round trip each.
    auto* uid =
        new QDBusPendingCallWatcher(connection.interface()->asyncCall(
                                        QStringLiteral("GetConnectionUnixUser"), message.service()),
                                    pending_.get());
    // The lambda uses `this`, which stays valid because the watcher is both sender and context and
    // is a child of pending_: destroying the service destroys the watcher and with it the
    // connection. The message and the connection are copied, as dispatch has returned by then.
    QObject::connect(
        uid, &QDBusPendingCallWatcher::finished, uid,
        [this, message, connection](QDBusPendingCallWatcher* answered) {
            // Deletion is deferred because the watcher is still emitting the signal that runs this
            // lambda.
            answered->deleteLater();
            const QDBusPendingReply<uint> caller = *answered;
            // Validity is tested before the value is read. A lookup that fails, for instance
            // because the caller has already left the bus, is refused just like a call from
            // another user.
            if (!caller.isValid() || caller.value() != ::getuid()) {
                connection.send(message.createErrorReply(
                    QDBusError::AccessDenied, QStringLiteral("Only the user who runs Orvella "
                                                             "can use its intents.")));
                return;
            }
            run(message, connection);
        });
    // True means only that the call was accepted; no reply has been sent at this point.
    return true;
}

// Checks in the order name, signature, handler, and each failure has its own error, so a caller
// can tell a misspelt method from wrong arguments and from a method without a handler.
void IntentsService::run(const QDBusMessage& message, const QDBusConnection& connection) {
    const auto interface = message.interface().toStdString();
    const auto member = message.member().toStdString();
    const auto expected = expected_signature(interface, member);
    if (!expected) {
        connection.send(message.createErrorReply(
            QDBusError::UnknownMethod, QStringLiteral("No such method: ") + message.member()));
        return;
    }
    // The comparison is exact, with no conversion: a method expecting "s" refuses a call carrying
    // "u". Handlers depend on this when they read arguments by position.
    if (message.signature() != *expected) {
        connection.send(message.createErrorReply(
            QDBusError::InvalidArgs,
            QStringLiteral("%1 takes the signature \"%2\"").arg(message.member(), *expected)));
        return;
    }
    const auto handler = handlers_.find({interface, member});
    // The name is valid according to the catalog or the fixed methods, but nothing was installed
    // for it, hence NotSupported and not UnknownMethod.
    if (handler == handlers_.end()) {
        connection.send(message.createErrorReply(
            QDBusError::NotSupported,
            QStringLiteral("%1 is not available in this version").arg(message.member())));
        return;
    }
    // The CallReply is a temporary, so a handler that answers later has to capture a copy of it.
    handler->second(message.arguments(), CallReply(connection, message, locale_));
}

// Built from the catalog alone, without looking at the handlers, so it also describes methods for
// which none is installed.
QString IntentsService::introspection(localization::Locale locale) {
    QString intents = QStringLiteral("  <interface name=\"%1\">\n").arg(q(cat::intents_interface));
    for (const auto& intent : cat::intents()) {
        QString arguments;
        for (const auto& parameter : intent.parameters) {
            arguments += argument(parameter.name, cat::signature(cat::shape(parameter)), "in",
                                  parameter_annotations(parameter, locale));
        }
        arguments += argument("result", "a{sv}", "out");
        // The summary is put in front of the arguments, so it lands right after the title
        // annotation that method() writes. Intents without a summary keep their arguments
        // unchanged.
        if (const auto summary = cat::summary(intent.method)) {
            arguments = QStringLiteral("      <annotation name=\"%1.Summary\" value=\"%2\"/>\n")
                            .arg(q(cat::service_name), escaped(title_text(*summary, locale))) +
                        arguments;
        }
        intents += method(intent.method, intent.title, locale, arguments);
    }
    // The second step of an intent that answered with a plan to confirm: carries it out, or drops
    // it.
    intents += QStringLiteral("    <method name=\"Confirm\">\n") +
               argument("confirmation", "s", "in") + argument("result", "a{sv}", "out") +
               QStringLiteral("    </method>\n");
    // Unlike Confirm, Decline has no out argument, so its successful reply should carry no result.
    intents += QStringLiteral("    <method name=\"Decline\">\n") +
               argument("confirmation", "s", "in") + QStringLiteral("    </method>\n");
    // A value an intent needs, asked of the person in a window of the application titled with the
    // shortcut run (its command word, or empty) or the intent, and the item the values given so
    // far name: answers with the value as the intent takes it, or the error "Cancelled". `wait` is
    // how long the caller waits for the answer, in milliseconds (at most ten minutes count): the
    // question ends then with "TimedOut", so a caller that stopped waiting leaves no window.
    intents += QStringLiteral("    <method name=\"Ask\">\n") + argument("intent", "s", "in") +
               argument("parameter", "s", "in") + argument("shortcut", "s", "in") +
               argument("given", "a{sv}", "in") + argument("wait", "u", "in") +
               argument("value", "s", "out") + QStringLiteral("    </method>\n");
    intents += QStringLiteral("  </interface>\n");

    QString entities =
        QStringLiteral("  <interface name=\"%1\">\n").arg(q(cat::entities_interface));
    for (const auto& entity : cat::entities()) {
        const auto plural = std::string(entity.plural);
        // Shared by all the query methods of an entity: each returns the same list of maps with
        // the same property description.
        const auto entities_out =
            argument("entities", "aa{sv}", "out", properties_annotation(entity.name, locale));
        entities += method(plural, entity.title, locale,
                           argument("identifiers", "as", "in") + entities_out);
        entities += method("Suggested" + plural, entity.title, locale, entities_out);
        if (entity.searchable) {
            auto arguments = argument("text", "s", "in");
            // The filters come after the text in catalog order, the same order in which
            // expected_signature appends their types.
            for (const auto& filter : entity.filters) {
                arguments += argument(filter.name, cat::signature(cat::shape(filter)), "in",
                                      parameter_annotations(filter, locale));
            }
            entities += method(plural + "Matching", entity.title, locale, arguments + entities_out);
        }
    }
    entities += QStringLiteral("    <method name=\"%1\">\n").arg(q(cat::shown_entity_method)) +
                argument("entity", "a{sv}", "out") + QStringLiteral("    </method>\n");
    entities += QStringLiteral("  </interface>\n");
    return intents + entities;
}

}  // namespace orvella::kit::intents
