#include "app/desktop/OrvellaKit/Intents/command_feed_subscriber.hpp"

#include <fmt/format.h>

#include <string>
#include <utility>

#include "app/capabilities/desktop/OrvellaCapabilitiesKit/log/shell_log.hpp"
#include "app/desktop/OrvellaKit/Intents/entity_rows.hpp"
#include "lib/log/log.hpp"

namespace orvella::kit::intents {
namespace {

using commands::request::CommandRequest;
Donation one_item(std::string intent, std::string parameter, std::string type, std::string id) {
    Donation donation{std::move(intent), {{std::move(parameter), id}}, {}};
    donation.entities.push_back({std::move(type), std::move(id)});
    return donation;
}

}  // namespace

std::optional<Donation> donation_for(const CommandRequest& command) {
    return orvella::visit(
        []<class Case>(const Case& request) -> std::optional<Donation> {
            if constexpr (std::is_same_v<Case, CommandRequest::CompleteOnboarding>) {
                Donation donation{"CompleteOnboarding",
                                  {{"checkInDate", request.completion.check_in_on.as_str()}},
                                  {}};
                for (const auto& context : request.completion.contexts) {
                    donation.parameters[context_parameter(context.group)] = context.context;
                }
                return donation;
            } else if constexpr (std::is_same_v<Case, CommandRequest::DeferTask>) {
                auto donation =
                    one_item("DeferTask", "task", "Task", request.deferral.task_id.as_str());
                donation.parameters["date"] = request.deferral.date.as_str();
                return donation;
            } else if constexpr (std::is_same_v<Case, CommandRequest::RescheduleOccurrence>) {
                auto donation = one_item("RescheduleOccurrence", "occurrence", "Occurrence",
                                         request.reschedule.occurrence_id.as_str());
                donation.parameters["date"] = request.reschedule.date.as_str();
                return donation;
            } else if constexpr (std::is_same_v<Case, CommandRequest::ActivateContact>) {
                return one_item("ActivateContact", "contact", "Contact",
                                request.target.contact_id.as_str());
            } else if constexpr (std::is_same_v<Case, CommandRequest::DeactivateContact>) {
                return one_item("DeactivateContact", "contact", "Contact",
                                request.target.contact_id.as_str());
            } else if constexpr (std::is_same_v<Case, CommandRequest::EndAction>) {
                return one_item("EndAction", "action", "Action", request.target.action_id.as_str());
            } else {
                return std::nullopt;
            }
        },
        command.value);
}

std::optional<EntityReference> removed_by(const CommandRequest& command) {
    if (const auto* deleted = get_if<CommandRequest::DeleteContact>(&command.value)) {
        return EntityReference{"Contact", deleted->target.contact_id.as_str()};
    }
    if (const auto* deleted = get_if<CommandRequest::DeleteAction>(&command.value)) {
        return EntityReference{"Action", deleted->target.action_id.as_str()};
    }
    if (const auto* skipped = get_if<CommandRequest::SkipOccurrence>(&command.value)) {
        return EntityReference{"Occurrence", skipped->skip.occurrence_id.as_str()};
    }
    return std::nullopt;
}

void receive_command(const CommandRequest& command, DonationStore& store) {
    ORVELLA_LOG_DEBUG(capabilities::log_category::integration, "Command feed: received UI command");
    if (const auto entity = removed_by(command)) {
        if (auto removed = store.remove_involving(*entity); !removed) {
            ORVELLA_LOG_ERROR(capabilities::log_category::integration,
                              "Command feed donation failed", {{"error", removed.error()}});
        } else {
            ORVELLA_LOG_DEBUG(capabilities::log_category::integration,
                              "Command feed: removed donations for a deleted entity");
        }
        return;
    }
    auto donation = donation_for(command);
    if (!donation) {
        return;
    }
    const auto intent = donation->intent;
    if (auto donated = store.donate(std::move(*donation)); !donated) {
        ORVELLA_LOG_ERROR(capabilities::log_category::integration, "Command feed donation failed",
                          {{"error", donated.error()}});
        return;
    }
    ORVELLA_LOG_DEBUG(capabilities::log_category::integration,
                      fmt::format("Command feed: donated {}", intent));
}

}  // namespace orvella::kit::intents
