// The goals the onboarding offers, in the order it offers them.
#pragma once

#include <cstdint>

#include "lib/wire/describe.hpp"
#include "lib/wire/wire.hpp"

namespace orvella::workspace_activity::onboard::goal {

enum class Goal : std::uint32_t {
    AttractCustomers,
    FindAJob,
    GrowMyCareer,
    LeadMyTeam,
    BuildCommunity,
    SomethingElse
};

}  // namespace orvella::workspace_activity::onboard::goal

ORVELLA_WIRE_ENUM(orvella::workspace_activity::onboard::goal::Goal, "Goal", AttractCustomers,
                  FindAJob, GrowMyCareer, LeadMyTeam, BuildCommunity, SomethingElse);
