// A client's own standing and session, and the admission and revocation of the other clients of
// its account by an active client.
#include "app/core/api/client/admit.hpp"
#include "server/accounts.hpp"
#include "server/bodies.hpp"
#include "server/event_hub.hpp"
#include "server/routes/routes.hpp"
#include "server/snapshots.hpp"
#include "server/tokens.hpp"

namespace orvella::devserver::routes {

namespace client_handlers {
namespace {

using namespace api::client;

Reply get_client(Context& context, const Request& request) {
    // Asks for AnyState, where admit and revoke ask for Active, so a client that is still pending
    // can read its own standing.
    const auto client = accounts::authenticate(context, request, accounts::Access::AnyState);
    return json_reply(bodies::write(snapshots::snapshot_of(context, client)));
}

Reply get_session(Context& context, const Request& request) {
    const auto client = accounts::authenticate(context, request, accounts::Access::AnyState);
    // The dereference relies on the stored client id parsing as a public identifier.
    return json_reply(bodies::write(session::GetClientSessionResponse{
        *api::id::ClientPublicId::from_str(client.id), snapshots::access_state_of(client)}));
}

Reply delete_session(Context& context, const Request& request) {
    // Called only for its refusal, so the result is dropped. Once it has passed, the request
    // carries a bearer token, which lets the next line dereference it unchecked.
    accounts::authenticate(context, request, accounts::Access::AnyState);
    const auto token = *accounts::bearer_token(request);
    // Only the token this request came with is withdrawn. The client is not revoked and keeps its
    // status.
    tokens::withdraw(context, api::token::kind::Client::stem, token);
    context.hub.end_token(token);
    return no_content();
}

// Another client of the caller's account, or a 404: clients of other accounts are not told apart
// from clients that do not exist.
accounts::Client other_client(Context& context, const accounts::Client& caller,
                              const api::id::ClientPublicId& id) {
    // The caller's own id passes the test below, since its user matches. That is why revoke checks
    // for the caller separately, while in admit an active caller already fails the pending test.
    auto target = accounts::client_by_id(context, api::id::to_string(id));
    if (!target || target->user_id != caller.user_id) {
        // This call must not return: the last line dereferences target.
        refuse_not_found();
    }
    return *target;
}

Reply admit(Context& context, const Request& request) {
    const auto caller = accounts::authenticate(context, request, accounts::Access::Active);
    const auto& body = bodies::read<admit::PostClientAdmitRequest>(request);
    const auto target = other_client(context, caller, body.client_id);
    // A client recovering the account has no key yet and is admitted by its recovery alone.
    if (target.status != "pending" || !target.public_key) {
        refuse_conflict_message("clientNotPending");
    }
    // The ring moves first because mark_joined needs the generation that recorded the addition.
    const auto generation = accounts::advance_ring(
        context, caller.user_id, {api::ring::RingGenerationReason::ClientAdmission{}},
        {{api::ring::RingMutation::ClientAdded{body.client_id}}});
    accounts::mark_joined(context, target.id, generation);
    // Passes the caller's id, where push_version passes nullopt if the pushing client has to hear
    // of the change too.
    context.hub.poke_account(caller.user_id, caller.id);
    return json_reply(bodies::write(admit::PostClientAdmitResponse{body.client_id}));
}

Reply revoke(Context& context, const Request& request) {
    const auto caller = accounts::authenticate(context, request, accounts::Access::Active);
    const auto& body = bodies::read<revoke::PostClientRevokeRequest>(request);
    const auto target = other_client(context, caller, body.client_id);
    if (target.id == caller.id) {
        refuse_conflict_message("cannotRevokeSelf");
    }
    // Repeating a revocation succeeds without a second ring generation or another poke.
    if (target.status == accounts::revoked) {
        return no_content();
    }
    accounts::revoke(context, target.id, AuthReason::ManualRevoke);
    // target was read before the revocation, so this is still the earlier status. A client that
    // was pending is treated as not being on the ring and leaves without a ClientRemoved or a new
    // generation.
    if (target.status != "pending") {
        accounts::advance_ring(context, caller.user_id,
                               {api::ring::RingGenerationReason::ClientRevocation{}},
                               {{api::ring::RingMutation::ClientRemoved{body.client_id}}});
    }
    context.hub.poke_account(caller.user_id, caller.id);
    return no_content();
}

}  // namespace
}  // namespace client_handlers

// The type given to bodies::decode is the one the handler asks bodies::read for, so the two must
// change together.
std::vector<Route> client_routes() {
    using namespace client_handlers;
    return {
        {"GET", "v2/client", get_client, false},
        {"GET", "v2/client/session", get_session, false},
        {"DELETE", "v2/client/session", delete_session, false},
        {"POST", "v2/client/admit", admit, true, false, false,
         bodies::decode<admit::PostClientAdmitRequest>},
        {"POST", "v2/client/revoke", revoke, true, false, false,
         bodies::decode<revoke::PostClientRevokeRequest>},
    };
}

}  // namespace orvella::devserver::routes
