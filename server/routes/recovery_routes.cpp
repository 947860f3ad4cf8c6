// Regaining an account with its recovery key: an e-mail code creates a pending client for the
// device and hands out a challenge only the recovery key opens; the answer activates the client
// and revokes every other client of the account.
#include "app/core/api/auth/recover.hpp"
#include "server/accounts.hpp"
#include "server/addresses.hpp"
#include "server/bodies.hpp"
#include "server/challenges.hpp"
#include "server/codes.hpp"
#include "server/event_hub.hpp"
#include "server/routes/routes.hpp"
#include "server/shown_texts.hpp"
#include "server/tokens.hpp"

namespace orvella::devserver::routes {

namespace recovery_handlers {
namespace {

using namespace api::auth::recover;
using api::auth::authentication::ClientAuthentication;
using api::client::ClientAccessState;
using api::ring::RingMutation;

// Keyed by client, so each recovering client has a challenge of its own: client "ab" gives
// "recover:ab". verify_email issues under this subject and verify answers under it, so both must
// build it here.
std::string challenge_subject(const std::string& client_id) {
    return "recover:" + client_id;
}

Reply request_verification(Context& context, const Request& request) {
    const auto& body = bodies::read<PostAuthRecoverRequestVerificationRequest>(request);
    // The same check runs in verify_email, so an address is held to one form both when a code is
    // issued and when it is redeemed.
    addresses::require_bare(body.email.as_str());
    // Unknown addresses get a code too, so the answer never tells whether an account exists.
    codes::issue(context, body.email.as_str(), CodePurpose::Recover, request.peer);
    return no_content();
}

Reply verify_email(Context& context, const Request& request) {
    const auto& body = bodies::read<PostAuthRecoverVerifyEmailRequest>(request);
    addresses::require_bare(body.email.as_str());
    shown_texts::require_name("deviceName", body.device_name.as_str());
    shown_texts::require_details(body.client_details);
    // The name and details are checked first, so a request refused for them has not yet presented
    // its code.
    codes::require_accepted(context, body.email.as_str(), CodePurpose::Recover, body.code.as_str(),
                            request.peer);
    const auto user = accounts::user_by_email(context, body.email.as_str());
    // That no account exists is told only here, after the code sent to the address has been
    // accepted.
    if (!user) {
        refuse_conflict(bodies::write(PostAuthRecoverVerifyEmailError::RecoveryUnavailable));
    }
    const auto device_id = api::id::to_string(body.device_id);
    // An unknown device is created. A known one is refused only if its live client is active; with
    // no live client, or one in another status such as pending from an unfinished attempt,
    // recovery goes on with a new client.
    if (!accounts::device_exists(context, user->id, device_id)) {
        accounts::create_device(context, user->id, device_id, body.device_name.as_str());
    } else if (const auto current = accounts::live_client_on_device(context, user->id, device_id);
               current && current->status == "active") {
        refuse_conflict(
            bodies::write(PostAuthRecoverVerifyEmailError::RecoverRequiresInvalidClient));
    }
    const auto client_id = api::id::ClientPublicId::generate();
    const auto client_text = api::id::to_string(client_id);
    // The client starts without a public key, which keeps admit from accepting it. verify stores
    // the key once the challenge is answered.
    accounts::create_client(context,
                            {client_text, user->id, device_id, bodies::write(body.client_details),
                             std::nullopt, "pending", std::nullopt, context.now(), context.now()});
    // The token lets the pending client authenticate for verify, and the challenge is made for the
    // recovery key the account has now.
    const PostAuthRecoverVerifyEmailResponse response{
        client_id,
        {ClientAuthentication::Bearer{*api::token::ClientToken::try_from(
            tokens::issue(context, api::token::kind::Client::stem, client_text,
                          context.policy.client_token_lifetime))}},
        ClientAccessState::Pending,
        challenges::issue(context, challenge_subject(client_text), user->recovery_key)};
    return json_reply(bodies::write(response));
}

Reply verify(Context& context, const Request& request) {
    // Must accept AnyState, because the recovering client is still pending when it answers.
    const auto client = accounts::authenticate(context, request, accounts::Access::AnyState);
    const auto& body = bodies::read<PostAuthRecoverVerifyRequest>(request);
    const auto public_key = body.client_public_key.to_string();
    // Both conditions matter: an active client that sends a different key goes on to the challenge
    // instead of being told that all is done.
    if (client.status == "active" && client.public_key == public_key) {
        // The answer was accepted before; the device only missed the reply.
        return no_content();
    }
    // Only Accepted goes on to change the account. The refusing cases have no break, so they rely
    // on the refuse calls not returning; otherwise Missing would run on into Expired.
    switch (challenges::answer(context, challenge_subject(client.id), body.challenge_answer)) {
        case challenges::Answer::Accepted:
            break;
        case challenges::Answer::Missing:
            refuse_conflict_message("recoveryNotPending");
        case challenges::Answer::Expired:
            throw Refusal(Reply{410, {}, {}, {}, {}}, true);
        case challenges::Answer::Wrong:
            refuse_unauthorized(std::nullopt, true);
    }
    // Removals and the addition are collected so that they land in one ring generation. With one
    // other client active and one pending, both are revoked, but the list holds just one
    // ClientRemoved, followed by the ClientAdded.
    std::vector<RingMutation> mutations;
    for (const auto& other : accounts::live_clients(context, client.user_id)) {
        if (other.id == client.id) {
            continue;
        }
        if (other.status != "pending") {
            mutations.push_back(
                {RingMutation::ClientRemoved{*api::id::ClientPublicId::from_str(other.id)}});
        }
        accounts::revoke(context, other.id, AuthReason::RecoveryRevokeAll);
    }
    const auto client_id = *api::id::ClientPublicId::from_str(client.id);
    mutations.push_back({RingMutation::ClientAdded{client_id}});
    // Stored before the ring lists the client, which had no key until now. It is also the value a
    // repeated request is compared with above.
    accounts::set_public_key(context, client.id, public_key);
    const auto generation = accounts::advance_ring(
        context, client.user_id, {api::ring::RingGenerationReason::Recover{client_id}},
        std::move(mutations));
    // Takes the generation that added this client, so it has to follow advance_ring.
    accounts::mark_joined(context, client.id, generation);
    // The recovering device holds the recovery key, so it reads the workspace at once.
    accounts::set_status(context, client.id, ClientAccessState::Active);
    context.hub.poke_account(client.user_id, client.id);
    return no_content();
}

}  // namespace
}  // namespace recovery_handlers

// The calls build on each other: the first leads to the code, the second trades it for a token and
// a challenge, and the third needs both. Only the third authenticates, as no client exists before
// the second.
std::vector<Route> recovery_routes() {
    using namespace recovery_handlers;
    return {
        {"POST", "v2/auth/recover/request-verification", request_verification, true, false, false,
         bodies::decode<PostAuthRecoverRequestVerificationRequest>},
        {"POST", "v2/auth/recover/verify-email", verify_email, true, false, false,
         bodies::decode<PostAuthRecoverVerifyEmailRequest>},
        {"POST", "v2/auth/recover/verify", verify, true, false, false,
         bodies::decode<PostAuthRecoverVerifyRequest>},
    };
}

}  // namespace orvella::devserver::routes
