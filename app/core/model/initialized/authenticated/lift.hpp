// Wraps the events of the signed-in session's parts into the session's own event.
#pragma once

#include <utility>

#include "app/core/model/initialized/authenticated/authenticated_event.hpp"

namespace orvella::model::initialized::authenticated {

inline AuthenticatedEvent lift_session(cloud_session::CloudSessionEvent event) {
    return {AuthenticatedEvent::Session{std::move(event)}};
}
inline AuthenticatedEvent lift_active(active::ActiveModelEvent event) {
    return {AuthenticatedEvent::Active{std::move(event)}};
}
inline AuthenticatedEvent lift_failed(failed::FailedEvent event) {
    return {AuthenticatedEvent::Failed{std::move(event)}};
}

}  // namespace orvella::model::initialized::authenticated
