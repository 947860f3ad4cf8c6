// Where an edit of an action form goes: each workflow holding the form lifts its events to the
// root event along its own path.
#pragma once

#include <functional>

namespace orvella::model {
struct Event;
}  // namespace orvella::model

namespace orvella::workspace_activity::workflows::action {
struct ActionFormEvent;
}  // namespace orvella::workspace_activity::workflows::action

namespace orvella::view::authenticated::active::ready::workspace_activity::active {

using ActionFormEventRoute =
    std::function<model::Event(::orvella::workspace_activity::workflows::action::ActionFormEvent)>;

}  // namespace orvella::view::authenticated::active::ready::workspace_activity::active
