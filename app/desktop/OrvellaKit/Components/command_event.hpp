// A command's ready-made event as the root event the update front sends. The core builds the event
// with its own types; the shell reads it back through the bridge encoding, so the two agree by
// construction.
#pragma once

#include <optional>

#include "app/core/view/components/command.hpp"
#include "app/desktop/OrvellaWireMirror/event.hpp"

namespace orvella::kit {

class CoreUpdater;

// Nothing when the event does not cross the bridge (a core fault the shell must not send on).
std::optional<app::Event> root_event(const wire::Boxed<model::Event>& event);
std::optional<app::Event> command_event(const view::components::command::Command& command);
// Sends the command's event when the command is enabled; false when nothing was sent.
bool send_command(CoreUpdater& updater, const view::components::command::Command& command);

}  // namespace orvella::kit
