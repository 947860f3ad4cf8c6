// What a keychain delete's answer means to the state that asked, and the account name under
// which a secret is kept.
#pragma once

#include <compare>
#include <string>
#include <variant>

#include "lib/wire/describe.hpp"

namespace orvella::effects::secret {

// The keychain account name of one secret; names compare as text.
struct DeviceSecretKey {
    std::string value;
    friend auto operator<=>(const DeviceSecretKey&, const DeviceSecretKey&) = default;
};

inline std::string to_string(const DeviceSecretKey& key) {
    return key.value;
}

struct SecretDeleteResponse {
    struct Deleted {
        DeviceSecretKey key;
        friend bool operator==(const Deleted&, const Deleted&) = default;
    };
    struct DeleteError {
        std::string message;
        friend bool operator==(const DeleteError&, const DeleteError&) = default;
    };
    std::variant<Deleted, DeleteError> value;
    friend bool operator==(const SecretDeleteResponse&, const SecretDeleteResponse&) = default;
};

inline std::string to_string(const SecretDeleteResponse& response) {
    if (const auto* deleted = std::get_if<SecretDeleteResponse::Deleted>(&response.value)) {
        return "deleted: " + to_string(deleted->key);
    }
    return "delete error: " + std::get<SecretDeleteResponse::DeleteError>(response.value).message;
}

}  // namespace orvella::effects::secret

ORVELLA_WIRE_VARIANT(orvella::effects::secret::SecretDeleteResponse, "SecretDeleteResponse", 2,
                     deleted, deleteError);
