// The keychain's answers to start-up's security sub-state.
#pragma once

#include <string>

#include "app/core/effects/secret/response.hpp"
#include "lib/variant/variant.hpp"
#include "lib/wire/describe.hpp"
#include "lib/wire/wire.hpp"

namespace orvella::model::initializing::security {

// A fetch and a deletion answer with different response types, and each gets its own alternative.
// The handler can therefore tell them apart by type before it looks at whether the operation
// succeeded.
struct InitializingSecurityContextEvent {
    struct SecretFetchResponse {
        effects::secret::SecretFetchResponse response;
        friend bool operator==(const SecretFetchResponse&, const SecretFetchResponse&) = default;
    };
    struct SecretDeleted {
        effects::secret::SecretDeleteResponse response;
        friend bool operator==(const SecretDeleted&, const SecretDeleted&) = default;
    };
    // Holds exactly one answer, so two events compare equal only when both the alternative and the
    // response inside it match.
    Variant<SecretFetchResponse, SecretDeleted> value;
    friend bool operator==(const InitializingSecurityContextEvent&,
                           const InitializingSecurityContextEvent&) = default;
};

// "secret fetch response: " or "secret deleted: " and the answer's text (never a value).
std::string to_string(const InitializingSecurityContextEvent& event);

}  // namespace orvella::model::initializing::security

// The count and the names follow the alternatives of `value` in their order, so a change to the
// variant has to be made here too.
ORVELLA_WIRE_VARIANT(orvella::model::initializing::security::InitializingSecurityContextEvent,
                     "InitializingSecurityContextEvent", 2, secretFetchResponse, secretDeleted);
// Pairs with the ORVELLA_WIRE_DEFINE in wire.cpp.
ORVELLA_WIRE_DECLARE(orvella::model::initializing::security::InitializingSecurityContextEvent);
