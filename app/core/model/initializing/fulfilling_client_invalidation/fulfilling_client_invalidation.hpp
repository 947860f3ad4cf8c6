// The second half of removing a client the server ended for good, run by initialization when
// current-session.toml says "invalidated": the client's keychain items and the account's local
// directory are deleted and the document runtime is reset; only when all of that succeeded is the
// marker deleted. A failure keeps the marker, so the next start runs the whole clean-up again.
#pragma once

#include <optional>
#include <string>

#include "app/core/effects/document/runtime_error.hpp"
#include "app/core/effects/environment.hpp"
#include "app/core/effects/secret/response.hpp"
#include "app/core/effects/storage/files/layout.hpp"
#include "app/core/effects/storage/response.hpp"
#include "app/core/model/initialized/system/system_context.hpp"
#include "app/core/model/readiness/fallible_operation_ext.hpp"
#include "app/core/state_machine/outcome/continuing.hpp"
#include "app/core/state_machine/outcome/dual.hpp"
#include "lib/variant/variant.hpp"

namespace orvella::model::initializing::fulfilling_client_invalidation {

// One answer per removal.
struct FulfillingClientInvalidationEvent {
    // Absent error: the reset was done.
    struct RuntimeReset {
        std::optional<effects::document::DocumentRuntimeError> error;
        friend bool operator==(const RuntimeReset&, const RuntimeReset&) = default;
    };
    struct ClientTokenDeleted {
        effects::secret::SecretDeleteResponse response;
        friend bool operator==(const ClientTokenDeleted&, const ClientTokenDeleted&) = default;
    };
    struct ClientAccessStateDeleted {
        effects::secret::SecretDeleteResponse response;
        friend bool operator==(const ClientAccessStateDeleted&,
                               const ClientAccessStateDeleted&) = default;
    };
    struct PassphraseDeleted {
        effects::secret::SecretDeleteResponse response;
        friend bool operator==(const PassphraseDeleted&, const PassphraseDeleted&) = default;
    };
    struct AccountDirectoryRemoved {
        effects::storage::response::StorageDeleteResponse response;
        friend bool operator==(const AccountDirectoryRemoved&,
                               const AccountDirectoryRemoved&) = default;
    };
    struct MarkerRemoved {
        effects::storage::response::StorageDeleteResponse response;
        friend bool operator==(const MarkerRemoved&, const MarkerRemoved&) = default;
    };
    Variant<RuntimeReset, ClientTokenDeleted, ClientAccessStateDeleted, PassphraseDeleted,
            AccountDirectoryRemoved, MarkerRemoved>
        value;
    friend bool operator==(const FulfillingClientInvalidationEvent&,
                           const FulfillingClientInvalidationEvent&) = default;
};

struct FulfillingClientInvalidationTransition {
    struct Done {
        initialized::system::SystemContext system;
    };
    struct Failed {
        std::string message;
    };
    Variant<Done, Failed> value;
};

class FulfillingClientInvalidation {
  public:
    using Event = FulfillingClientInvalidationEvent;
    using Started =
        state_machine::outcome::continuing::ContinuingOutcome<FulfillingClientInvalidation, Event>;
    using Outcome =
        state_machine::outcome::dual::Outcome<FulfillingClientInvalidation,
                                              FulfillingClientInvalidationTransition, Event>;

    static Started start(initialized::system::SystemContext system,
                         const effects::storage::files::layout::LocalClientScope& scope);
    static Outcome update(FulfillingClientInvalidation state, Event event);

    const initialized::system::SystemContext& system() const { return system_; }
    void set_default_selection_behavior(
        workspace_activity::selection::DefaultSelectionBehavior behavior) {
        system_.launch.default_selection_behavior = behavior;
    }

  private:
    using Slot = readiness::OperationSlot;

    FulfillingClientInvalidation(initialized::system::SystemContext system,
                                 effects::environment::RuntimeKind environment)
        : system_(std::move(system)), environment_(environment) {}

    // The first failure, in the order of the removals and then the marker.
    std::optional<std::string> first_failure() const;
    bool removals_succeeded() const;

    initialized::system::SystemContext system_;
    effects::environment::RuntimeKind environment_;
    Slot runtime_reset_ = Slot::in_progress();
    Slot client_token_delete_ = Slot::in_progress();
    Slot client_access_state_delete_ = Slot::in_progress();
    Slot passphrase_delete_ = Slot::in_progress();
    Slot account_directory_removal_ = Slot::in_progress();
    // Absent until every removal succeeded.
    std::optional<Slot> marker_removal_;
};

}  // namespace orvella::model::initializing::fulfilling_client_invalidation
