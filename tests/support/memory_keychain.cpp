/*
 * Stands in for a system keychain by keeping secrets in a map. `answer` picks the operation by its
 * type at compile time and builds the matching response, working on the same map that `put`, `has`
 * and `at` give the test.
 */
#include "tests/support/memory_keychain.hpp"

#include <type_traits>

#include "lib/variant/variant.hpp"

namespace orvella::testing::support {

using effects::secret::SecretRequest;
using effects::secret::SecretResponse;

std::vector<std::string> MemoryKeychain::keys() const {
    std::vector<std::string> held;
    for (const auto& [key, value] : items_) {
        // The map iterates in key order, which is what makes the list sorted.
        held.push_back(key);
    }
    return held;
}

SecretResponse MemoryKeychain::answer(const SecretRequest& request) {
    return orvella::visit(
        [this](const auto& operation) -> SecretResponse {
            using Operation = std::remove_cvref_t<decltype(operation)>;
            if constexpr (std::is_same_v<Operation, SecretRequest::Fetch>) {
                const auto found = items_.find(operation.key.value);
                if (found == items_.end()) {
                    return {SecretResponse::Missing{operation.key}};
                }
                return {SecretResponse::Fetched{{operation.key, found->second}}};
            } else if constexpr (std::is_same_v<Operation, SecretRequest::Store>) {
                // Storing under a held key overwrites its value.
                items_[operation.secret.key.value] = operation.secret.value;
                return {SecretResponse::Stored{operation.secret.key}};
            } else {
                // Erasing by key does nothing when the key is absent, so no lookup is needed
                // before reporting the deletion.
                items_.erase(operation.key.value);
                return {SecretResponse::Deleted{operation.key}};
            }
        },
        request.value);
}

}  // namespace orvella::testing::support
