// model::initialized::authenticating::store::StoringSecurityContext: persists what a device needs
// to resume the session the server accepted. The client token (when the shell uses one) and the
// access state go to the keychain and the snapshot to cloud.toml at once; current-session.toml,
// which makes the next start-up resume this session, is written only after all three succeeded.
#pragma once

#include <optional>
#include <string>

#include "app/core/api/client/snapshot.hpp"
#include "app/core/effects/environment.hpp"
#include "app/core/effects/storage/files/layout.hpp"
#include "app/core/effects/storage/files/state_files.hpp"
#include "app/core/model/initialized/authenticating/store/storing_security_context_event.hpp"
#include "app/core/model/initialized/security/security_context.hpp"
#include "app/core/state_machine/outcome/continuing.hpp"
#include "app/core/state_machine/outcome/dual.hpp"
#include "app/core/state_machine/readiness/fallible_operation.hpp"
#include "lib/variant/variant.hpp"

namespace orvella::model::initialized::authenticating::store {

struct StoringTransition {
    struct Stored {
        security::SecurityContext security;
        effects::storage::files::CloudFile cloud_file;
        effects::storage::files::layout::LocalClientScope scope;
    };
    struct Failed {
        std::string message;
        // Whether the keychain or a file refused.
        bool keychain = false;
    };
    Variant<Stored, Failed> value;
};

class StoringSecurityContext {
  public:
    using Slot = state_machine::readiness::FallibleOperation<>;
    using CloudSlot =
        state_machine::readiness::FallibleOperation<effects::storage::files::CloudFile>;
    using Started =
        state_machine::outcome::continuing::ContinuingOutcome<StoringSecurityContext,
                                                              StoringSecurityContextEvent>;
    using Outcome = state_machine::outcome::dual::Outcome<StoringSecurityContext, StoringTransition,
                                                          StoringSecurityContextEvent>;

    // The keychain writes and the time request for the snapshot's timestamp, all at once.
    static Started start_for_scope(security::SecurityContext security,
                                   effects::storage::files::layout::LocalClientScope scope,
                                   api::client::ClientSnapshot snapshot);
    // Completes with the first failure the readiness check sees, or once current-session.toml
    // is written under the environment's storage root.
    static Outcome update(StoringSecurityContext state, StoringSecurityContextEvent event,
                          effects::environment::RuntimeKind environment);

    const Slot& token() const { return token_; }
    const Slot& access_state() const { return access_state_; }
    const std::optional<Slot>& current_session() const { return current_session_; }
    const CloudSlot& cloud_file() const { return cloud_file_; }
    const effects::storage::files::layout::LocalClientScope& scope() const { return scope_; }

  private:
    StoringSecurityContext(security::SecurityContext security,
                           effects::storage::files::layout::LocalClientScope scope);

    void record_secret_store(effects::secret::SecretStoreResponse response);
    static Outcome check_readiness(StoringSecurityContext state,
                                   effects::environment::RuntimeKind environment);

    Slot token_;
    Slot access_state_;
    std::optional<Slot> current_session_;
    // On success, the cloud file that was written.
    CloudSlot cloud_file_;
    security::SecurityContext security_;
    effects::storage::files::layout::LocalClientScope scope_;
};

// "storing security context: token=<slot>, access_state=<slot>, cloud_file=<slot>,
// current_session=" and the optional current-session slot in debug form.
std::string to_string(const StoringSecurityContext& state);

}  // namespace orvella::model::initialized::authenticating::store
