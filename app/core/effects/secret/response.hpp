// The keychain's names and values, and what each request's answer means to the state that asked:
// the shell answers with a case of the request's own family, narrowed here to that family.
#pragma once

#include <compare>
#include <concepts>
#include <string>
#include <utility>

#include "app/core/api/client/access_state.hpp"
#include "app/core/api/token.hpp"
#include "app/core/encryption/passphrase.hpp"
#include "lib/variant/variant.hpp"
#include "lib/wire/describe.hpp"
#include "lib/wire/wire.hpp"

namespace orvella::effects::secret {

// The scope of a signed-in client names its secrets by its text form, "<environment>.<shell>.
// <user>.<client>". The scope is declared with the file layout, above this library, so the
// constructors take any value with that text form.
template <class Scope>
concept ClientScope = requires(const Scope& scope) {
    { to_string(scope) } -> std::convertible_to<std::string>;
};

// The keychain account name of one secret; names compare as text.
struct DeviceSecretKey {
    std::string value;

    template <ClientScope Scope>
    static DeviceSecretKey client_token(const Scope& scope) {
        return {to_string(scope) + ".clientToken"};
    }
    template <ClientScope Scope>
    static DeviceSecretKey client_access_state(const Scope& scope) {
        return {to_string(scope) + ".clientAccessState"};
    }
    template <ClientScope Scope>
    static DeviceSecretKey encryption_passphrase(const Scope& scope) {
        return {to_string(scope) + ".encryptionPassphrase"};
    }

    friend auto operator<=>(const DeviceSecretKey&, const DeviceSecretKey&) = default;
};

inline std::string to_string(const DeviceSecretKey& key) {
    return key.value;
}

// An item's name and content. The content is a token, an access state or a passphrase: neither
// the text form nor the debug form shows it.
struct DeviceSecret {
    DeviceSecretKey key;
    std::string value;

    template <ClientScope Scope>
    static DeviceSecret from_client_token(const api::token::ClientToken& token,
                                          const Scope& scope) {
        return {DeviceSecretKey::client_token(scope), token.as_str()};
    }
    template <ClientScope Scope>
    static DeviceSecret from_client_access_state(api::client::ClientAccessState state,
                                                 const Scope& scope) {
        return {DeviceSecretKey::client_access_state(scope), std::string(to_string(state))};
    }
    // Stored byte for byte, even when empty.
    template <ClientScope Scope>
    static DeviceSecret from_encryption_passphrase(
        const encryption::passphrase::Passphrase& passphrase, const Scope& scope) {
        return {DeviceSecretKey::encryption_passphrase(scope),
                std::string(passphrase.expose_secret())};
    }

    std::string into_value() && { return std::move(value); }

    friend bool operator==(const DeviceSecret&, const DeviceSecret&) = default;
};

inline std::string to_string(const DeviceSecret& secret) {
    return "secret: " + to_string(secret.key);
}

struct SecretFetchResponse {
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
    Variant<Missing, Fetched, FetchError> value;
    friend bool operator==(const SecretFetchResponse&, const SecretFetchResponse&) = default;
};

struct SecretStoreResponse {
    struct Stored {
        DeviceSecretKey key;
        friend bool operator==(const Stored&, const Stored&) = default;
    };
    struct StoreError {
        std::string message;
        friend bool operator==(const StoreError&, const StoreError&) = default;
    };
    Variant<Stored, StoreError> value;
    friend bool operator==(const SecretStoreResponse&, const SecretStoreResponse&) = default;
};

struct SecretDeleteResponse {
    struct Deleted {
        DeviceSecretKey key;
        friend bool operator==(const Deleted&, const Deleted&) = default;
    };
    struct DeleteError {
        std::string message;
        friend bool operator==(const DeleteError&, const DeleteError&) = default;
    };
    Variant<Deleted, DeleteError> value;
    friend bool operator==(const SecretDeleteResponse&, const SecretDeleteResponse&) = default;
};

// "missing: <key>", "fetched: secret: <key>" or "fetch error: <key>: <message>".
std::string to_string(const SecretFetchResponse& response);
// "stored: <key>" or "store error: <message>".
std::string to_string(const SecretStoreResponse& response);
// "deleted: <key>" or "delete error: <message>".
std::string to_string(const SecretDeleteResponse& response);

}  // namespace orvella::effects::secret

ORVELLA_WIRE_VARIANT(orvella::effects::secret::SecretFetchResponse, "SecretFetchResponse", 3,
                     missing, fetched, fetchError);
ORVELLA_WIRE_VARIANT(orvella::effects::secret::SecretStoreResponse, "SecretStoreResponse", 2,
                     stored, storeError);
ORVELLA_WIRE_VARIANT(orvella::effects::secret::SecretDeleteResponse, "SecretDeleteResponse", 2,
                     deleted, deleteError);
// Travel inside the events of the states that fetch and delete secrets.
ORVELLA_WIRE_DECLARE(orvella::effects::secret::SecretFetchResponse);
ORVELLA_WIRE_DECLARE(orvella::effects::secret::SecretDeleteResponse);
