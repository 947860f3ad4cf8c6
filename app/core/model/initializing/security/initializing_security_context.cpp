#include "app/core/model/initializing/security/initializing_security_context.hpp"

#include <string>
#include <utility>

#include "app/core/effects/request.hpp"
#include "app/core/effects/secret/command.hpp"
#include "app/core/model/initializing/credential_fetch_failure.hpp"
#include "lib/log/log.hpp"
#include "lib/variant/overloaded.hpp"

namespace orvella::model::initializing::security {

namespace {

constexpr auto target = "model::initializing::security";

using api::client::ClientAccessState;
using api::token::ClientToken;
using effects::secret::DeviceSecretKey;
using effects::secret::SecretDeleteResponse;
using effects::secret::SecretFetchResponse;
using initialized::security::SecurityContext;
using S = InitializingSecurityContext;
using Event = InitializingSecurityContextEvent;
using Outcome = S::Outcome;
using TokenSlot = InitializationValue<std::optional<ClientToken>>;
using StateSlot = InitializationValue<std::optional<ClientAccessState>>;

runtime::Command<Event> fetch(DeviceSecretKey key) {
    return effects::secret::command::fetch<Event>(std::move(key), [](SecretFetchResponse r) {
        return Event{Event::SecretFetchResponse{std::move(r)}};
    });
}

runtime::Command<Event> remove(DeviceSecretKey key) {
    return effects::secret::command::delete_secret<Event>(
        std::move(key),
        [](SecretDeleteResponse r) { return Event{Event::SecretDeleted{std::move(r)}}; });
}

Outcome completing(SecurityContextResult result) {
    return Outcome::Completing::rendering(std::move(result));
}

const DeviceSecretKey& key_of(const SecretFetchResponse& response) {
    return orvella::visit(
        [](const auto& reply) -> const DeviceSecretKey& {
            using R = std::remove_cvref_t<decltype(reply)>;
            if constexpr (std::is_same_v<R, SecretFetchResponse::Fetched>) {
                return reply.secret.key;
            } else {
                return reply.key;
            }
        },
        response.value);
}

template <class Slot>
bool cleared(const Slot& slot) {
    return orvella::holds_alternative<typename Slot::Cleared>(slot.value);
}

}  // namespace

std::string to_string(const InitializingSecurityContextEvent& event) {
    if (const auto* fetched = orvella::get_if<Event::SecretFetchResponse>(&event.value)) {
        return "secret fetch response: " + effects::secret::to_string(fetched->response);
    }
    return "secret deleted: " +
           effects::secret::to_string(orvella::get<Event::SecretDeleted>(event.value).response);
}

bool S::web_shell() const {
    return scope_.shell == api::client::details::ShellType::Web;
}

S::Continuing S::start(effects::storage::files::layout::LocalClientScope scope) {
    ORVELLA_LOG_INFO(target, "starting security context initialization");
    S state(std::move(scope));
    auto access_state = fetch(DeviceSecretKey::client_access_state(state.scope_));
    if (state.web_shell()) {
        // The web shell keeps no token of its own.
        state.client_token_ = TokenSlot::ready(std::nullopt);
        auto command =
            runtime::Command<Event>::all(std::move(access_state), effects::render<Event>());
        return Continuing{std::move(state), std::move(command)};
    }
    auto command = runtime::Command<Event>::all(fetch(DeviceSecretKey::client_token(state.scope_)),
                                                std::move(access_state), effects::render<Event>());
    return Continuing{std::move(state), std::move(command)};
}

Outcome S::update(S state, Event event) {
    if (auto* fetched = orvella::get_if<Event::SecretFetchResponse>(&event.value)) {
        state.on_fetched(std::move(fetched->response));
    } else {
        state.on_deleted(orvella::get<Event::SecretDeleted>(event.value).response);
    }
    return state.web_shell() ? evaluate_web(std::move(state)) : evaluate(std::move(state));
}

void S::on_fetched(SecretFetchResponse response) {
    const auto& key = key_of(response);
    const bool token = key == DeviceSecretKey::client_token(scope_);
    if (!token && key != DeviceSecretKey::client_access_state(scope_)) {
        ORVELLA_LOG_ERROR(target, "unexpected secret response: " +
                                      effects::secret::to_string(response) + ", ignoring");
        return;
    }
    return orvella::visit(
        Overloaded{
            [&](const SecretFetchResponse::Missing&) -> void {
                if (token) {
                    ORVELLA_LOG_INFO(target, "client token missing");
                    client_token_ = TokenSlot::ready(std::nullopt);
                } else {
                    ORVELLA_LOG_INFO(target, "client access state missing");
                    access_state_ = StateSlot::ready(std::nullopt);
                }
                return;
            },
            [&](const SecretFetchResponse::FetchError& error) -> void {
                if (token) {
                    ORVELLA_LOG_WARN(target, "client token fetch failed: " + error.message);
                    client_token_ = TokenSlot::failed(credential_fetch_failure(error.message));
                } else {
                    ORVELLA_LOG_WARN(target, "client access state fetch failed: " + error.message);
                    access_state_ = StateSlot::failed(credential_fetch_failure(error.message));
                }
                return;
            },
            [&](const SecretFetchResponse::Fetched& fetched) -> void {
                // An unreadable value counts as absent: the device signs in again.
                const auto& value = fetched.secret.value;
                if (token) {
                    auto parsed = ClientToken::try_from(value);
                    if (parsed) {
                        ORVELLA_LOG_INFO(target, "client token found");
                        client_token_ = TokenSlot::ready(std::move(parsed).value());
                    } else {
                        ORVELLA_LOG_ERROR(target, "invalid client token: " +
                                                      primitives::error::to_string(parsed.error()) +
                                                      ", ignoring");
                        client_token_ = TokenSlot::ready(std::nullopt);
                    }
                    return;
                }
                auto parsed = api::client::client_access_state_from_str(value);
                if (parsed) {
                    ORVELLA_LOG_INFO(target,
                                     "client access state found: " +
                                         std::string(api::client::to_string(parsed.value())));
                    access_state_ = StateSlot::ready(parsed.value());
                } else {
                    ORVELLA_LOG_ERROR(target, "invalid client access state: " +
                                                  api::error::to_string(parsed.error()) +
                                                  ", ignoring");
                    access_state_ = StateSlot::ready(std::nullopt);
                }
            },
        },
        response.value);
}

void S::on_deleted(const SecretDeleteResponse& response) {
    if (const auto* error = orvella::get_if<SecretDeleteResponse::DeleteError>(&response.value)) {
        // The orphan counts as gone.
        ORVELLA_LOG_ERROR(target, "failed to delete orphaned secret: " + error->message);
        if (cleared(client_token_)) {
            client_token_ = TokenSlot::ready(std::nullopt);
        }
        if (cleared(access_state_)) {
            access_state_ = StateSlot::ready(std::nullopt);
        }
        return;
    }
    const auto& key = orvella::get<SecretDeleteResponse::Deleted>(response.value).key;
    if (key == DeviceSecretKey::client_token(scope_)) {
        ORVELLA_LOG_INFO(target, "orphaned client token deleted");
        client_token_ = TokenSlot::ready(std::nullopt);
    } else if (key == DeviceSecretKey::client_access_state(scope_)) {
        ORVELLA_LOG_INFO(target, "orphaned client access state deleted");
        access_state_ = StateSlot::ready(std::nullopt);
    } else {
        ORVELLA_LOG_ERROR(target, "unexpected delete response: " +
                                      effects::secret::to_string(response) + ", ignoring");
    }
}

Outcome S::evaluate(S state) {
    for (const std::string* error :
         {state.client_token_.failure(), state.access_state_.failure()}) {
        if (error != nullptr) {
            ORVELLA_LOG_ERROR(target, "security context initialization failed: " + *error);
            return completing(SecurityContextResult::failed(*error));
        }
    }
    const auto* token = state.client_token_.ready_value();
    const auto* access_state = state.access_state_.ready_value();
    if (token == nullptr || access_state == nullptr) {
        return Continuing::rendering(std::move(state));
    }
    if (!*token && !*access_state) {
        ORVELLA_LOG_INFO(target, "no security context, transitioning to authenticating");
        return completing(SecurityContextResult::ready(std::nullopt));
    }
    if (!*access_state) {
        ORVELLA_LOG_WARN(target, "orphaned client token found without access state, deleting");
        state.client_token_ = TokenSlot::cleared();
        auto command = remove(DeviceSecretKey::client_token(state.scope_));
        return Continuing{std::move(state), std::move(command)};
    }
    if (!*token) {
        ORVELLA_LOG_WARN(target, "orphaned client access state found without token, deleting");
        state.access_state_ = StateSlot::cleared();
        auto command = remove(DeviceSecretKey::client_access_state(state.scope_));
        return Continuing{std::move(state), std::move(command)};
    }
    ORVELLA_LOG_INFO(target, "security context ready: " +
                                 std::string(api::client::to_string(**access_state)) + " client");
    return completing(
        SecurityContextResult::ready(SecurityContext{**access_state, std::move(*token)}));
}

Outcome S::evaluate_web(S state) {
    if (const auto* error = state.access_state_.failure()) {
        ORVELLA_LOG_ERROR(target, "web security context initialization failed: " + *error);
        return completing(SecurityContextResult::failed(*error));
    }
    const auto* access_state = state.access_state_.ready_value();
    if (access_state == nullptr) {
        return Continuing::rendering(std::move(state));
    }
    if (!*access_state) {
        ORVELLA_LOG_INFO(target, "no web security context, transitioning to authenticating");
        return completing(SecurityContextResult::ready(std::nullopt));
    }
    ORVELLA_LOG_INFO(target, "web security context ready: " +
                                 std::string(api::client::to_string(**access_state)) + " client");
    return completing(SecurityContextResult::ready(SecurityContext{**access_state, std::nullopt}));
}

}  // namespace orvella::model::initializing::security
