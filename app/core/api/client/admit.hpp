// Admitting and revoking the other clients of the account, by their identifiers.
#pragma once

#include "app/core/api/id.hpp"
#include "app/core/api/json/codec.hpp"

namespace orvella::api::client::admit {

// Names the client to be admitted, not the one that sends the request.
struct PostClientAdmitRequest {
    id::ClientPublicId client_id;
    friend bool operator==(const PostClientAdmitRequest&, const PostClientAdmitRequest&) = default;
};

// Has the same shape as the request but is a type of its own, so a reply cannot be passed where a
// request is expected.
struct PostClientAdmitResponse {
    id::ClientPublicId client_id;
    friend bool operator==(const PostClientAdmitResponse&,
                           const PostClientAdmitResponse&) = default;
};

}  // namespace orvella::api::client::admit

namespace orvella::api::client::revoke {

// Lives in the sibling namespace revoke, so code that uses only admit has to qualify it.
struct PostClientRevokeRequest {
    id::ClientPublicId client_id;
    friend bool operator==(const PostClientRevokeRequest&,
                           const PostClientRevokeRequest&) = default;
};

}  // namespace orvella::api::client::revoke

// Each type declared here gets its key mapping in admit.cpp; a new type needs both.
ORVELLA_API_JSON(orvella::api::client::admit::PostClientAdmitRequest);
ORVELLA_API_JSON(orvella::api::client::admit::PostClientAdmitResponse);
ORVELLA_API_JSON(orvella::api::client::revoke::PostClientRevokeRequest);
