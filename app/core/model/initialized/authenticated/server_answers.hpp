// Whether an event of the signed-in session is the server's successful answer to a request of
// the session's own: its client record, its session check and event stream, a revoke, and the
// requests of the account workflows (an admission, a rotation, a deletion). The sync tasks tell
// their answers to their scheduler themselves.
#pragma once

#include "app/core/model/initialized/authenticated/authenticated_event.hpp"

namespace orvella::model::initialized::authenticated {

// The server answers again: a wait one of its refusals asked the workspace's sync for is over.
bool answered_by_server(const AuthenticatedEvent& event);

}  // namespace orvella::model::initialized::authenticated
