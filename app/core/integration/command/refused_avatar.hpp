// A command's picture larger than the core stores, refused before any workflow runs with the
// reason the asset store gives, so no part of the command is kept without its picture.
#pragma once

#include <optional>

#include "app/core/commands/request/command_request.hpp"
#include "app/core/integration/command_failure.hpp"

namespace orvella::integration::command {

std::optional<CommandFailure> refused_avatar(const commands::request::CommandRequest& request);

}  // namespace orvella::integration::command
