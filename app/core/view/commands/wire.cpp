// The codecs of the menu command tree's root and of the task menu, instantiated once.
#include "app/core/model/event.hpp"
#include "app/core/view/commands.hpp"
#include "lib/wire/codec.hpp"

ORVELLA_WIRE_DEFINE(orvella::view::commands::TaskCommandsViewModel);
ORVELLA_WIRE_DEFINE(orvella::view::commands::CommandsViewModel);
