// For state tests: one client scope with fixed identifiers, and its key and path texts.
#pragma once

#include <string>

#include "app/core/effects/storage/files/layout.hpp"

namespace orvella::model::testing {

inline effects::storage::files::layout::LocalClientScope sample_scope() {
    return {effects::environment::RuntimeKind::Production, api::client::details::ShellType::Linux,
            api::id::UserPublicId::from_str("11111111-1111-4111-8111-111111111111").value(),
            api::id::ClientPublicId::from_str("22222222-2222-4222-8222-222222222222").value()};
}

// "production.linux.<user>.<client>", the prefix of the scope's keychain keys.
inline const std::string sample_key_prefix =
    "production.linux.11111111-1111-4111-8111-111111111111.22222222-2222-4222-8222-222222222222";

inline const std::string sample_account_directory = "accounts/11111111-1111-4111-8111-111111111111";

}  // namespace orvella::model::testing
