// Replacing the recovery key: an e-mail code, a challenge encrypted to the current key, then the
// answer with the replacement key under an operation identifier that makes a retry harmless.
#include "app/core/api/auth/rotate.hpp"
#include "server/accounts.hpp"
#include "server/bodies.hpp"
#include "server/challenges.hpp"
#include "server/codes.hpp"
#include "server/event_hub.hpp"
#include "server/routes/routes.hpp"

namespace orvella::devserver::routes {

namespace rotation_handlers {
namespace {

using namespace api::auth::rotate;

// Keyed by user, not by client as in recovery, so the challenge belongs to the account whichever
// of its active clients answers. The prefix keeps it apart from recovery challenges.
std::string challenge_subject(const std::string& user_id) {
    return "rotate:" + user_id;
}

// The address comes from the account and not from the request, so issuing and checking a code use
// the same one. An account without an address gives an empty string.
std::string email_of(Context& context, const accounts::Client& client) {
    return accounts::user_by_id(context, client.user_id).email.value_or("");
}

Reply request_verification(Context& context, const Request& request) {
    const auto client = accounts::authenticate(context, request, accounts::Access::Active);
    // This route has no decoder, so the handler checks the body itself.
    bodies::require_empty_object(request);
    codes::issue(context, email_of(context, client), CodePurpose::Rotate, request.peer);
    return no_content();
}

Reply verify_email(Context& context, const Request& request) {
    const auto client = accounts::authenticate(context, request, accounts::Access::Active);
    const auto& body = bodies::read<PostAuthRotateVerifyEmailRequest>(request);
    // The purpose must match the one used in request_verification. The challenge below is issued
    // only after the code is accepted.
    codes::require_accepted(context, email_of(context, client), CodePurpose::Rotate,
                            body.code.as_str(), request.peer);
    const auto user = accounts::user_by_id(context, client.user_id);
    return json_reply(bodies::write(PostAuthRotateVerifyEmailResponse{
        challenges::issue(context, challenge_subject(user.id), user.recovery_key)}));
}

Reply rotate(Context& context, const Request& request) {
    const auto client = accounts::authenticate(context, request, accounts::Access::Active);
    const auto& body = bodies::read<PostAuthRotateRequest>(request);
    const auto operation_id = api::id::to_string(body.operation_id);
    const auto replacement = body.replacement_recovery_public_key.to_string();
    // Looked up before the challenge is answered, so a retry of a finished rotation needs no open
    // challenge.
    auto earlier = context.db.query(
        "SELECT recovery_key FROM rotations WHERE user_id = ? AND operation_id = ?", client.user_id,
        operation_id);
    if (earlier.step()) {
        // If an operation was stored with key A, sending it again with A succeeds without any
        // change, while sending it with B is a conflict.
        if (earlier.text(0) != replacement) {
            refuse_conflict_message("operationIdConflict");
        }
        return no_content();
    }
    // Nothing is written unless the answer is accepted. As in recovery, the refuse calls must not
    // return, since their cases have no break.
    switch (challenges::answer(context, challenge_subject(client.user_id), body.challenge_answer)) {
        case challenges::Answer::Accepted:
            break;
        case challenges::Answer::Missing:
            refuse_conflict_message("rotationNotVerified");
        case challenges::Answer::Expired:
            throw Refusal(Reply{410, {}, {}, {}, {}}, true);
        case challenges::Answer::Wrong:
            refuse_unauthorized(std::nullopt, true);
    }
    // The next challenge is issued for this new key.
    context.db.run("UPDATE users SET recovery_key = ? WHERE id = ?", replacement, client.user_id);
    // Keeps the key of this operation on its own, because a later rotation may replace the one in
    // users while a retry must still be compared with what it sent.
    context.db.run("INSERT INTO rotations (user_id, operation_id, recovery_key) VALUES (?, ?, ?)",
                   client.user_id, operation_id, replacement);
    // The generation is not needed here, as no client joins with it.
    accounts::advance_ring(context, client.user_id,
                           {api::ring::RingGenerationReason::RecoveryKeyRotation{}},
                           {{api::ring::RingMutation::RecoveryKeyReplaced{}}});
    context.hub.poke_account(client.user_id, client.id);
    return no_content();
}

}  // namespace
}  // namespace rotation_handlers

std::vector<Route> rotation_routes() {
    using namespace rotation_handlers;
    return {
        {"POST", "v2/auth/rotate/request-verification", request_verification},
        {"POST", "v2/auth/rotate/verify-email", verify_email, true, false, false,
         bodies::decode<PostAuthRotateVerifyEmailRequest>},
        {"POST", "v2/auth/rotate", rotate, true, false, false,
         bodies::decode<PostAuthRotateRequest>},
    };
}

}  // namespace orvella::devserver::routes
