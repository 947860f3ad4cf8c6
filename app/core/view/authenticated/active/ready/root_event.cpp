#include "app/core/view/authenticated/active/ready/root_event.hpp"

#include <utility>

#include "app/core/model/event.hpp"
#include "app/core/view/events.hpp"

namespace orvella::view::authenticated::active::ready {

namespace root_event_session = model::initialized::authenticated;

model::Event ready_root_event(root_event_session::active::ready::ReadyActiveModelEvent event) {
    return events::authenticated(root_event_session::AuthenticatedEvent{
        root_event_session::AuthenticatedEvent::Active{root_event_session::active::ActiveModelEvent{
            root_event_session::active::ActiveModelEvent::Ready{std::move(event)}}}});
}

model::Event workflow_root_event(
    root_event_session::active::ready::workflow::ReadyWorkflowEvent event) {
    return ready_root_event(root_event_session::active::ready::ReadyActiveModelEvent{
        root_event_session::active::ready::ReadyActiveModelEvent::Workflow{std::move(event)}});
}

}  // namespace orvella::view::authenticated::active::ready
