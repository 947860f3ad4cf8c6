// Tells the shell what the user just did, after the change it names is in the document.
#pragma once

#include <utility>

#include "app/core/commands/request/command_request.hpp"
#include "app/core/effects/command_feed/command_feed.hpp"
#include "app/core/effects/request.hpp"
#include "app/core/runtime/command.hpp"

namespace orvella::workspace_activity::command_feed {

// Produces no event, so it joins a command of any event type.
template <class E>
runtime::Command<E> publish(orvella::commands::request::CommandRequest request) {
    return effects::notify<E>(effects::command_feed::CommandFeed{std::move(request)});
}

}  // namespace orvella::workspace_activity::command_feed
