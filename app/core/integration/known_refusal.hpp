// The refusals of the domain rules the integration knows by their reason: a missing item, an open
// action already there, or a change the workspace's rules block (an inactive contact, an action
// that does not recur, …). Every command whose commit the domain refuses answers with the failure
// named here, so the person is told why; a refusal not named here is one the integration does not
// foresee.
#pragma once

#include <optional>

#include "app/core/domain/error/error.hpp"
#include "app/core/integration/command_failure.hpp"

namespace orvella::integration::command {

std::optional<CommandFailure> known_refusal(const domain::error::Error& refusal);

}  // namespace orvella::integration::command
