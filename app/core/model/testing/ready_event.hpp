// For tests that send a view model's command back to the ready model: the ready model's part of
// the root event the command carries, which the ready harness takes.
#pragma once

#include "app/core/model/event.hpp"

namespace orvella::model::initialized::authenticated::active::ready::testing {

inline ReadyActiveModelEvent ready_part(const model::Event& event) {
    const auto& initialized = orvella::get<model::Event::Initialized>(event.value).event;
    const auto& authenticated =
        *orvella::get<InitializedEvent::Authenticated>(initialized.value).event;
    const auto& active = orvella::get<AuthenticatedEvent::Active>(authenticated.value).event;
    return *orvella::get<ActiveModelEvent::Ready>(active.value).event;
}

}  // namespace orvella::model::initialized::authenticated::active::ready::testing
