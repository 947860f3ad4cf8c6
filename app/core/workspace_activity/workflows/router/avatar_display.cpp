/*
 * Words an avatar target or event for the logs, with the event's text built around the target's.
 */
#include "app/core/workspace_activity/workflows/router/avatar_display.hpp"

namespace orvella::workspace_activity::avatar {

std::string to_string(const AvatarTarget& target) {
    if (const auto* contact = orvella::get_if<AvatarTarget::Contact>(&target.value)) {
        return "contact " + contact->id.as_str();
    }
    return "user";
}

std::string to_string(const AvatarEvent& event) {
    if (const auto* set = orvella::get_if<AvatarEvent::Set>(&event.value)) {
        return "set for " + to_string(set->target);
    }
    // Whatever is not Set is read as Remove, so a further case would need its own branch above.
    return "remove for " + to_string(orvella::get<AvatarEvent::Remove>(event.value).target);
}

}  // namespace orvella::workspace_activity::avatar
