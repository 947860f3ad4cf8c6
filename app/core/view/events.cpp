/*
 * Wraps a session's event in InitializedEvent and then in the root Event, so that a view's command
 * can carry it. The event is taken by value and moved inward through both layers.
 */
#include "app/core/view/events.hpp"

#include <utility>

#include "app/core/model/event.hpp"

namespace orvella::view::events {

model::Event authenticating(model::initialized::authenticating::AuthenticatingEvent event) {
    using model::initialized::InitializedEvent;
    return model::Event{model::Event::Initialized{
        InitializedEvent{InitializedEvent::Authenticating{std::move(event)}}}};
}

model::Event authenticated(model::initialized::authenticated::AuthenticatedEvent event) {
    using model::initialized::InitializedEvent;
    return model::Event{model::Event::Initialized{
        InitializedEvent{InitializedEvent::Authenticated{std::move(event)}}}};
}

}  // namespace orvella::view::events
