// The refusals of the domain rules the integration knows by their reason: a missing item, an open
// action already there, an occurrence whose entry is completed, or a change the workspace's rules
// block (an inactive contact, an action that does not recur, …). Every command whose commit the
// domain refuses answers with the failure named here, so the person is told why; a refusal not
// named here is one the integration does not foresee.
#pragma once

#include <optional>

#include "app/core/domain/error/error.hpp"
#include "app/core/integration/command_failure.hpp"

namespace orvella::integration::command {

std::optional<CommandFailure> known_refusal(const domain::error::Error& refusal);

// The known reason of a commit's refusal, else the catch-all of a change refused for a reason no
// rule names (or with no refusal of the domain's to read).
CommandFailure refused_change(const std::optional<domain::error::Error>& refusal);

}  // namespace orvella::integration::command
