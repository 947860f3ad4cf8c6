// What a command the person ran in the windows donates, as far as its payload tells: the intent
// that makes the same change from outside, with the parameters the payload gives, and the
// workspace items still to be looked up in the running core, in order, each filling a parameter.
// Deleting a contact or an action or skipping an occurrence removes the donations involving it
// instead; recording an interaction and setting the groups leave nothing.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/core/commands/request/command_request.hpp"
#include "app/desktop/OrvellaKit/Intents/donation_store.hpp"

namespace orvella::kit::intents {

struct ItemLookup {
    // The entity type: "Contact", "Group", "User", "Action", "Task", "Occurrence" or "Entry".
    std::string type;
    // The identifier as the command carries it, a group's key, or "user".
    std::string key;
    // The parameter the item fills; empty for the user, whom no parameter names.
    std::string parameter;
    friend bool operator==(const ItemLookup&, const ItemLookup&) = default;
};

struct DonationPlan {
    // The intent with the parameters of the payload alone.
    Donation donation;
    std::vector<ItemLookup> lookups;
    // The item of the first lookup is the donation's result.
    bool with_result = false;
    friend bool operator==(const DonationPlan&, const DonationPlan&) = default;
};

// None for a command that donates nothing.
std::optional<DonationPlan> donation_plan(const commands::request::CommandRequest& command);

// The item whose donations a deleting command removes.
std::optional<EntityReference> removed_by(const commands::request::CommandRequest& command);

}  // namespace orvella::kit::intents
