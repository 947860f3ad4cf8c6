/*
 * Fills the service's method table with handlers that reach the core through the integration
 * client. The opening methods are generated from the catalog: each one refuses an unknown group,
 * builds an OpenRequest, asks the core for the target when the workspace has to hold it, then
 * raises the windows and sends the request. Command, confirmation and query handlers come from
 * their own install functions. The handlers here keep the client by reference, so it has to
 * outlive the service's table.
 */
#include "app/desktop/OrvellaKit/Intents/intent_handlers.hpp"

#include <QVariantMap>
#include <memory>
#include <optional>
#include <string>

#include "app/desktop/OrvellaKit/Components/entity_annotation.hpp"
#include "app/desktop/OrvellaKit/Intents/command_intents.hpp"
#include "app/desktop/OrvellaKit/Intents/confirmation_intents.hpp"
#include "app/desktop/OrvellaKit/Intents/entity_queries.hpp"
#include "app/desktop/OrvellaKit/Intents/file_argument.hpp"
#include "app/desktop/OrvellaKit/Intents/integration_client.hpp"
#include "app/desktop/OrvellaKit/Intents/intent_catalog.hpp"
#include "app/desktop/OrvellaKit/Intents/intents_service.hpp"
#include "app/desktop/OrvellaKit/Intents/open_intents.hpp"
#include "app/desktop/OrvellaKit/Intents/unknown_group.hpp"

namespace orvella::kit::intents {
namespace {

// The entity type an Open intent's target names when the workspace must hold it: a group or the
// user always exists, so only the others are looked up.
std::optional<std::string_view> held_entity(const catalog::Intent& intent) {
    // Only the first parameter is examined, since the handler below also takes the target from the
    // first argument. The emptiness test comes first because front() needs an element.
    if (intent.parameters.empty() || intent.parameters.front().kind != catalog::Kind::Entity) {
        return std::nullopt;
    }
    // For an Entity parameter, `values` is the name of the entity type. The returned view owns no
    // text and is captured by a handler, so the catalog's text must last as long as the handler.
    const auto type = intent.parameters.front().values;
    if (type == "Group" || type == "User") {
        return std::nullopt;
    }
    return type;
}

// Takes the request by value because its event and its condition are moved out separately into the
// send.
void open_place(IntegrationClient& client, OpenRequest request,
                const std::function<void()>& bring_forward, const CallReply& reply) {
    // Runs before the request is sent, so the windows come forward even when the core later
    // answers with an error.
    bring_forward();
    client.send(std::move(request.event), std::move(request.shows),
                [reply](Result<void, IntentError> shown) {
                    if (shown) {
                        // One empty map rather than no result, matching the single `a{sv}` that
                        // introspection declares for a catalog intent.
                        reply.answer({QVariantMap{}});
                    } else {
                        reply.fail(shown.error());
                    }
                });
}

void install_open_intents(IntentsService& service, IntegrationClient& client,
                          localization::Locale locale, const std::function<void()>& bring_forward) {
    for (const auto& intent : catalog::intents()) {
        if (!intent.opens) {
            continue;
        }
        const std::string method(intent.method);
        const auto entity = held_entity(intent);
        // The handler stores the address of the catalog entry, not a copy, so the entries must
        // stay in place while handlers exist.
        service.handle(
            std::string(catalog::intents_interface), method,
            [&client, locale, bring_forward, method, entity, declared = &intent](
                const QVariantList& arguments, const CallReply& reply) {
                if (const auto unknown =
                        unknown_group(*declared, IntentArguments(*declared, arguments))) {
                    refuse_unknown_group(client, *unknown, locale, reply);
                    return;
                }
                // An intent without parameters gets an empty target, which open_request ignores
                // for places such as the task list. The service has already compared the call's
                // signature, so the first argument has the declared type.
                const auto target = arguments.isEmpty()
                                        ? std::string()
                                        : arguments.first().toString().toStdString();
                // Building the request before any lookup lets an identifier that does not parse
                // fail here, without a round trip to the core.
                auto request = open_request(method, target, locale);
                if (!request) {
                    reply.fail(request.error());
                    return;
                }
                if (!entity) {
                    open_place(client, std::move(request).value(), bring_forward, reply);
                    return;
                }
                // A place the workspace does not hold never shows: asking the core first
                // answers "not found" at once instead of after the client's whole wait.
                auto pending = std::make_shared<OpenRequest>(std::move(request).value());
                // The lambda's captures are const, but the object behind the shared pointer can
                // still be moved from. That move empties the request, so the callback can open the
                // place only once.
                entities_for(client, *entity, {QString::fromStdString(target)}, locale,
                             [&client, locale, bring_forward, reply,
                              pending](Result<Entities, IntentError> found) {
                                 if (!found) {
                                     reply.fail(found.error());
                                 } else if (found->isEmpty()) {
                                     // An empty list is a successful lookup that matched nothing,
                                     // unlike the failed lookup above, whose own error is passed
                                     // on.
                                     reply.fail(not_found(locale));
                                 } else {
                                     open_place(client, std::move(*pending), bring_forward, reply);
                                 }
                             });
            });
    }
}

// Answers from what the views on screen report, without the core: the window shows what it
// shows whether or not the workspace is unlocked.
void install_shown_entity(IntentsService& service) {
    // When no entity is shown the reply is still one map, only empty, so a caller recognises that
    // case by the absent "type" and "id" rather than by an error.
    service.handle(
        std::string(catalog::entities_interface), std::string(catalog::shown_entity_method),
        [](const QVariantList&, const CallReply& reply) {
            QVariantMap shown;
            if (const auto entity = shown_entity()) {
                shown.insert(QStringLiteral("type"), QString::fromStdString(entity->type));
                shown.insert(QStringLiteral("id"), QString::fromStdString(entity->identifier));
            }
            reply.answer({shown});
        });
}

}  // namespace

// Call this before the service is published: a method that has no handler yet is answered with
// NotSupported. If two installers name the same interface and method, the later one replaces the
// earlier.
void install_intents(IntentsService& service, IntegrationClient& client,
                     localization::Locale locale, std::function<void()> bring_forward) {
    register_file_argument();
    install_open_intents(service, client, locale, bring_forward);
    install_command_intents(service, client, locale);
    install_confirmation_intents(service, client, locale);
    install_entity_queries(service, client, locale);
    install_shown_entity(service);
}

}  // namespace orvella::kit::intents
