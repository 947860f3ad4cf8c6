/*
 * Cuts an answer that may hold any keychain case down to the cases of one request family. The
 * public functions differ only in the case list and contract text they hand to one shared
 * template, and an answer outside the list ends in a panic carrying that text.
 */
#include "app/core/effects/secret/command.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "app/core/shared/logging/panic.hpp"
#include "lib/variant/variant.hpp"

namespace orvella::effects::secret::command {

namespace {

[[noreturn]] void unreachable(std::string_view what) {
    shared::panic("internal error: entered unreachable code: " + std::string(what));
}

}  // namespace

namespace {

// The answer's case as the narrowed answer `Narrowed`, when it is one of its cases.
template <class Narrowed, class... Cases>
Narrowed narrow(SecretResponse response, std::string_view contract) {
    std::optional<Narrowed> narrowed;
    orvella::visit(
        [&](auto& answer) {
            using Case = std::decay_t<decltype(answer)>;
            // Cases outside the list compile to an empty branch, since Narrowed could not be built
            // from them, and leave the optional empty. A Stored passed to fetch_response takes
            // this path and reaches the panic below.
            if constexpr ((std::is_same_v<Case, Cases> || ...)) {
                narrowed = Narrowed{std::move(answer)};
            }
        },
        response.value);
    if (!narrowed) {
        unreachable(contract);
    }
    return std::move(*narrowed);
}

}  // namespace

// The listed cases must match SecretFetchResponse's variant, or a valid answer would panic.
SecretFetchResponse fetch_response(SecretResponse response) {
    return narrow<SecretFetchResponse, SecretResponse::Missing, SecretResponse::Fetched,
                  SecretResponse::FetchError>(
        std::move(response), "fetch only produces Missing, Fetched, or FetchError");
}

SecretStoreResponse store_response(SecretResponse response) {
    return narrow<SecretStoreResponse, SecretResponse::Stored, SecretResponse::StoreError>(
        std::move(response), "store only produces Stored or StoreError");
}

SecretDeleteResponse delete_response(SecretResponse response) {
    return narrow<SecretDeleteResponse, SecretResponse::Deleted, SecretResponse::DeleteError>(
        std::move(response), "delete only produces Deleted or DeleteError");
}

}  // namespace orvella::effects::secret::command
