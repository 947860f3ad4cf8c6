// Whether a stored client snapshot belongs to the session a device resumes.
#pragma once

#include <variant>

#include "app/core/api/client/snapshot.hpp"
#include "app/core/effects/storage/files/layout.hpp"

namespace orvella::model::initialized::authenticating {

// The snapshot names the scope's client and, when it carries an account (active), the scope's
// user.
inline bool names_scope(const api::client::ClientSnapshot& snapshot,
                        const effects::storage::files::layout::LocalClientScope& scope) {
    if (snapshot.client().id != scope.client) {
        return false;
    }
    const auto* active = std::get_if<api::client::ClientSnapshot::Active>(&snapshot.value);
    return active == nullptr || active->account->user.id == scope.user;
}

}  // namespace orvella::model::initialized::authenticating
