/*
 * Binds the field client_id to the JSON key "clientId" for the admit request, the admit reply and
 * the revoke request.
 */
#include "app/core/api/client/admit.hpp"

#include "app/core/api/json/leaf_codecs.hpp"
#include "app/core/api/json/record.hpp"

// The key list and the member pointers go together, so a new field needs an entry in both.
ORVELLA_API_JSON_RECORD(orvella::api::client::admit::PostClientAdmitRequest,
                        "PostClientAdmitRequest", ("clientId"),
                        &client::admit::PostClientAdmitRequest::client_id);
ORVELLA_API_JSON_RECORD(orvella::api::client::admit::PostClientAdmitResponse,
                        "PostClientAdmitResponse", ("clientId"),
                        &client::admit::PostClientAdmitResponse::client_id);
ORVELLA_API_JSON_RECORD(orvella::api::client::revoke::PostClientRevokeRequest,
                        "PostClientRevokeRequest", ("clientId"),
                        &client::revoke::PostClientRevokeRequest::client_id);
