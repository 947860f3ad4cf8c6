// The notice the active workspace shows over whichever screen is in front: a change the tasks
// screen on top refused, and why; else a change made without a form that the disk did not store,
// and why, wherever it was made and until a save stores it.
#pragma once

#include <optional>
#include <string>

#include "app/core/localization/locale.hpp"

namespace orvella::workspace_activity::active {
struct ActiveWorkspace;
}  // namespace orvella::workspace_activity::active

namespace orvella::view::authenticated::active::ready::workspace_activity::active {

std::optional<std::string> workspace_notice(
    const ::orvella::workspace_activity::active::ActiveWorkspace& workspace,
    localization::Locale locale);

}  // namespace orvella::view::authenticated::active::ready::workspace_activity::active
