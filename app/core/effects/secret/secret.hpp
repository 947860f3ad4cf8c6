// The keychain capability: fetch, store and delete one item by its name. The shell answers each
// request once, with a case of the request's own family.
#pragma once

#include <string>
#include <variant>

#include "app/core/effects/answer_of.hpp"
#include "app/core/effects/secret/response.hpp"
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
    std::variant<Fetch, Store, Delete> value;
    friend bool operator==(const SecretRequest&, const SecretRequest&) = default;
};

// Only a fetch failure names its key; store and delete failures carry the message alone.
struct SecretResponse {
    struct Missing {
        DeviceSecretKey key;
        friend bool operator==(const Missing&, const Missing&) = default;
    };
    struct Fetched {
        DeviceSecret secret;
        friend bool operator==(const Fetched&, const Fetched&) = default;
    };
    struct FetchError {
        DeviceSecretKey key;
        std::string message;
        friend bool operator==(const FetchError&, const FetchError&) = default;
    };
    struct Stored {
        DeviceSecretKey key;
        friend bool operator==(const Stored&, const Stored&) = default;
    };
    struct StoreError {
        std::string message;
        friend bool operator==(const StoreError&, const StoreError&) = default;
    };
    struct Deleted {
        DeviceSecretKey key;
        friend bool operator==(const Deleted&, const Deleted&) = default;
    };
    struct DeleteError {
        std::string message;
        friend bool operator==(const DeleteError&, const DeleteError&) = default;
    };
    std::variant<Missing, Fetched, FetchError, Stored, StoreError, Deleted, DeleteError> value;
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
