// The command feed: tells the shell of every workspace command the user ran in a window, so the
// system can offer it again. A notification: never answered.
#pragma once

#include "app/core/commands/request/command_request.hpp"
#include "app/core/effects/answer_of.hpp"
#include "lib/wire/describe.hpp"

namespace orvella::effects::command_feed {

// On the wire its command alone.
struct CommandFeed {
    commands::request::CommandRequest command;
    friend bool operator==(const CommandFeed&, const CommandFeed&) = default;
};

}  // namespace orvella::effects::command_feed

ORVELLA_EFFECT_ANSWER(orvella::effects::command_feed::CommandFeed, orvella::effects::NoAnswer);
