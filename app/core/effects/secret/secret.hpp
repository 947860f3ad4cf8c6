// The keychain capability: fetch, store and delete one item by its name. The shell answers each
// request once, with a case of the request's own family.
#pragma once

#include <string>

#include "app/core/effects/answer_of.hpp"
#include "app/core/effects/secret/response.hpp"
#include "lib/variant/variant.hpp"
#include "lib/wire/describe.hpp"
#include "lib/wire/wire.hpp"

namespace orvella::effects::secret {

struct SecretRequest {
    struct Fetch {
        DeviceSecretKey key;
        friend bool operator==(const Fetch&, const Fetch&) = default;
    };
    // Creates the item, or replaces its content.
    struct Store {
        DeviceSecret secret;
        friend bool operator==(const Store&, const Store&) = default;
    };
    struct Delete {
        DeviceSecretKey key;
        friend bool operator==(const Delete&, const Delete&) = default;
    };
    Variant<Fetch, Store, Delete> value;
    friend bool operator==(const SecretRequest&, const SecretRequest&) = default;
};

// Only a fetch failure names its key; store and delete failures carry the message alone. The
// cases are those of the narrowed answers, which each request's family is cut down to.
struct SecretResponse {
    using Missing = SecretFetchResponse::Missing;
    using Fetched = SecretFetchResponse::Fetched;
    using FetchError = SecretFetchResponse::FetchError;
    using Stored = SecretStoreResponse::Stored;
    using StoreError = SecretStoreResponse::StoreError;
    using Deleted = SecretDeleteResponse::Deleted;
    using DeleteError = SecretDeleteResponse::DeleteError;
    Variant<Missing, Fetched, FetchError, Stored, StoreError, Deleted, DeleteError> value;
    friend bool operator==(const SecretResponse&, const SecretResponse&) = default;
};

}  // namespace orvella::effects::secret

ORVELLA_EFFECT_ANSWER(orvella::effects::secret::SecretRequest,
                      orvella::effects::secret::SecretResponse);

ORVELLA_WIRE_VARIANT(orvella::effects::secret::SecretRequest, "SecretRequest", 3, fetch, store,
                     delete);
ORVELLA_WIRE_VARIANT(orvella::effects::secret::SecretResponse, "SecretResponse", 7, missing,
                     fetched, fetchError, stored, storeError, deleted, deleteError);
ORVELLA_WIRE_DECLARE(orvella::effects::secret::SecretRequest);
ORVELLA_WIRE_DECLARE(orvella::effects::secret::SecretResponse);
