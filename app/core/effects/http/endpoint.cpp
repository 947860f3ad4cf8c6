/*
 * Spells each endpoint as a relative path and joins it to the base URL. to_url goes through the
 * Endpoint overload, which visits the variant and passes the group it holds to the overload for
 * that type. The client and auth groups look their paths up by enumerator value, so those tables
 * and their enums must change together.
 */
#include "app/core/effects/http/endpoint.hpp"

#include <array>
#include <string_view>
#include <type_traits>

namespace orvella::effects::http::endpoint {

std::string to_string(ClientEndpoint endpoint) {
    // Indexed by enumerator value: Admit is 3 and gives "v2/client/admit". The entries bring their
    // own slash because the prefix has none.
    static constexpr std::array<std::string_view, 5> sub_paths = {"", "/session", "/events",
                                                                  "/admit", "/revoke"};
    return "v2/client" + std::string(sub_paths.at(static_cast<std::size_t>(endpoint)));
}

std::string to_string(AuthEndpoint endpoint) {
    // In the order of AuthEndpoint: RotateVerifyEmail is 4 and gives
    // "v2/auth/rotate/verify-email". at() throws for a value past the end but cannot notice two
    // swapped entries.
    static constexpr std::array<std::string_view, 9> sub_paths = {"request-verification",
                                                                  "verify",
                                                                  "register",
                                                                  "rotate/request-verification",
                                                                  "rotate/verify-email",
                                                                  "rotate",
                                                                  "recover/request-verification",
                                                                  "recover/verify-email",
                                                                  "recover/verify"};
    return "v2/auth/" + std::string(sub_paths.at(static_cast<std::size_t>(endpoint)));
}

std::string to_string(AccountEndpoint endpoint) {
    switch (endpoint) {
        case AccountEndpoint::DeleteRequestVerification:
            return "v2/account/delete/request-verification";
        case AccountEndpoint::DeleteVerify:
            return "v2/account/delete/verify";
        case AccountEndpoint::Account:
            // Shares the return below the switch with any value outside the enum.
            break;
    }
    return "v2/account";
}

std::string to_string(const WorkspaceEndpoint& endpoint) {
    using W = WorkspaceEndpoint;
    return orvella::visit(
        [](const auto& shape) -> std::string {
            using Shape = std::decay_t<decltype(shape)>;
            if constexpr (std::is_same_v<Shape, W::Workspace>) {
                return "v2/workspace";
            } else if constexpr (std::is_same_v<Shape, W::Versions>) {
                return "v2/workspace/versions";
            } else if constexpr (std::is_same_v<Shape, W::VersionsAfter>) {
                // The constant already ends in "?" and the generation is always written first, so
                // the optional cursor can simply follow with "&". The cursor is tested for
                // presence, not value: a cursor of 0 is still sent.
                std::string path = std::string(versions_after_path) + "ringGeneration=" +
                                   api::number::to_string(shape.ring_generation);
                if (shape.after_cursor) {
                    path += "&afterCursor=" + api::number::to_string(*shape.after_cursor);
                }
                return path;
            } else {
                // Only Asset is left here; a new shape without an asset_id would fail to compile.
                return std::string(asset_path) + api::id::to_string(shape.asset_id);
            }
        },
        endpoint.value);
}

std::string to_string(const Endpoint& endpoint) {
    return orvella::visit(
        [](const auto& group) -> std::string {
            if constexpr (std::is_same_v<std::decay_t<decltype(group)>, Endpoint::Health>) {
                return "healthz";
            } else {
                return to_string(group);
            }
        },
        endpoint.value);
}

std::string to_url(const Endpoint& endpoint, const environment::ApiBaseUrl& base) {
    // The slash is added whatever the base ends in, so the base must not end in one itself.
    return base.value + "/" + to_string(endpoint);
}

}  // namespace orvella::effects::http::endpoint
