// How a picture change reads in logs: its kind and whose picture, never the picture itself.
#pragma once

#include <string>

#include "app/core/workspace_activity/avatar.hpp"

namespace orvella::workspace_activity::avatar {

// "user" or "contact <id>".
std::string to_string(const AvatarTarget& target);
// "set for user", "remove for contact <id>".
std::string to_string(const AvatarEvent& event);

}  // namespace orvella::workspace_activity::avatar
