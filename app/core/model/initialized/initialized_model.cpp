/*
 * Runs the initialized phase as one of three kinds, signing in, signed in or marking the client as
 * invalidated, beside a system context that they share. Events are dispatched by type, and one
 * meant for another kind leaves the model as it was. A kind that continues has its state written
 * back in place; one that completes is replaced by the next kind or ends the phase with a restart
 * or a failure. Commands are mapped to InitializedEvent on the way out, and the last command of a
 * finished kind is passed on with whatever follows.
 */
#include "app/core/model/initialized/initialized_model.hpp"

#include <utility>

#include "app/core/effects/request.hpp"
#include "app/core/effects/secret/command.hpp"
#include "app/core/model/document_runtime_reset.hpp"
#include "app/core/state_machine/route.hpp"
#include "lib/log/log.hpp"
#include "lib/variant/overloaded.hpp"

namespace orvella::model::initialized {

using api::auth::authentication::ClientAuthenticationError;
using authenticated::AuthenticatedTransition;
using runtime::Command;

namespace {

constexpr auto target = "model::initialized";

// The lift functions are given to `map` and `map_event`. They wrap an inner event so that the
// answer to a command comes back in the form `update` takes and reaches the kind that asked.
InitializedEvent lift_authenticating(authenticating::AuthenticatingEvent event) {
    return {InitializedEvent::Authenticating{std::move(event)}};
}
InitializedEvent lift_authenticated(authenticated::AuthenticatedEvent event) {
    return {InitializedEvent::Authenticated{std::move(event)}};
}
InitializedEvent lift_marking(marking_client_invalidated::MarkingClientInvalidatedEvent event) {
    return {InitializedEvent::MarkingClientInvalidated{std::move(event)}};
}
InitializedEvent lift_system(system::SystemContextEvent event) {
    return {InitializedEvent::SystemContext{std::move(event)}};
}

// What a restart needs from this model, taken from the system context because the model itself
// ends. The deleted-account flag isn't filled in here; `update_marking` adds it.
InitializedTransition::Restart restart_values(const system::SystemContext& system) {
    return {system.launch_settings(), system.timezone};
}

InitializedTransition restart(const system::SystemContext& system) {
    return {restart_values(system)};
}

// Reasons with which the server ends this client for good.
bool ends_the_client(ClientAuthenticationError reason) {
    // True leads to the invalidation marker and a restart; false leads to clearing the credentials
    // and signing in again with the same identity. The cases are listed without a default, so a
    // compiler that warns about unhandled enumerators can point out a new one.
    switch (reason) {
        case ClientAuthenticationError::Revoked:
        case ClientAuthenticationError::ManualRevoke:
        case ClientAuthenticationError::RecoveryRevokeAll:
        case ClientAuthenticationError::AccountDeleted:
        case ClientAuthenticationError::LocalClientMissing:
            return true;
        case ClientAuthenticationError::Invalid:
        case ClientAuthenticationError::Expired:
        case ClientAuthenticationError::Inactive:
        case ClientAuthenticationError::Pending:
        case ClientAuthenticationError::Other:
            return false;
    }
    // Reached only by a value outside the listed enumerators, which is treated as not final.
    return false;
}

std::string delete_text(const effects::secret::SecretDeleteResponse& response) {
    const auto* error =
        orvella::get_if<effects::secret::SecretDeleteResponse::DeleteError>(&response.value);
    return error ? "delete error: " + error->message : "deleted";
}

Command<InitializedEvent> delete_credential(effects::secret::DeviceSecretKey key) {
    return effects::secret::command::delete_secret<InitializedEvent>(
        std::move(key), [](effects::secret::SecretDeleteResponse response) {
            return InitializedEvent{
                InitializedEvent::AuthenticationCredentialDeleted{std::move(response)}};
        });
}

}  // namespace

InitializedModel::Started InitializedModel::with_activity(
    system::SystemContext system, authenticating::AuthenticatingActivity::Started activity,
    const std::string& log_prefix) {
    // Only the command is moved out here; the state has to stay whole for the log text below and
    // is moved into the model last.
    auto lifted = std::move(activity.command).map(lift_authenticating);
    ORVELLA_LOG_INFO(target, log_prefix + activity.state.display_text());
    // Asked for while `system` is still at hand, before it moves into the model. Resuming sign-in
    // after a rejection builds its model without this method, so that path doesn't ask for another
    // first check here.
    auto first_check = system.fetch_time(system::NextCheck::NextQuarterHour).map(lift_system);
    return Started{InitializedModel(std::make_unique<authenticating::AuthenticatingActivity>(
                                        std::move(activity.state)),
                                    std::move(system)),
                   Command<InitializedEvent>::all(std::move(lifted), std::move(first_check))};
}

InitializedModel::Started InitializedModel::start_authenticating(
    system::SystemContext system, std::optional<authenticating::EarlierClient> earlier,
    bool session_damaged, bool account_deleted) {
    authenticating::AuthenticatingStart mode{authenticating::AuthenticatingStart::Fresh{}};
    // The order sets the priority: a deleted account outranks a damaged session, and both outrank
    // an earlier client. With `session_damaged` true and `earlier` present, the start is
    // AfterDamagedSession and `earlier` goes unused; with neither flag nor an earlier client, it
    // stays Fresh.
    if (account_deleted) {
        mode.value = authenticating::AuthenticatingStart::AfterAccountDeleted{};
    } else if (session_damaged) {
        mode.value = authenticating::AuthenticatingStart::AfterDamagedSession{};
    } else if (earlier) {
        mode.value =
            authenticating::AuthenticatingStart::LocalEncryptedContext{std::move(*earlier)};
    }
    // The activity reads `system`, so it has to be started before the next line moves the context
    // into the model.
    auto activity = authenticating::AuthenticatingActivity::start(std::move(mode), system);
    return with_activity(std::move(system), std::move(activity), "initialized: transitioning to ");
}

InitializedModel::Started InitializedModel::start_authenticated(
    system::SystemContext system, security::SecurityContext security,
    encrypted::EncryptedContext encrypted,
    effects::storage::files::layout::LocalClientScope scope) {
    // A warm boot doesn't begin in the signed-in kind. It enters the authenticating activity with
    // the given security context and identity, and `update_authenticating` switches to the session
    // once that activity completes.
    auto activity = authenticating::AuthenticatingActivity::start_warm_boot(
        std::move(security), std::move(encrypted), std::move(scope));
    return with_activity(std::move(system), std::move(activity),
                         "initialized: warm boot, transitioning to ");
}

InitializedModel::Started InitializedModel::start_marking_client_invalidated(
    system::SystemContext system, const effects::storage::files::layout::LocalClientScope& scope,
    Command<InitializedEvent> first, bool account_deleted) {
    auto marking = marking_client_invalidated::MarkingClientInvalidated::start(scope);
    // `first` is the caller's command, such as the last one of the session that ended. It is
    // already in the phase's event type, so only the marker's command is mapped, and both are
    // issued together.
    auto command = Command<InitializedEvent>::all(std::move(first),
                                                  std::move(marking.command).map(lift_marking));
    InitializedModel model(std::make_unique<marking_client_invalidated::MarkingClientInvalidated>(
                               std::move(marking.state)),
                           std::move(system));
    // The marking state is started from the scope alone and knows nothing of the reason, so the
    // model remembers the flag until the marker is stored.
    model.account_deleted_ = account_deleted;
    return Started{std::move(model), std::move(command)};
}

InitializedModel::Outcome InitializedModel::update(InitializedModel model, InitializedEvent event) {
    return orvella::visit(
        Overloaded{
            [&](InitializedEvent::Authenticating&& payload) -> Outcome {
                return update_authenticating(std::move(model), std::move(*payload.event));
            },
            [&](InitializedEvent::Authenticated&& payload) -> Outcome {
                return update_authenticated(std::move(model), std::move(*payload.event));
            },
            [&](InitializedEvent::MarkingClientInvalidated&& payload) -> Outcome {
                return update_marking(std::move(model), std::move(payload.event));
            },
            [&](InitializedEvent::SystemContext&& payload) -> Outcome {
                return update_system(std::move(model), std::move(payload.event));
            },
            [&](InitializedEvent::AuthenticationCredentialDeleted&& payload) -> Outcome {
                // The clean-up answers need no check of the kind: signing in has already resumed
                // when they arrive. Success and failure are logged, and the model carries on
                // unchanged.
                ORVELLA_LOG_INFO(target, "authentication credential delete response: " +
                                             delete_text(payload.response));
                return Outcome::continuing(std::move(model));
            },
            [&](InitializedEvent::DocumentRuntimeReset&& payload) -> Outcome {
                if (payload.error) {
                    ORVELLA_LOG_WARN(target,
                                     "document runtime reset after auth rejection failed: " +
                                         payload.error->to_string());
                } else {
                    ORVELLA_LOG_INFO(target, "document runtime reset after auth rejection");
                }
                return Outcome::continuing(std::move(model));
            },
        },
        std::move(event.value));
}

InitializedModel::Outcome InitializedModel::update_authenticating(
    InitializedModel model, authenticating::AuthenticatingEvent event) {
    // Index 0 of `kind_` is the authenticating activity, 1 the signed-in model and 2 the marking
    // state. The handlers pick their kind by these numbers, so reordering the variant means
    // changing each of them.
    auto* kind = orvella::get_if<0>(&model.kind_);
    if (kind == nullptr) {
        // Reached when an answer arrives for an activity that has since been replaced. The model
        // goes back as it was, with a command that reports the event.
        auto command = state_machine::route::invalid<InitializedEvent>([&event] {
            return "authenticating event received outside authenticating kind: " +
                   wire::debug_string(event);
        });
        return Outcome::Continuing{std::move(model), std::move(command)};
    }
    // The activity is moved out from behind its pointer, while the pointer itself stays in place.
    // If the activity continues, its new state is assigned through the same pointer; if not, the
    // emptied object is replaced below.
    auto outcome = authenticating::AuthenticatingActivity::update(std::move(**kind),
                                                                  std::move(event), model.system_)
                       .map_event(lift_authenticating);
    if (auto* kept = orvella::get_if<0>(&outcome.arm)) {
        **kind = std::move(kept->state);
        return Outcome::Continuing{std::move(model), std::move(kept->command)};
    }
    auto& finished = orvella::get<1>(outcome.arm);
    auto& session = finished.transition;
    // Completion hands over all that a session needs. The system context stays in the model, which
    // lends it the base address of the API here.
    auto started = authenticated::AuthenticatedModel::start(
        std::move(session.security), std::move(session.encrypted), std::move(session.cloud_file),
        std::move(session.scope), model.system_.api_base_url, std::move(session.recovery_key));
    ORVELLA_LOG_INFO(target, "transitioning to " + started.state.display_text());
    // The finished activity may still have work to issue, so its last command joins the first one
    // of the session. `map_event` has already lifted the former; only the latter needs mapping.
    auto command = Command<InitializedEvent>::all(
        std::move(finished.command), std::move(started.command).map(lift_authenticated));
    // Destroys the activity, so `kind` must not be used from here on.
    model.kind_ = std::make_unique<authenticated::AuthenticatedModel>(std::move(started.state));
    return Outcome::Continuing{std::move(model), std::move(command)};
}

InitializedModel::Outcome InitializedModel::update_authenticated(
    InitializedModel model, authenticated::AuthenticatedEvent event) {
    auto* kind = orvella::get_if<1>(&model.kind_);
    if (kind == nullptr) {
        auto command = state_machine::route::invalid<InitializedEvent>(
            "authenticated event received outside authenticated kind");
        return Outcome::Continuing{std::move(model), std::move(command)};
    }
    // Works as in `update_authenticating`: the state is moved out, then either written back or
    // left behind.
    auto outcome = authenticated::AuthenticatedModel::update_with_context(
                       std::move(**kind), std::move(event), model.system_)
                       .map_event(lift_authenticated);
    if (auto* kept = orvella::get_if<0>(&outcome.arm)) {
        **kind = std::move(kept->state);
        return Outcome::Continuing{std::move(model), std::move(kept->command)};
    }
    auto& finished = orvella::get<1>(outcome.arm);
    // Only the system context is taken on from the model. The session's object is dropped with the
    // rest, and what follows is built anew from the transition.
    return complete_authenticated(std::move(model.system_), std::move(finished.transition),
                                  std::move(finished.command));
}

InitializedModel::Outcome InitializedModel::complete_authenticated(
    system::SystemContext system, AuthenticatedTransition transition,
    Command<InitializedEvent> command) {
    // Logging out restarts the phase, an accepted account deletion goes to the marker, and a
    // rejection takes one of two ways by its reason. The session's last command is passed on in
    // each case.
    return orvella::visit(
        Overloaded{
            [&](const AuthenticatedTransition::LoggedOut&) -> Outcome {
                ORVELLA_LOG_INFO(target, "user logged out, transitioning to re-initialization");
                return Outcome::Completing{restart(system), std::move(command)};
            },
            [&](AuthenticatedTransition::AccountDeleted& deleted) -> Outcome {
                ORVELLA_LOG_INFO(target, "account deletion accepted by cloud");
                return start_marking_client_invalidated(std::move(system), deleted.scope,
                                                        std::move(command), true);
            },
            [&](AuthenticatedTransition::AuthenticationRejected& rejected) -> Outcome {
                // A rejection without a reason counts as not final. So Revoked goes to the marker,
                // while Expired or no reason at all falls through to the clean-up and a new
                // sign-in.
                if (rejected.reason && ends_the_client(*rejected.reason)) {
                    ORVELLA_LOG_INFO(
                        target,
                        "cloud reported terminal client invalidation; marking local session for "
                        "cleanup",
                        {{"auth_rejection",
                          std::string(api::auth::authentication::to_string(*rejected.reason))}});
                    // A deletion learned from a rejection sets the same flag as one accepted in
                    // the session, whereas Revoked takes the same path with the flag false.
                    const bool account_deleted =
                        *rejected.reason == ClientAuthenticationError::AccountDeleted;
                    return start_marking_client_invalidated(std::move(system), rejected.scope,
                                                            std::move(command), account_deleted);
                }
                ORVELLA_LOG_INFO(target,
                                 "authentication context rejected, clearing scoped credentials and "
                                 "resuming authentication");
                // The keys are made from the scope before it is moved into the new activity below.
                auto deletes = delete_credential(
                    effects::secret::DeviceSecretKey::client_access_state(rejected.scope));
                // The access state is deleted in either case, the client token only if the session
                // reports having one.
                if (rejected.has_client_token) {
                    deletes.append(delete_credential(
                        effects::secret::DeviceSecretKey::client_token(rejected.scope)));
                }
                auto reset = reset_document_runtime().map([](DocumentRuntimeReset error) {
                    return InitializedEvent{
                        InitializedEvent::DocumentRuntimeReset{std::move(error)}};
                });
                // Signing in resumes without a restart. The encrypted identity and the scope are
                // carried over, so only the credentials are given up, and the reason goes along
                // with them to the activity.
                auto activity = authenticating::AuthenticatingActivity::start(
                    {authenticating::AuthenticatingStart::AfterAuthRejection{
                        {std::move(rejected.encrypted), std::move(rejected.scope)},
                        rejected.reason}},
                    system);
                // Signing in doesn't wait for the clean-up: the activity's first command, the
                // reset, the deletions and the session's last command are issued together, and the
                // answers to the reset and deletions are only logged.
                auto all = Command<InitializedEvent>::all(
                    std::move(activity.command).map(lift_authenticating), std::move(reset),
                    std::move(deletes), std::move(command));
                return Outcome::Continuing{
                    InitializedModel(std::make_unique<authenticating::AuthenticatingActivity>(
                                         std::move(activity.state)),
                                     std::move(system)),
                    std::move(all)};
            },
        },
        transition.value);
}

InitializedModel::Outcome InitializedModel::update_marking(
    InitializedModel model, marking_client_invalidated::MarkingClientInvalidatedEvent event) {
    // The marking state is the third kind; an event for it that comes at another time changes
    // nothing.
    auto* kind = orvella::get_if<2>(&model.kind_);
    if (kind == nullptr) {
        auto command = state_machine::route::invalid<InitializedEvent>(
            "client-invalidation marker event outside marker state");
        return Outcome::Continuing{std::move(model), std::move(command)};
    }
    auto outcome = marking_client_invalidated::MarkingClientInvalidated::update(std::move(**kind),
                                                                                std::move(event))
                       .map_event(lift_marking);
    if (auto* kept = orvella::get_if<0>(&outcome.arm)) {
        **kind = std::move(kept->state);
        return Outcome::Continuing{std::move(model), std::move(kept->command)};
    }
    auto& finished = orvella::get<1>(outcome.arm);
    if (auto* failed =
            orvella::get_if<marking_client_invalidated::MarkingClientInvalidatedTransition::Failed>(
                &finished.transition.value)) {
        // If the marker couldn't be stored, the phase ends as failed. The restart values go with
        // the message, so the receiver has what it needs to start again.
        return Outcome::Completing{{InitializedTransition::Failed{std::move(failed->message),
                                                                  restart_values(model.system_)}},
                                   std::move(finished.command)};
    }
    ORVELLA_LOG_INFO(target, "client-invalidation marker stored; restarting initialization");
    auto values = restart_values(model.system_);
    // The flag set when marking began leaves the model here, with the restart that follows a
    // stored marker.
    values.account_deleted = model.account_deleted_;
    return Outcome::Completing{{std::move(values)}, std::move(finished.command)};
}

InitializedModel::Outcome InitializedModel::update_system(InitializedModel model,
                                                          system::SystemContextEvent event) {
    // Updates the context in place, whichever kind is running, and gives back either a command to
    // issue or an error.
    auto command = model.system_.update(std::move(event));
    if (!command) {
        // A failed update ends the whole phase, even in the middle of a session: the kind is
        // dropped, and the transition carries the cause and the restart values.
        return Outcome::Completing::rendering({InitializedTransition::Failed{
            "Could not update the calendar: " + temporal::error::to_string(command.error()),
            restart_values(model.system_)}});
    }
    return Outcome::Continuing{std::move(model), std::move(command).value().map(lift_system)};
}

}  // namespace orvella::model::initialized
