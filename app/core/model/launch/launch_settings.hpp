// The values of the start event that the core keeps for the whole run: every phase carries them,
// and a restart of initialization begins again with them.
#pragma once

#include "app/core/api/client/shell_type.hpp"
#include "app/core/effects/environment.hpp"
#include "app/core/forms/autosave_timing.hpp"
#include "app/core/localization/locale.hpp"
#include "app/core/workspace_activity/selection.hpp"

namespace orvella::model {

struct LaunchSettings {
    effects::environment::RuntimeEnvironment environment;
    localization::Locale locale = localization::Locale::English;
    api::client::details::ShellType shell_type = api::client::details::ShellType::Linux;
    workspace_activity::selection::DefaultSelectionBehavior default_selection_behavior =
        workspace_activity::selection::DefaultSelectionBehavior::Automatic;
    forms::AutosaveTiming autosave_timing = forms::AutosaveTiming::Debounced;
    friend bool operator==(const LaunchSettings&, const LaunchSettings&) = default;
};

}  // namespace orvella::model
