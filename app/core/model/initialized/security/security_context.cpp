/*
 * Replaces the access state with the one a client snapshot reports, logging the new value first;
 * the client token is left as it was.
 */
#include "app/core/model/initialized/security/security_context.hpp"

#include <string>

#include "lib/log/log.hpp"

namespace orvella::model::initialized::security {

void SecurityContext::apply_client_snapshot_access_state(api::client::ClientAccessState state) {
    ORVELLA_LOG_INFO("model::initialized", "applying client snapshot access state: " +
                                               std::string(api::client::to_string(state)));
    access_state = state;
}

}  // namespace orvella::model::initialized::security
