// Deleting the account: an e-mail code hands out a short-lived deletion token, which the delete
// request returns with the typed confirmation.
#include "app/core/api/account/account.hpp"
#include "server/accounts.hpp"
#include "server/asset_cleanup.hpp"
#include "server/bodies.hpp"
#include "server/codes.hpp"
#include "server/event_hub.hpp"
#include "server/routes/routes.hpp"
#include "server/tokens.hpp"

namespace orvella::devserver::routes {

namespace account_handlers {
namespace {

using namespace api::account;

Reply request_verification(Context& context, const Request& request) {
    const auto client = accounts::authenticate(context, request, accounts::Access::Active);
    const auto user = accounts::user_by_id(context, client.user_id);
    codes::issue(context, user.email.value_or(""), CodePurpose::Delete, request.peer);
    return no_content();
}

Reply verify(Context& context, const Request& request) {
    const auto client = accounts::authenticate(context, request, accounts::Access::Active);
    const auto& body = bodies::read<PostAccountDeleteVerifyRequest>(request);
    const auto user = accounts::user_by_id(context, client.user_id);
    codes::require_accepted(context, user.email.value_or(""), CodePurpose::Delete,
                            body.code.as_str(), request.peer);
    const auto token = tokens::issue(context, api::token::kind::Deletion::stem, user.id,
                                     context.policy.deletion_token_lifetime);
    return json_reply(bodies::write(
        PostAccountDeleteVerifyResponse{*api::token::DeletionToken::try_from(token)}));
}

Reply delete_account(Context& context, const Request& request) {
    const auto client = accounts::authenticate(context, request, accounts::Access::Active);
    const auto& body = bodies::read<DeleteAccountRequest>(request);
    const auto found =
        tokens::find(context, api::token::kind::Deletion::stem, body.deletion_token.as_str());
    // The device reads only a bare 401 as a token it must verify again for; an unknown, foreign or
    // expired token is all the same to it.
    if (found.state != tokens::Found::State::Valid || found.subject != client.user_id) {
        refuse_unauthorized(std::nullopt);
    }
    // The rows stay so that every client of the account learns why its token no longer works;
    // the address is free for a new account.
    context.db.run("UPDATE users SET deleted = 1, email = NULL WHERE id = ?", client.user_id);
    asset_cleanup::drop_account_assets(context, client.user_id);
    tokens::withdraw_all_of(context, api::token::kind::Deletion::stem, client.user_id);
    for (const auto& other : accounts::live_clients(context, client.user_id)) {
        context.hub.end_client(other.id);
    }
    return json_reply("null");
}

}  // namespace
}  // namespace account_handlers

std::vector<Route> account_routes() {
    using namespace account_handlers;
    return {
        {"POST", "v2/account/delete/request-verification", request_verification, false},
        {"POST", "v2/account/delete/verify", verify, true, false, false,
         bodies::decode<PostAccountDeleteVerifyRequest>},
        {"DELETE", "v2/account", delete_account, true, false, false,
         bodies::decode<DeleteAccountRequest>},
    };
}

}  // namespace orvella::devserver::routes
