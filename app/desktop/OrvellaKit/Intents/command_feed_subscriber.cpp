/*
 * Turns a command run in the windows into a change of the donation store. A deleting command
 * queues a removal in the background; another command with a plan has its items looked up one by
 * one on the main thread, and the completed donation is then written in the background. The state
 * of the lookups is shared by their callbacks, which keep it alive from one answer to the next.
 */
#include "app/desktop/OrvellaKit/Intents/command_feed_subscriber.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>

#include "app/capabilities/desktop/OrvellaCapabilitiesKit/core/main_queue.hpp"
#include "app/capabilities/desktop/OrvellaCapabilitiesKit/log/shell_log.hpp"
#include "app/desktop/OrvellaKit/Intents/donation_plan.hpp"
#include "app/desktop/OrvellaKit/Intents/donation_store.hpp"
#include "app/desktop/OrvellaKit/Intents/entity_queries.hpp"
#include "app/desktop/OrvellaKit/Intents/integration_failure.hpp"
#include "lib/log/log.hpp"

namespace orvella::kit::intents {
namespace {

using DonationHandler = std::function<void(Result<Donation, IntentError>)>;

void log_failure(const std::string& error) {
    ORVELLA_LOG_ERROR(capabilities::log_category::integration, "Command feed donation failed",
                      {{"error", error}});
}

// A plan while its lookups are answered.
struct PlanLookups {
    IntegrationClient& client;
    localization::Locale locale;
    DonationPlan plan;
    DonationHandler done;
    // Index of the lookup being asked or answered; it moves on only after the answer has been
    // worked into the plan.
    std::size_t next = 0;
};

DonatedEntity donated_entity(EntityReference entity, const QVariantMap& properties) {
    DonatedEntity result{std::move(entity), {}};
    for (auto property = properties.begin(); property != properties.end(); ++property) {
        // The id is already in the entity reference, so it isn't repeated among the properties.
        if (property.key() != QLatin1String("id")) {
            result.properties[property.key().toStdString()] =
                property.value().toString().toStdString();
        }
    }
    return result;
}

// Asks for one item and calls itself again from the answer. With two lookups `next` goes 0, 1, 2,
// and at 2 the donation is handed to `done`; a plan without lookups is done at once.
void look_up_items(const std::shared_ptr<PlanLookups>& lookups) {
    if (lookups->next == lookups->plan.lookups.size()) {
        lookups->done(std::move(lookups->plan.donation));
        return;
    }
    const auto& wanted = lookups->plan.lookups[lookups->next];
    entity_named(lookups->client, wanted.type, wanted.key, lookups->locale,
                 [lookups](Result<QVariantMap, IntentError> found) {
                     // The first failed lookup ends the chain: `done` gets the error, and the
                     // items found so far are not donated.
                     if (!found) {
                         lookups->done(Unexpected(found.error()));
                         return;
                     }
                     auto& plan = lookups->plan;
                     const auto& item = plan.lookups[lookups->next];
                     EntityReference entity{
                         item.type, found->value(QStringLiteral("id")).toString().toStdString()};
                     // A lookup without a parameter name adds its item only to the entities
                     // involved.
                     if (!item.parameter.empty()) {
                         plan.donation.parameters[item.parameter] = entity.id;
                     }
                     auto& involved = plan.donation.entities;
                     // Two lookups can find the same item, which is then listed once.
                     if (std::ranges::find(involved, entity) == involved.end()) {
                         involved.push_back(entity);
                     }
                     // Only the first lookup's item can become the result. This step comes last
                     // because it moves `entity` away, after its id and a copy of it have been
                     // used above.
                     if (plan.with_result && lookups->next == 0) {
                         plan.donation.result = donated_entity(std::move(entity), *found);
                     }
                     ++lookups->next;
                     look_up_items(lookups);
                 });
}

}  // namespace

void CommandFeedSubscriber::receive(const commands::request::CommandRequest& command) const {
    ORVELLA_LOG_DEBUG(capabilities::log_category::integration, "Command feed: received UI command");
    if (auto entity = removed_by(command)) {
        // The work may run after this method has returned, so it owns the entity and refers only
        // to the store.
        in_background_([&store = store_, entity = std::move(*entity)] {
            if (auto removed = store.remove_involving(entity); !removed) {
                log_failure(removed.error());
                return;
            }
            ORVELLA_LOG_DEBUG(capabilities::log_category::integration,
                              "Command feed: removed donations for a deleted entity");
        });
        return;
    }
    // A command without a donation plan is passed over without a log line.
    auto plan = donation_plan(command);
    if (!plan) {
        return;
    }
    // The handler takes the store and a copy of the background function, not `this`: lookups
    // already started can be answered after the subscriber has gone.
    auto lookups = std::make_shared<PlanLookups>(PlanLookups{
        client_, locale_, std::move(*plan),
        [&store = store_, in_background = in_background_](Result<Donation, IntentError> donation) {
            if (!donation) {
                log_failure(error_name(donation.error()));
                return;
            }
            in_background([&store, donation = std::move(donation).value()]() mutable {
                // The log line is made first, since donating moves the donation away.
                const auto line = fmt::format("Command feed: donated {}{}", donation.intent,
                                              donation.result ? " with result" : "");
                if (auto kept = store.donate(std::move(donation)); !kept) {
                    log_failure(kept.error());
                    return;
                }
                ORVELLA_LOG_DEBUG(capabilities::log_category::integration, line);
            });
        }});
    // The core is still delivering the requests that brought the command: its items are asked
    // for on the next turn.
    capabilities::post_to_main(
        [lookups, alive = std::weak_ptr<const CommandFeedSubscriber*>(lifetime_)] {
            // `lifetime_` expires with the subscriber, so a turn that comes later finds nothing to
            // lock and starts no lookup.
            if (alive.lock()) {
                look_up_items(lookups);
            }
        });
}

}  // namespace orvella::kit::intents
