// For state tests: a system context in UTC on a fixed day, and an encrypted context holding a
// real protected identity (made cheaply).
#pragma once

#include <string>

#include "app/core/encryption/identity.hpp"
#include "app/core/encryption/testing/scrypt_work_factor.hpp"
#include "app/core/model/initialized/encrypted/encrypted_context.hpp"
#include "app/core/model/initialized/system/system_context.hpp"

namespace orvella::model::testing {

inline initialized::system::SystemContext sample_system(
    initialized::system::SelectedTimezone timezone = {
        initialized::system::SelectedTimezone::Overridden{temporal::timezone::Timezone::utc()}}) {
    return {"https://api.orvella.test",
            {},
            {},
            {},
            std::move(timezone),
            temporal::date::Date::from_str_unchecked("2026-03-10")};
}

inline initialized::encrypted::EncryptedContext sample_encrypted_context() {
    const encryption::testing::ScopedScryptWorkFactor cheap(2);
    auto identity = encryption::passphrase::Identity::generate().serialize(
        encryption::passphrase::Passphrase::from_text(std::string("passphrase")));
    return initialized::encrypted::EncryptedContext::locked(std::move(identity).value());
}

}  // namespace orvella::model::testing
