// What the account workflows that talk to the server need of the ready model for each request:
// where the server is and how this client authenticates to it.
#pragma once

#include "app/core/api/auth/authentication.hpp"
#include "app/core/effects/environment.hpp"

namespace orvella::model::initialized::authenticated::active::ready::workflow {

struct WorkflowServerContext {
    effects::environment::RuntimeKind environment = effects::environment::RuntimeKind::Production;
    effects::environment::ApiBaseUrl api_base_url;
    api::auth::authentication::ClientAuthentication authentication;
};

}  // namespace orvella::model::initialized::authenticated::active::ready::workflow
