// model::Model: the root of the core's state. It starts not started and leaves that state with
// the start event; until the session states exist, initializing learns the time zone (the
// device's, unless the launch settings fix one) and the current instant, and then waits.
#pragma once

#include <optional>
#include <variant>

#include "app/core/model/event.hpp"
#include "app/core/runtime/command.hpp"

namespace orvella::model {

class Model {
  public:
    struct NotStarted {};
    struct Initializing {
        Event::Start settings;
        std::optional<effects::time::timezone::TimezoneResponse> timezone;
        std::optional<temporal::time::Instant> now;
    };
    using Phase = std::variant<NotStarted, Initializing>;

    runtime::Command<Event> update(Event event);

    const Phase& phase() const { return phase_; }

  private:
    runtime::Command<Event> start(Event::Start settings);
    runtime::Command<Event> update_initializing(initializing::InitializingEvent event);
    runtime::Command<Event> update_default_selection_behavior(
        workspace_activity::selection::DefaultSelectionBehavior behavior);

    Phase phase_;
};

}  // namespace orvella::model
