// What becomes of a command the person ran in the windows: the intent that makes the same change
// from outside is donated, with the items it names; deleting a contact or an action or skipping an
// occurrence removes the donations involving it instead; recording an interaction and setting the
// groups leave nothing.
#pragma once

#include <optional>

#include "app/core/commands/request/command_request.hpp"
#include "app/desktop/OrvellaKit/Intents/donation_store.hpp"

namespace orvella::kit::intents {

// The donation a command makes, when it makes one that names its items by identifier alone.
std::optional<Donation> donation_for(const commands::request::CommandRequest& command);

// The item whose donations a deleting command removes.
std::optional<EntityReference> removed_by(const commands::request::CommandRequest& command);

// Donates or removes for one command; failures are logged, never passed on.
void receive_command(const commands::request::CommandRequest& command, DonationStore& store);

}  // namespace orvella::kit::intents
