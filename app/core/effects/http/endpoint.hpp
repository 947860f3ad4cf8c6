// The paths of the server API, relative to the API base URL. A path never begins with "/";
// nothing in it needs percent-encoding.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "app/core/api/id.hpp"
#include "app/core/api/ring/generation.hpp"
#include "app/core/api/workspace/cursor.hpp"
#include "app/core/effects/environment.hpp"
#include "lib/variant/variant.hpp"

namespace orvella::effects::http::endpoint {

// The paths of the two replies larger than the rest, which the shell bounds apart: a listing of
// versions after a cursor, and one asset.
inline constexpr std::string_view versions_after_path = "v2/workspace/versions?";
inline constexpr std::string_view asset_path = "v2/workspace/assets/";

enum class ClientEndpoint : std::uint32_t { Client, Session, Events, Admit, Revoke };

enum class AuthEndpoint : std::uint32_t {
    RequestVerification,
    Verify,
    Register,
    RotateRequestVerification,
    RotateVerifyEmail,
    Rotate,
    RecoverRequestVerification,
    RecoverVerifyEmail,
    RecoverVerify,
};

enum class AccountEndpoint : std::uint32_t { Account, DeleteRequestVerification, DeleteVerify };

struct WorkspaceEndpoint {
    // "v2/workspace" itself; no request uses it.
    struct Workspace {};
    struct Versions {};
    struct VersionsAfter {
        api::ring::RingGeneration ring_generation;
        std::optional<api::workspace::versions::Cursor> after_cursor;
    };
    struct Asset {
        api::id::WorkspaceAssetPublicId asset_id;
    };
    Variant<Workspace, Versions, VersionsAfter, Asset> value;
};

struct Endpoint {
    struct Health {};
    Variant<Health, ClientEndpoint, AuthEndpoint, AccountEndpoint, WorkspaceEndpoint> value;
};

std::string to_string(ClientEndpoint endpoint);
std::string to_string(AuthEndpoint endpoint);
std::string to_string(AccountEndpoint endpoint);
std::string to_string(const WorkspaceEndpoint& endpoint);
// The relative path, for example "v2/workspace/versions?ringGeneration=3&afterCursor=0".
std::string to_string(const Endpoint& endpoint);

// The base URL, one "/" and the relative path.
std::string to_url(const Endpoint& endpoint, const environment::ApiBaseUrl& base);

}  // namespace orvella::effects::http::endpoint
