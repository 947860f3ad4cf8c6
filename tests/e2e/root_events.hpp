// How the windows' own events travel: the text a person typed, and an authenticated session's
// or an opened workspace's event wrapped in the root event that carries it. Shared by the
// builders of the scenarios' steps.
#pragma once

#include <string>

#include "app/core/forms/text/content.hpp"

namespace orvella::model {
struct Event;
}  // namespace orvella::model

namespace orvella::model::initialized::authenticated {
struct AuthenticatedEvent;
}  // namespace orvella::model::initialized::authenticated

namespace orvella::model::initialized::authenticated::active::ready {
struct ReadyActiveModelEvent;
}  // namespace orvella::model::initialized::authenticated::active::ready

namespace orvella::e2e::send {

forms::forms::text::content::TextContent typed(const std::string& text);

model::Event authenticated(model::initialized::authenticated::AuthenticatedEvent event);
model::Event ready(model::initialized::authenticated::active::ready::ReadyActiveModelEvent event);

}  // namespace orvella::e2e::send
