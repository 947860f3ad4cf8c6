// The root events the view's commands carry, built from a session's own event. Declared on
// incomplete types, so a builder's header does not parse the event tree.
#pragma once

namespace orvella::model {
struct Event;
namespace initialized::authenticating {
struct AuthenticatingEvent;
}  // namespace initialized::authenticating
namespace initialized::authenticated {
struct AuthenticatedEvent;
}  // namespace initialized::authenticated
}  // namespace orvella::model

namespace orvella::view::events {

model::Event authenticating(model::initialized::authenticating::AuthenticatingEvent event);
model::Event authenticated(model::initialized::authenticated::AuthenticatedEvent event);

}  // namespace orvella::view::events
