// model::Model: the whole state of the core, changed only by `update`, one
// event at a time. It knows the three phases (not started, initializing,
// initialized), hands each event to the phase that takes it, and performs the
// hand-over when a phase completes.
#pragma once

#include <variant>

#include "app/core/model/event.hpp"
#include "app/core/model/initialized/initialized_model.hpp"
#include "app/core/model/initializing/initializing_model.hpp"
#include "app/core/runtime/command.hpp"

namespace orvella::model {

class Model {
  public:
    struct NotStarted {};
    using Phase =
        std::variant<NotStarted, initializing::InitializingModel, initialized::InitializedModel>;

    runtime::Command<Event> update(Event event);

    const Phase& phase() const { return phase_; }

  private:
    runtime::Command<Event> start(Event::Start settings);
    runtime::Command<Event> update_default_selection_behavior(
        workspace_activity::selection::DefaultSelectionBehavior behavior);
    runtime::Command<Event> update_time_changed();
    runtime::Command<Event> update_initializing(initializing::InitializingEvent event);
    runtime::Command<Event> update_initialized(initialized::InitializedEvent event);

    Phase phase_;
};

}  // namespace orvella::model
