// Signing in by e-mail code, and registering the account, device or client that the sign-in
// asked for.
#include <sstream>
#include <string>
#include <string_view>

#include "app/core/api/auth/register.hpp"
#include "app/core/api/auth/verify.hpp"
#include "lib/variant/overloaded.hpp"
#include "server/accounts.hpp"
#include "server/addresses.hpp"
#include "server/bodies.hpp"
#include "server/codes.hpp"
#include "server/event_hub.hpp"
#include "server/routes/routes.hpp"
#include "server/shown_texts.hpp"
#include "server/snapshots.hpp"
#include "server/tokens.hpp"
#include "server/workspace.hpp"

namespace orvella::devserver::routes {

namespace auth_handlers {
namespace {

using namespace api::auth::verify;
using namespace api::auth::register_;
using api::auth::authentication::ClientAuthentication;
using api::client::ClientAccessState;

// What a registration token was handed out for; kept as the token's subject.
struct Binding {
    // One of "account", "device" or "client"; register_ compares it with the kind of registration
    // in the body.
    std::string target;
    std::string email;
    std::string device_id;
    // Empty for the target "account", where no user exists yet; register_ then skips its check for
    // a deleted account.
    std::string user_id;

    // Joins the fields with tabs in the order from_subject reads them. No field may hold a tab
    // itself, or the fields after it would shift by one.
    std::string to_subject() const {
        return target + '\t' + email + '\t' + device_id + '\t' + user_id;
    }

    // For an account binding the text ends in a tab, so the last getline finds nothing and user_id
    // stays empty.
    static Binding from_subject(const std::string& subject) {
        Binding binding;
        std::istringstream in(subject);
        std::getline(in, binding.target, '\t');
        std::getline(in, binding.email, '\t');
        std::getline(in, binding.device_id, '\t');
        std::getline(in, binding.user_id, '\t');
        return binding;
    }
};

// The dereference relies on tokens::issue giving a text that try_from accepts for this stem; the
// same holds for client_authentication.
api::token::RegistrationToken registration_token(Context& context, const Binding& binding) {
    return *api::token::RegistrationToken::try_from(
        tokens::issue(context, api::token::kind::Registration::stem, binding.to_subject(),
                      context.policy.registration_token_lifetime));
}

// The token's subject is the client's id alone. Sign-in and registration both end here, so either
// way the client gets a newly issued token with the same lifetime.
ClientAuthentication client_authentication(Context& context, const std::string& client_id) {
    return {ClientAuthentication::Bearer{*api::token::ClientToken::try_from(
        tokens::issue(context, api::token::kind::Client::stem, client_id,
                      context.policy.client_token_lifetime))}};
}

// An address without an account is not turned away here, because verify answers it with an account
// registration.
Reply request_verification(Context& context, const Request& request) {
    const auto& body = bodies::read<PostAuthRequestVerificationRequest>(request);
    addresses::require_bare(body.email.as_str());
    codes::issue(context, body.email.as_str(), CodePurpose::SignIn, request.peer);
    return no_content();
}

// The code must be accepted before the account is looked up, so only a caller who holds the code
// learns whether the address has an account.
Reply verify(Context& context, const Request& request) {
    const auto& body = bodies::read<PostAuthVerifyRequest>(request);
    const auto& email = body.email.as_str();
    addresses::require_bare(email);
    codes::require_accepted(context, email, CodePurpose::SignIn, body.code.as_str(), request.peer);
    const auto device_id = api::id::to_string(body.device_id);
    const auto user = accounts::user_by_email(context, email);
    const auto required = [](RegistrationRequirement requirement) {
        return PostAuthVerifyResponse{
            PostAuthVerifyResponse::RegistrationRequired{std::move(requirement)}};
    };
    // The checks run from the widest gap to the narrowest: no user, a device the user does not
    // have, no live client on that device. Each hands out a token for the registration that fills
    // its gap. A known user on a new device, for example, gets a "device" token bound to the
    // user's id, and registering the device then brings its client along.
    const auto response = [&] {
        if (!user) {
            return required({RegistrationRequirement::Account{
                registration_token(context, {"account", email, device_id, ""})}});
        }
        const auto user_id = *api::id::UserPublicId::from_str(user->id);
        if (!accounts::device_exists(context, user->id, device_id)) {
            return required({RegistrationRequirement::Device{
                registration_token(context, {"device", email, device_id, user->id}), user_id}});
        }
        const auto client = accounts::live_client_on_device(context, user->id, device_id);
        // A device that asks for a new client is sent to register one even when a live client
        // exists on it.
        if (!client || body.local_client == LocalClient::New) {
            return required({RegistrationRequirement::Client{
                registration_token(context, {"client", email, device_id, user->id}), user_id}});
        }
        return PostAuthVerifyResponse{
            PostAuthVerifyResponse::Authenticated{{client_authentication(context, client->id),
                                                   snapshots::snapshot_of(context, *client)}}};
    }();
    return json_reply(bodies::write(response));
}

// Registrations nest: an account holds a device, and a device holds a client. The pointers walk
// inwards from whichever kind the body holds, so an account has its names, its device name and its
// client details checked, while a client registration has only the details. One of the three kinds
// is present, so client is set by the time it is dereferenced.
void require_shown_texts(const PostAuthRegisterRequest& body) {
    const ClientRegistration* client = orvella::get_if<ClientRegistration>(&body.value);
    const DeviceRegistration* device = orvella::get_if<DeviceRegistration>(&body.value);
    if (const auto* account = orvella::get_if<PostAuthRegisterRequest::Account>(&body.value)) {
        shown_texts::require_name("firstName", account->profile.first_name.as_str());
        shown_texts::require_name("lastName", account->profile.last_name.as_str());
        device = &account->device;
    }
    if (device != nullptr) {
        shown_texts::require_name("name", device->name.as_str());
        client = &device->client;
    }
    shown_texts::require_details(client->details);
}

// Creates the client's row and returns the same record, so that the caller can issue a token and
// build a snapshot from it. The details are stored as JSON text.
accounts::Client new_client(Context& context, const std::string& user_id,
                            const std::string& device_id, const ClientRegistration& registration,
                            ClientAccessState state) {
    const auto client_id = api::id::to_string(registration.client_id);
    // The lookup is by id alone, so an id held by a client of another account is a conflict too.
    if (accounts::client_by_id(context, client_id)) {
        refuse_conflict_message("clientIdConflict");
    }
    accounts::Client client{client_id,
                            user_id,
                            device_id,
                            bodies::write(registration.details),
                            registration.public_key.to_string(),
                            std::string(api::client::to_string(state)),
                            std::nullopt,
                            context.now(),
                            context.now()};
    accounts::create_client(context, client);
    return client;
}

// Both conflicts are checked before the first row is written. The rows then follow their
// dependencies: the user, its device, the client on that device, the first ring generation, and
// last the workspace, which needs the generation's number.
accounts::Client register_account(Context& context, const Binding& binding,
                                  const PostAuthRegisterRequest::Account& account) {
    const auto user_id = api::id::to_string(account.user_id);
    // The address was free when verify issued the token, but another registration may have taken
    // it since.
    if (accounts::user_by_email(context, binding.email)) {
        refuse_conflict_message("emailTaken");
    }
    // The query does not filter on the deleted flag. Deleting an account keeps its row, so its
    // user id stays taken although its address is free again.
    if (context.db.query("SELECT 1 FROM users WHERE id = ?", user_id).step()) {
        refuse_conflict_message("userIdConflict");
    }
    accounts::create_user(context, {user_id, binding.email, bodies::write(account.profile),
                                    account.recovery_public_key.to_string(), 0, false});
    accounts::create_device(context, user_id, binding.device_id, account.device.name.as_str());
    // The first client starts as Active, since the account has no other client that could admit
    // it; clients added later start as Pending.
    auto client = new_client(context, user_id, binding.device_id, account.device.client,
                             ClientAccessState::Active);
    // The recovery key and the first client enter the ring in one generation. The returned number
    // labels the encrypted workspace stored next, so the two steps cannot be swapped.
    const auto generation = accounts::advance_ring(
        context, user_id, {api::ring::RingGenerationReason::InitialRegistration{}},
        {{api::ring::RingMutation::RecoveryKeyAdded{}},
         {api::ring::RingMutation::ClientAdded{account.device.client.client_id}}});
    workspace::store_initial(context, user_id,
                             {api::workspace::versions::WorkspaceVersionKind::Snapshot,
                              {api::ring::RingGeneration(generation), account.encrypted_workspace},
                              {}});
    return client;
}

// Works from the token to the body: the token must be known and unexpired, its account must not be
// deleted, and the body must pass its text checks and match the token's target. Only then is the
// token withdrawn and anything created.
Reply register_(Context& context, const Request& request) {
    const auto token = accounts::bearer_token(request);
    const auto found = token ? tokens::find(context, api::token::kind::Registration::stem, *token)
                             : tokens::Found{};
    if (found.state == tokens::Found::State::Unknown) {
        refuse_unauthorized(api::auth::authentication::ClientAuthenticationError::Invalid);
    }
    if (found.state == tokens::Found::State::Expired) {
        refuse_unauthorized(api::auth::authentication::ClientAuthenticationError::Expired);
    }
    const auto binding = Binding::from_subject(found.subject);
    // A device or client registration joins the account the token was issued for, which may
    // have been deleted since.
    if (!binding.user_id.empty() && accounts::user_by_id(context, binding.user_id).deleted) {
        tokens::withdraw(context, api::token::kind::Registration::stem, *token);
        refuse_unauthorized(api::auth::authentication::ClientAuthenticationError::AccountDeleted,
                            true);
    }
    const auto& body = bodies::read<PostAuthRegisterRequest>(request);
    require_shown_texts(body);
    // The order must follow the alternatives of the body's variant, because index() picks the
    // entry. A "device" token sent with a client registration has index 2, which gives "client",
    // and is refused.
    static constexpr const char* targets[] = {"account", "device", "client"};
    if (binding.target != targets[body.value.index()]) {
        refuse_bad_request("the registration token was issued for a " + binding.target +
                           " registration");
    }
    // Withdrawn after the body's checks, so that a body of the wrong kind does not use up the
    // token, and before the registration, so that one token serves one registration.
    tokens::withdraw(context, api::token::kind::Registration::stem, *token);

    const auto client = orvella::visit(
        Overloaded{
            [&](const PostAuthRegisterRequest::Account& account) {
                return register_account(context, binding, account);
            },
            [&](const DeviceRegistration& device) {
                // The token says what was true when verify ran. The same device may have been
                // registered with another token since, so its absence is checked again.
                if (accounts::device_exists(context, binding.user_id, binding.device_id)) {
                    refuse_conflict_message("deviceIdConflict");
                }
                accounts::create_device(context, binding.user_id, binding.device_id,
                                        device.name.as_str());
                return new_client(context, binding.user_id, binding.device_id, device.client,
                                  ClientAccessState::Pending);
            },
            [&](const ClientRegistration& registration) {
                // Here the device has to exist already, the reverse of the case above, because
                // this registration only adds a client to it.
                if (!accounts::device_exists(context, binding.user_id, binding.device_id)) {
                    refuse_conflict_message("deviceMissing");
                }
                return new_client(context, binding.user_id, binding.device_id, registration,
                                  ClientAccessState::Pending);
            },
        },
        body.value);
    // Built after the visit, as the token and the snapshot both describe the client just created.
    const PostAuthRegisterResponse response{client_authentication(context, client.id),
                                            snapshots::snapshot_of(context, client)};
    context.hub.poke_account(client.user_id, client.id);
    return json_reply(bodies::write(response));
}

}  // namespace
}  // namespace auth_handlers

std::vector<Route> auth_routes() {
    using namespace auth_handlers;
    // The type given to decode must be the one the handler reads. With another type the kept value
    // would not match, and the handler would decode the document a second time.
    return {
        {"POST", "v2/auth/request-verification", request_verification, true, false, false,
         bodies::decode<PostAuthRequestVerificationRequest>},
        {"POST", "v2/auth/verify", verify, true, false, false,
         bodies::decode<PostAuthVerifyRequest>},
        {"POST", "v2/auth/register", register_, true, false, false,
         bodies::decode<PostAuthRegisterRequest>},
    };
}

}  // namespace orvella::devserver::routes
