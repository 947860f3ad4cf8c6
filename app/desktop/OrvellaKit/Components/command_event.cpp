/*
 * Carries an event built with the core's types over to the shell's own event type by encoding it
 * and decoding the bytes again, and sends it through the updater.
 */
#include "app/desktop/OrvellaKit/Components/command_event.hpp"

#include "app/core/model/event.hpp"
#include "app/desktop/OrvellaKit/Core/core_updater.hpp"

namespace orvella::kit {

std::optional<app::Event> root_event(const wire::Boxed<model::Event>& event) {
    auto bytes = wire::encode(*event, wire::Side::shell);
    // Either step can fail, and both failures end as no event, which the callers turn into sending
    // nothing.
    if (!bytes) {
        return std::nullopt;
    }
    auto decoded = wire::decode<app::Event>(bytes.value(), wire::Side::shell);
    if (!decoded) {
        return std::nullopt;
    }
    return std::move(decoded.value());
}

std::optional<app::Event> command_event(const view::components::command::Command& command) {
    return root_event(command.event);
}

bool send_command(CoreUpdater& updater, const view::components::command::Command& command) {
    // Tested before the conversion, so a disabled command costs no encoding.
    if (!command.enabled) {
        return false;
    }
    auto event = command_event(command);
    if (!event) {
        return false;
    }
    updater(*event);
    return true;
}

}  // namespace orvella::kit
