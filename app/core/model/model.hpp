// model::Model: the whole state of the core, changed only by `update`, one
// event at a time. It knows the three phases (not started, initializing,
// initialized), hands each event to the phase that takes it, and performs the
// hand-over when a phase completes. The phase is held behind a pointer and the
// special members are defined with `update`, so a file that only holds the
// model or sends it events compiles neither phase's states.
#pragma once

#include <memory>

#include "app/core/model/event.hpp"
#include "app/core/runtime/command.hpp"
#include "app/core/workspace_activity/selection.hpp"
#include "lib/variant/variant.hpp"

namespace orvella::model {

namespace initializing {
class InitializingModel;
}  // namespace initializing
namespace initialized {
class InitializedModel;
}  // namespace initialized

class Model {
  public:
    struct NotStarted {};
    // A file that reads the phase includes the phases' own headers.
    using Phase =
        Variant<NotStarted, initializing::InitializingModel, initialized::InitializedModel>;

    Model();
    Model(const Model&) = delete;
    Model& operator=(const Model&) = delete;
    ~Model();

    runtime::Command<Event> update(Event event);

    const Phase& phase() const;

  private:
    runtime::Command<Event> start(const Event::Start& settings);
    runtime::Command<Event> update_default_selection_behavior(
        workspace_activity::selection::DefaultSelectionBehavior behavior);
    runtime::Command<Event> update_time_changed();
    runtime::Command<Event> update_initializing(initializing::InitializingEvent event);
    runtime::Command<Event> update_initialized(initialized::InitializedEvent event);

    std::unique_ptr<Phase> phase_;
    // The account was deleted: kept through the restarts of the clean-up until the sign-in
    // starts and says so. A relaunch forgets it.
    bool account_deleted_ = false;
};

}  // namespace orvella::model
