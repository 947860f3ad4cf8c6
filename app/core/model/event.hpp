// model::Event: the root event. Every event the shell sends is one of these:
// the launch settings once at start, two changes of the running system, and
// each phase's own events. View-model commands carry whole root events, which
// the shell sends back unchanged.
#pragma once

#include <string>

#include "app/core/api/client/shell_type.hpp"
#include "app/core/effects/environment.hpp"
#include "app/core/effects/time/timezone_selection.hpp"
#include "app/core/forms/autosave_timing.hpp"
#include "app/core/localization/locale_wire.hpp"
#include "app/core/model/initialized/initialized_event.hpp"
#include "app/core/model/initializing/initializing_event.hpp"
#include "app/core/workspace_activity/selection.hpp"
#include "lib/variant/variant.hpp"
#include "lib/wire/boxed.hpp"
#include "lib/wire/describe.hpp"
#include "lib/wire/wire.hpp"

namespace orvella::model {

struct Event {
    // The launch settings.
    struct Start {
        effects::environment::RuntimeEnvironment environment;
        localization::Locale locale = localization::Locale::English;
        api::client::details::ShellType shell_type = api::client::details::ShellType::Linux;
        workspace_activity::selection::DefaultSelectionBehavior default_selection_behavior =
            workspace_activity::selection::DefaultSelectionBehavior::Automatic;
        forms::AutosaveTiming autosave_timing = forms::AutosaveTiming::Debounced;
        effects::time::timezone::TimezoneSelection timezone;
        friend bool operator==(const Start&, const Start&) = default;
    };
    struct DefaultSelectionBehaviorChanged {
        workspace_activity::selection::DefaultSelectionBehavior behavior;
        friend bool operator==(const DefaultSelectionBehaviorChanged&,
                               const DefaultSelectionBehaviorChanged&) = default;
    };
    struct TimeChanged {
        friend bool operator==(const TimeChanged&, const TimeChanged&) = default;
    };
    // Boxed, so files that hold a root event do not compile the copies of the start-up tree.
    struct Initializing {
        wire::Boxed<initializing::InitializingEvent> event;
        friend bool operator==(const Initializing&, const Initializing&) = default;
    };
    struct Initialized {
        initialized::InitializedEvent event;
        friend bool operator==(const Initialized&, const Initialized&) = default;
    };
    Variant<Start, DefaultSelectionBehaviorChanged, TimeChanged, Initializing, Initialized> value;
    friend bool operator==(const Event&, const Event&) = default;
};

}  // namespace orvella::model

ORVELLA_WIRE_VARIANT(orvella::model::Event, "Event", 5, start, defaultSelectionBehaviorChanged,
                     timeChanged, initializing, initialized);
ORVELLA_WIRE_DECLARE(orvella::model::Event);
// The boxes the root event nests are instantiated with their codecs, not by a file that defines
// another box (the view's box of the whole root event).
ORVELLA_WIRE_BOXED_DECLARE(orvella::model::initializing::InitializingEvent);
ORVELLA_WIRE_BOXED_DECLARE(orvella::model::initialized::authenticating::AuthenticatingEvent);
ORVELLA_WIRE_BOXED_DECLARE(orvella::model::initialized::authenticated::AuthenticatedEvent);
