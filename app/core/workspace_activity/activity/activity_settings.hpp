// The values every update of the workspace activity receives from the ready model.
#pragma once

#include <optional>

#include "app/core/effects/storage/failure_kind.hpp"
#include "app/core/forms/autosave_timing.hpp"
#include "app/core/localization/locale.hpp"
#include "app/core/workspace_activity/selection.hpp"
#include "lib/temporal/date.hpp"
#include "lib/temporal/timezone.hpp"

namespace orvella::workspace_activity::activity {

struct ActivitySettings {
    forms::AutosaveTiming autosave_timing = forms::AutosaveTiming::Debounced;
    selection::DefaultSelectionBehavior default_selection =
        selection::DefaultSelectionBehavior::Automatic;
    // The user-interface locale: goal names and contexts during onboarding.
    localization::Locale locale = localization::Locale::English;
    temporal::date::Date today;
    temporal::timezone::Timezone time_zone = temporal::timezone::Timezone::utc();
    // Why the last local save was refused, while no save has succeeded since.
    std::optional<effects::storage::StorageFailureKind> refusing_disk;
};

}  // namespace orvella::workspace_activity::activity
