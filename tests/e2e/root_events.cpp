/*
 * Wraps an inner event in the layers of the root event, from the inside out: a workspace event
 * gains its ready and active layers first, then passes through the same authenticated and
 * initialized wrapping as a session event.
 */
#include "tests/e2e/root_events.hpp"

#include <utility>

#include "app/core/model/event.hpp"

namespace orvella::e2e::send {

// Marks the text as the user's own input, not merely as content.
forms::forms::text::content::TextContent typed(const std::string& text) {
    return {text, forms::forms::text::content::ContentSource::User};
}

model::Event authenticated(model::initialized::authenticated::AuthenticatedEvent event) {
    using model::initialized::InitializedEvent;
    return {model::Event::Initialized{{InitializedEvent::Authenticated{std::move(event)}}}};
}

model::Event ready(model::initialized::authenticated::active::ready::ReadyActiveModelEvent event) {
    using model::initialized::authenticated::AuthenticatedEvent;
    using model::initialized::authenticated::active::ActiveModelEvent;
    return authenticated({AuthenticatedEvent::Active{{ActiveModelEvent::Ready{std::move(event)}}}});
}

}  // namespace orvella::e2e::send
