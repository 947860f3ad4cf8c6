// The first text of a command that the free text rule refuses, or that is blank where the form it
// replays requires a text, named as the request names it, so a caller learns which value to change
// before any workflow runs.
#pragma once

#include <optional>

#include "app/core/commands/request/command_request.hpp"
#include "app/core/integration/command_failure.hpp"

namespace orvella::integration::command {

std::optional<CommandFailure> refused_text(const commands::request::CommandRequest& request);

}  // namespace orvella::integration::command
