// For the account workflows' tests: the server context, and the files and keychain key of the
// sample client scope as the probe's request texts name them.
#pragma once

#include <string>

#include "app/core/api/token.hpp"
#include "app/core/effects/secret/secret.hpp"
#include "app/core/model/initialized/authenticated/active/ready/workflow/server_context.hpp"
#include "app/core/model/testing/scopes.hpp"

namespace orvella::model::initialized::authenticated::active::ready::workflow::testing {

inline WorkflowServerContext server() {
    return {effects::environment::RuntimeKind::Development,
            effects::environment::ApiBaseUrl::from_text("http://127.0.0.1:3000"),
            {api::auth::authentication::ClientAuthentication::Bearer{
                api::token::ClientToken::try_from("ct_token").value()}}};
}

struct ScopeTexts {
    std::string identity;
    std::string pending;
    std::string lock_intent;
    std::string change_intent;
    std::string passphrase_key;
};

inline ScopeTexts scope_texts() {
    const auto scope = model::testing::sample_scope();
    return {scope.identity_file_path().path().value,
            scope.pending_identity_file_path().path().value,
            scope.lock_intent_file_path().path().value,
            scope.passphrase_change_intent_file_path().path().value,
            effects::secret::DeviceSecretKey::encryption_passphrase(scope).value};
}

}  // namespace orvella::model::initialized::authenticated::active::ready::workflow::testing
