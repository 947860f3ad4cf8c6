// The whole root event a command of the signed-in session carries, from the event of the part
// that handles it: the shell sends it back unchanged.
#pragma once

namespace orvella::model {
struct Event;
}  // namespace orvella::model

namespace orvella::model::initialized::authenticated::active::ready {
struct ReadyActiveModelEvent;
}  // namespace orvella::model::initialized::authenticated::active::ready

namespace orvella::model::initialized::authenticated::active::ready::workflow {
struct ReadyWorkflowEvent;
}  // namespace orvella::model::initialized::authenticated::active::ready::workflow

namespace orvella::view::authenticated::active::ready {

// initialized, authenticated, active, ready, then `event`.
model::Event ready_root_event(
    model::initialized::authenticated::active::ready::ReadyActiveModelEvent event);
// ... ready, workflow, then `event`.
model::Event workflow_root_event(
    model::initialized::authenticated::active::ready::workflow::ReadyWorkflowEvent event);

}  // namespace orvella::view::authenticated::active::ready
