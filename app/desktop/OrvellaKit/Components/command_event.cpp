#include "app/desktop/OrvellaKit/Components/command_event.hpp"

#include "app/core/model/event.hpp"

namespace orvella::kit {

std::optional<app::Event> command_event(const view::components::command::Command& command) {
    auto bytes = wire::encode(*command.event, wire::Side::shell);
    if (!bytes) {
        return std::nullopt;
    }
    auto event = wire::decode<app::Event>(bytes.value(), wire::Side::shell);
    if (!event) {
        return std::nullopt;
    }
    return std::move(event.value());
}

}  // namespace orvella::kit
