/*
 * Drives the signed-in phase as a state machine: one cloud session that lasts throughout, and
 * beside it one kind at a time, which is locked, activating, active, failed or logging out. An
 * event enters through update_with_context, route picks a handler by the event's case, and
 * handlers bound to one kind refuse the event in another. Handlers own the model while they work
 * and return it in a continuing outcome, or end the phase with a completing one. Since the kind is
 * moved from and replaced in place, an open workspace has to be ended and messages about the kind
 * built before that happens.
 */
#include "app/core/model/initialized/authenticated/authenticated_model.hpp"

#include <utility>
#include <vector>

#include "app/core/effects/http/client_requests.hpp"
#include "app/core/effects/request.hpp"
#include "app/core/effects/storage/set_aside.hpp"
#include "app/core/model/document_runtime_reset.hpp"
#include "app/core/model/initialized/authenticated/lift.hpp"
#include "app/core/model/initialized/authenticated/log_target.hpp"
#include "app/core/model/initialized/authenticated/server_answers.hpp"
#include "app/core/state_machine/route.hpp"
#include "lib/log/log.hpp"
#include "lib/variant/overloaded.hpp"

namespace orvella::model::initialized::authenticated {

namespace {

using Command = AuthenticatedModel::Command;
using Kind = AuthenticatedModelKind;

Command render() {
    return effects::render<AuthenticatedEvent>();
}

// What the session lends the open workspace for one call.
active::ActiveContext active_context(const cloud_session::CloudSession& session,
                                     const system::SystemContext& system) {
    return {session.snapshot,     session.encrypted_context, session.scope,
            session.api_base_url, session.security_context,  system};
}

// The answer returns as DocumentRuntimeReset, which route merely logs, so no later step waits for
// the reset or depends on its success.
Command reset_documents() {
    return reset_document_runtime().map([](DocumentRuntimeReset error) {
        return AuthenticatedEvent{AuthenticatedEvent::DocumentRuntimeReset{std::move(error)}};
    });
}

// Appends to the caller's command, so what the caller queued earlier, such as a document reset,
// stays in front. No recovery key is passed: only a key given to AuthenticatedModel::start reaches
// a workspace.
Kind::Active start_active(const cloud_session::CloudSession& session, Command& command) {
    auto started = active::ActiveModel::start(session.scope, std::nullopt);
    command.append(std::move(started.command).map(lift_active));
    return {std::move(started.state)};
}

// Sets the stored workspace's files aside one after the other, then restarts the failed workspace
// whether or not each move succeeded: a file still in place fails the start again and keeps the
// way on.
Command set_aside_then_restart(std::vector<effects::storage::path::StorageFilePath> files,
                               effects::storage::set_aside::SetAsideReason reason) {
    // End of the chain, and also the way for an empty list: the restart is sent as an event, so it
    // passes through update_failed like one from the screen. If the model has left the failed kind
    // by then, it is refused there.
    if (files.empty()) {
        return Command::event(lift_failed(failed::FailedEvent{failed::FailedEvent::Restart{}}));
    }
    // With files A and B, this call moves A and keeps {B} in the answer handler. A's answer calls
    // again with {B}, which moves B and keeps {}; B's answer calls with {} and sends the restart.
    auto file = files.front();
    files.erase(files.begin());
    return effects::storage::set_aside::set_aside<AuthenticatedEvent>(
        file,
        [rest = std::move(files),
         reason](const effects::storage::response::StorageRenameResponse&) {
            return set_aside_then_restart(rest, reason);
        },
        reason);
}

// Files encrypted to other keys are intact: their kept names say so, apart from damaged copies.
effects::storage::set_aside::SetAsideReason set_aside_reason(const failed::FailureReason& reason) {
    using effects::storage::set_aside::SetAsideReason;
    return orvella::holds_alternative<failed::FailureReason::KeyMismatch>(reason.value)
               ? SetAsideReason::OtherKeys
               : SetAsideReason::Damaged;
}

// Returns a freshly made locked activity, so nothing entered during an earlier lock is carried
// over.
Kind::Locked entering_locked() {
    ORVELLA_LOG_INFO(log_target, "entering locked activity");
    return {};
}

// The message of an event refused in the current kind, "<what> but kind is <kind>".
auto kind_mismatch(const char* what, const Kind& kind) {
    // The text is put together when the returned function is called, and `kind` is held by
    // reference. It must therefore be called before the model that owns the kind is moved or its
    // kind replaced.
    return [what, &kind] { return std::string(what) + " but kind is " + to_string(kind); };
}

}  // namespace

// Goes into display_text and into the messages for refused events.
std::string to_string(const AuthenticatedModelKind& kind) {
    return orvella::visit(
        [](const auto& held) -> std::string {
            using Held = std::remove_cvref_t<decltype(held)>;
            if constexpr (std::is_same_v<Held, Kind::Locked>) {
                return "locked: " + locked::to_string(held.activity);
            } else if constexpr (std::is_same_v<Held, Kind::Activating>) {
                return "activating: activating";
            } else if constexpr (std::is_same_v<Held, Kind::Active>) {
                return "active: " + active::to_string(held.model);
            } else if constexpr (std::is_same_v<Held, Kind::LoggingOut>) {
                return "logging out: " + logging_out::to_string(held.activity);
            } else {
                // Takes whatever the branches above leave, which is the failed kind. A new kind
                // needs its own branch, or it would be treated as failed.
                return "failed: " + failed::to_string(held.activity);
            }
        },
        kind.value);
}

std::string AuthenticatedModel::display_text() const {
    return "authenticated: " + to_string(kind_);
}

// Defaulted outside the class, so the moves and the destructor are compiled in this file alone.
// The handlers rely on the moves, as they pass the model by value.
AuthenticatedModel::AuthenticatedModel(AuthenticatedModel&& other) noexcept = default;
AuthenticatedModel& AuthenticatedModel::operator=(AuthenticatedModel&& other) noexcept = default;
AuthenticatedModel::~AuthenticatedModel() = default;

// Picks the first kind from the stored state and starts the session's own traffic beside it, so
// the server is asked for news even while the model is locked or activating.
AuthenticatedModel::Started AuthenticatedModel::start(
    security::SecurityContext security, encrypted::EncryptedContext encrypted,
    effects::storage::files::CloudFile cloud_file,
    effects::storage::files::layout::LocalClientScope scope, std::string api_base_url,
    std::optional<encryption::recovery_key::RecoveryKeyPayload> recovery_key) {
    auto kind_command = Command::done();
    // Activating is the value that stays when neither the locked nor the active branch replaces
    // it.
    Kind kind{Kind::Activating{}};
    // The lock is tested first: a locked client whose access is not active either starts as
    // locked, and its access state is looked at again after the unlock, in kind_for_current_state.
    if (!encrypted.is_unlocked()) {
        kind.value = entering_locked();
    } else if (cloud_file.snapshot.access_state() != api::client::ClientAccessState::Active) {
        ORVELLA_LOG_INFO(log_target, "entering activating activity");
    } else {
        // `scope` is copied here because the session takes it over below. The recovery key is used
        // in this branch alone; a start as locked or activating drops it.
        auto started = active::ActiveModel::start(scope, std::move(recovery_key));
        kind_command = std::move(started.command).map(lift_active);
        kind.value = Kind::Active{std::move(started.state)};
    }
    // Has to come before the session is built, which moves both the snapshot and the security
    // context away.
    security.apply_client_snapshot_access_state(cloud_file.snapshot.access_state());
    cloud_session::CloudSession session{std::move(encrypted),
                                        std::move(api_base_url),
                                        std::move(cloud_file.snapshot),
                                        std::move(security),
                                        std::move(scope),
                                        {},
                                        {{1, 0}, {30, 0}, 4'294'967'295U},
                                        false,
                                        cloud_file.received_at};
    auto command = Command::all(std::move(session.open_stream()).map(lift_session),
                                std::move(session.poll()).map(lift_session),
                                std::move(session.check_session()).map(lift_session),
                                std::move(kind_command), render());
    return Started{AuthenticatedModel(std::move(session), std::move(kind)), std::move(command)};
}

// Chooses between activating and active for a session that is already unlocked; it does not test
// the lock itself, so the caller must have unlocked first.
AuthenticatedModel::KindStart AuthenticatedModel::kind_for_current_state(
    const cloud_session::CloudSession& session) {
    if (session.snapshot.access_state() != api::client::ClientAccessState::Active) {
        ORVELLA_LOG_INFO(log_target, "entering activating activity");
        return {{Kind::Activating{}}, Command::done()};
    }
    auto command = Command::done();
    auto active = start_active(session, command);
    return {{std::move(active)}, std::move(command)};
}

// For callers that know the workspace is open, so another kind is logged as an error; the model is
// left unchanged in that case.
AuthenticatedModel::Command AuthenticatedModel::reconcile_active(
    AuthenticatedModel& model, const system::SystemContext& system) {
    auto* active = orvella::get_if<Kind::Active>(&model.kind_.value);
    if (active == nullptr) {
        ORVELLA_LOG_ERROR(log_target, "reconcile_active called with non-Active kind");
        return Command::done();
    }
    const auto context = active_context(model.session_, system);
    return active->model.reconcile_with(context).map(lift_active);
}

// Unlike reconcile_active this may be called in any kind: a write can be refused with no workspace
// open, and then there is nobody to tell and nothing is logged.
AuthenticatedModel::Command AuthenticatedModel::note_refused_write(
    AuthenticatedModel& model, effects::storage::StorageFailureKind kind,
    const system::SystemContext& system) {
    auto* active = orvella::get_if<Kind::Active>(&model.kind_.value);
    if (active == nullptr) {
        return Command::done();
    }
    const auto context = active_context(model.session_, system);
    return active->model.note_refused_write(kind, context).map(lift_active);
}

// Builds the new kind but does not install it. The caller must end an open workspace first and
// then replace the kind.
AuthenticatedModel::KindStart AuthenticatedModel::start_logging_out(
    cloud_session::CloudSession& session, const std::string& api_base_url) {
    auto [activity, command] = logging_out::LoggingOutActivity::start(session, api_base_url);
    return {{Kind::LoggingOut{std::move(activity)}}, std::move(command)};
}

// Leaves the kind in place and gives back just the closing command. Callers run it before they
// replace the kind or give the model up, since the workspace is gone afterwards.
AuthenticatedModel::Command AuthenticatedModel::end_open_workspace(AuthenticatedModelKind& kind) {
    auto* active = orvella::get_if<Kind::Active>(&kind.value);
    return active != nullptr ? active->model.end().map(lift_active) : Command::done();
}

// Ends the phase after the server refused the session's credentials. The session is consumed and
// turned into the transition, so the model cannot be used again.
AuthenticatedModel::Outcome AuthenticatedModel::reject(
    AuthenticatedModel model,
    std::optional<api::auth::authentication::ClientAuthenticationError> reason) {
    auto ended = end_open_workspace(model.kind_);
    auto rejected =
        cloud_session::CloudSession::authentication_rejected(std::move(model.session_), reason);
    ORVELLA_LOG_WARN(log_target, "cloud session reported auth rejection");
    return Outcome::Completing{AuthenticatedTransition{std::move(rejected)},
                               Command::all(std::move(ended), render())};
}

// Does nothing unless a workspace is open, so update_with_context may call it without looking at
// the kind.
AuthenticatedModel::Command AuthenticatedModel::note_server_answer(
    AuthenticatedModel& model, const system::SystemContext& system) {
    auto* active = orvella::get_if<Kind::Active>(&model.kind_.value);
    if (active == nullptr) {
        return Command::done();
    }
    const auto context = active_context(model.session_, system);
    return active->model.note_server_answer(context).map(lift_active);
}

AuthenticatedModel::Outcome AuthenticatedModel::update_with_context(
    AuthenticatedModel model, AuthenticatedEvent event, const system::SystemContext& system) {
    // Read before the event is consumed; the open workspace hears it once the event was routed.
    const bool answered = answered_by_server(event);
    auto outcome = route(std::move(model), std::move(event), system);
    // Looks at the model as routing left it: if the event closed the workspace, note_server_answer
    // finds none and adds nothing. A completing outcome has no model left to tell.
    if (auto* kept = orvella::get_if<0>(&outcome.arm); kept != nullptr && answered) {
        kept->command.append(note_server_answer(kept->state, system));
    }
    return outcome;
}

AuthenticatedModel::Outcome AuthenticatedModel::route(AuthenticatedModel model,
                                                      AuthenticatedEvent event,
                                                      const system::SystemContext& system) {
    using Event = AuthenticatedEvent;
    // In each branch the command is built before `model` is moved into the outcome, because
    // references such as `kind` point into it.
    return orvella::visit(
        Overloaded{
            [&](Event::Session&& payload) -> Outcome {
                return update_cloud_session(std::move(model), std::move(payload.event), system);
            },
            [&](Event::Locked&& payload) -> Outcome {
                auto& kind = model.kind_;
                auto* locked = orvella::get_if<Kind::Locked>(&kind.value);
                if (locked == nullptr) {
                    auto command =
                        state_machine::route::invalid<Event>(kind_mismatch("locked event", kind));
                    return Outcome::Continuing{std::move(model), std::move(command)};
                }
                // The activity borrows the encrypted context and the scope from the session. The
                // unlock itself happens later, in update_locked_answer, once the secret has been
                // stored.
                auto command =
                    locked->activity.update(std::move(payload.event),
                                            model.session_.encrypted_context, model.session_.scope);
                return Outcome::Continuing{std::move(model), std::move(command)};
            },
            [&](Event::Logout&&) -> Outcome {
                auto& kind = model.kind_;
                // Drops what was entered for an unlock before the logout starts.
                if (auto* locked = orvella::get_if<Kind::Locked>(&kind.value)) {
                    locked->activity.clear_candidate();
                }
                // Must precede the assignment to `kind` below, which destroys the workspace. Its
                // command also goes first in the combined one.
                auto ended = end_open_workspace(kind);
                auto started = start_logging_out(model.session_, system.api_base_url);
                kind = std::move(started.kind);
                return Outcome::Continuing{
                    std::move(model), Command::all(std::move(ended), std::move(started.command))};
            },
            [&](Event::RevokeClient&& payload) -> Outcome {
                return revoke(std::move(model), payload.client_id);
            },
            [&](Event::Failed&& payload) -> Outcome {
                return update_failed(std::move(model), std::move(payload.event), system);
            },
            [&](Event::Activating&&) -> Outcome {
                auto& kind = model.kind_;
                auto command = orvella::holds_alternative<Kind::Activating>(kind.value)
                                   ? Command::done()
                                   : state_machine::route::invalid<Event>(
                                         kind_mismatch("activating event", kind));
                return Outcome::Continuing{std::move(model), std::move(command)};
            },
            [&](Event::Active&& payload) -> Outcome {
                return update_active(std::move(model), std::move(payload.event), system);
            },
            [&](Event::SecretStored&& payload) -> Outcome {
                ORVELLA_LOG_INFO(log_target, "secret store response: " +
                                                 effects::secret::to_string(payload.response));
                return Outcome::continuing(std::move(model));
            },
            [&](OneOf<Event::UnlockIdentityValidated, Event::UnlockSecretStored> auto&& payload)
                -> Outcome {
                // The visit has taken the payload out of the event, so it is wrapped again: both
                // unlock answers share one handler that tells them apart by case.
                return update_locked_answer(std::move(model), Event{std::move(payload)});
            },
            [&](Event::DocumentRuntimeReset&& payload) -> Outcome {
                if (payload.error) {
                    ORVELLA_LOG_WARN(
                        log_target, "document runtime reset failed: " + payload.error->to_string());
                } else {
                    ORVELLA_LOG_INFO(log_target, "document runtime reset");
                }
                return Outcome::continuing(std::move(model));
            },
            [&](Event::LoggingOut&& payload) -> Outcome {
                auto& kind = model.kind_;
                auto* logging_out = orvella::get_if<Kind::LoggingOut>(&kind.value);
                if (logging_out == nullptr) {
                    auto command = state_machine::route::invalid<Event>(
                        kind_mismatch("logging out event", kind));
                    return Outcome::Continuing{std::move(model), std::move(command)};
                }
                // The activity is moved out for the update and must be put back below when logging
                // out goes on.
                auto outcome = logging_out::LoggingOutActivity::update(
                    std::move(logging_out->activity), std::move(payload.event));
                if (auto* kept = orvella::get_if<0>(&outcome.arm)) {
                    logging_out->activity = std::move(kept->state);
                    return Outcome::Continuing{std::move(model), std::move(kept->command)};
                }
                // Logging out finished. The model is not returned, so the session ends with it.
                return Outcome::Completing::rendering({AuthenticatedTransition::LoggedOut{}});
            },
            [&](Event::ClientRevoked&& payload) -> Outcome {
                return client_revoked(std::move(model), std::move(payload.result));
            },
        },
        std::move(event.value));
}

// Handles the two answers of an unlock in turn. Validating the identity leads to a further command
// from the locked activity; the answer to storing the secret decides whether the session is
// unlocked.
AuthenticatedModel::Outcome AuthenticatedModel::update_locked_answer(AuthenticatedModel model,
                                                                     AuthenticatedEvent event) {
    auto* locked = orvella::get_if<Kind::Locked>(&model.kind_.value);
    if (auto* validated =
            orvella::get_if<AuthenticatedEvent::UnlockIdentityValidated>(&event.value)) {
        auto command = locked == nullptr
                           ? state_machine::route::invalid<AuthenticatedEvent>(
                                 "identity validation response received outside locked activity")
                           : locked->activity.on_identity_validated(std::move(validated->response),
                                                                    model.session_.scope);
        return Outcome::Continuing{std::move(model), std::move(command)};
    }
    if (locked == nullptr) {
        auto command = state_machine::route::invalid<AuthenticatedEvent>(
            "unlock secret response received outside locked activity");
        return Outcome::Continuing{std::move(model), std::move(command)};
    }
    auto stored = locked->activity.on_secret_stored(
        std::move(orvella::get<AuthenticatedEvent::UnlockSecretStored>(event.value).response),
        model.session_.scope);
    // The activity answers with either a command, which means the model stays locked, or the
    // passphrase, which means the unlock may go ahead.
    if (auto* command = orvella::get_if<Command>(&stored)) {
        return Outcome::Continuing{std::move(model), std::move(*command)};
    }
    // The session is unlocked before the next kind is chosen, so that a workspace started below
    // works with an unlocked context.
    cloud_session::CloudSession::unlock_after_secret_stored(
        model.session_, std::move(orvella::get<encryption::passphrase::Passphrase>(stored)));
    auto next = kind_for_current_state(model.session_);
    model.kind_ = std::move(next.kind);
    return Outcome::Continuing{std::move(model), Command::all(std::move(next.command), render())};
}

// Lends the session to the open workspace for one event and then applies the result to both. When
// the workspace finishes, its transition decides the next kind and what changes in the session.
AuthenticatedModel::Outcome AuthenticatedModel::update_active(AuthenticatedModel model,
                                                              active::ActiveModelEvent event,
                                                              const system::SystemContext& system) {
    auto* held = orvella::get_if<Kind::Active>(&model.kind_.value);
    if (held == nullptr) {
        auto command = state_machine::route::invalid<AuthenticatedEvent>(
            kind_mismatch("active event", model.kind_));
        return Outcome::Continuing{std::move(model), std::move(command)};
    }
    auto& session = model.session_;
    const auto context = active_context(session, system);
    // Moves the workspace out of the kind. Each way on from here must put one back, set another
    // kind or complete the phase, or an empty shell would stay behind as active.
    auto outcome = active::ActiveModel::update(std::move(held->model), std::move(event), context)
                       .map_event(lift_active);
    if (auto* kept = orvella::get_if<0>(&outcome.arm)) {
        held->model = std::move(kept->state);
        // Asked after each kept update, using the new state: a workspace that waits for fresh
        // client data gets a session poll added to its own command.
        if (held->model.is_waiting_for_client_refresh()) {
            kept->command.append(std::move(session.poll_when_idle()).map(lift_session));
        }
        return Outcome::Continuing{std::move(model), std::move(kept->command)};
    }
    auto& finished = orvella::get<1>(outcome.arm);
    auto command = std::move(finished.command);
    return orvella::visit(
        [&model, &command](auto&& transition) -> Outcome {
            using Transition = std::remove_cvref_t<decltype(transition)>;
            using Active = active::ActiveTransition;
            if constexpr (std::is_same_v<Transition, Active::Failed>) {
                ORVELLA_LOG_ERROR(
                    log_target, "active sub-phase failed: " + failed::to_string(transition.reason));
                model.kind_.value =
                    Kind::Failed{failed::FailedActivity(std::move(transition.reason))};
                // The failed workspace has just been destroyed, so the document runtime is reset
                // as well; a later restart begins with a reset of its own.
                command.append(reset_documents());
            } else if constexpr (std::is_same_v<Transition, Active::Locked>) {
                ORVELLA_LOG_INFO(log_target, "encrypted context locked");
                model.kind_.value = entering_locked();
                // The locked context replaces the unlocked one in the session. Setting the kind
                // alone would show the locked screen while the session still held the open
                // secrets.
                model.session_.encrypted_context = std::move(transition.encrypted);
            } else if constexpr (std::is_same_v<Transition, Active::EncryptedContextReplaced>) {
                ORVELLA_LOG_INFO(log_target, "local passphrase changed");
                model.session_.encrypted_context = std::move(transition.encrypted);
                // The workspace goes on: the transition carries the model back, and it is
                // reinstalled as it is instead of being started anew.
                model.kind_.value = Kind::Active{std::move(transition.model)};
            } else {
                // Remaining case, a deleted account: the phase completes with the client's scope
                // and skips the render below, which serves the three cases that continue.
                return Outcome::Completing{
                    AuthenticatedTransition{
                        AuthenticatedTransition::AccountDeleted{model.session_.scope}},
                    std::move(command)};
            }
            command.append(render());
            return Outcome::Continuing{std::move(model), std::move(command)};
        },
        std::move(finished.transition.value));
}

AuthenticatedModel::Outcome AuthenticatedModel::update_failed(AuthenticatedModel model,
                                                              failed::FailedEvent event,
                                                              const system::SystemContext& system) {
    auto* held = orvella::get_if<Kind::Failed>(&model.kind_.value);
    if (held == nullptr) {
        auto command = state_machine::route::invalid<AuthenticatedEvent>(
            kind_mismatch("failed event", model.kind_));
        return Outcome::Continuing{std::move(model), std::move(command)};
    }
    // Taken before the activity is moved into its update; the download branch needs the reason to
    // find the files and to rebuild the activity.
    auto reason = held->activity.reason();
    auto outcome = failed::FailedActivity::update(std::move(held->activity), std::move(event))
                       .map_event(lift_failed);
    if (auto* kept = orvella::get_if<0>(&outcome.arm)) {
        held->activity = std::move(kept->state);
        return Outcome::Continuing{std::move(model), std::move(kept->command)};
    }
    auto& finished = orvella::get<1>(outcome.arm);
    // No workspace is open in the failed kind, so unlike the Logout event in route there is
    // nothing to end first.
    if (orvella::holds_alternative<failed::FailedEvent::Logout>(finished.transition.value)) {
        auto started = start_logging_out(model.session_, system.api_base_url);
        model.kind_ = std::move(started.kind);
        return Outcome::Continuing{std::move(model), std::move(started.command)};
    }
    if (orvella::holds_alternative<failed::FailedEvent::DownloadAgain>(finished.transition.value)) {
        // The bootstrap restarts only once the files are out of the way: with no stored
        // workspace left it downloads it from the server, carrying the intact upload outbox.
        // The screen stays until then.
        ORVELLA_LOG_INFO(log_target, "setting the stored workspace aside to download it again");
        // Both arguments read `reason`, so it may be moved into the new activity only after this
        // line. A key mismatch marks the files as OtherKeys, another reason as Damaged.
        auto command = set_aside_then_restart(*reason.set_aside_files(), set_aside_reason(reason));
        // The update consumed the old activity, so it is made again from the same reason. The
        // Restart sent at the end of the chain needs the model to be in the failed kind still.
        held->activity = failed::FailedActivity(std::move(reason));
        return Outcome::Continuing{std::move(model), std::move(command)};
    }
    ORVELLA_LOG_INFO(log_target, "restart from failed; re-running active bootstrap");
    // The reset is queued first, then start_active appends the bootstrap and the render comes
    // last.
    auto command = reset_documents();
    model.kind_.value = start_active(model.session_, command);
    command.append(render());
    return Outcome::Continuing{std::move(model), std::move(command)};
}

// Sends the request and changes nothing in the model; the effect shows when ClientRevoked comes
// back. The kind is not checked, since the request needs just the session.
AuthenticatedModel::Outcome AuthenticatedModel::revoke(AuthenticatedModel model,
                                                       const std::string& client_id) {
    auto parsed = api::id::ClientPublicId::from_str(client_id);
    // Text that is no client identifier sends nothing: it is logged, and a render is asked for.
    if (!parsed) {
        ORVELLA_LOG_WARN(log_target, "invalid revoke client id event ignored");
        return Outcome::Continuing{std::move(model), render()};
    }
    const auto& session = model.session_;
    auto command = effects::http::command::client::revoke_client<AuthenticatedEvent>(
        session.scope.environment,
        effects::environment::ApiBaseUrl::from_text(session.api_base_url), session.authentication(),
        api::client::revoke::PostClientRevokeRequest{*parsed},
        [](effects::http::types::EmptyCloudResponse result) {
            return AuthenticatedEvent{AuthenticatedEvent::ClientRevoked{std::move(result)}};
        });
    return Outcome::Continuing{std::move(model), std::move(command)};
}

// The client is not struck from the local snapshot on success. The session is polled instead, so
// the new state comes from the server; poll_unless_pending leaves a poll already under way to do
// that.
AuthenticatedModel::Outcome AuthenticatedModel::client_revoked(
    AuthenticatedModel model, effects::http::types::EmptyCloudResponse result) {
    if (result) {
        auto command = std::move(model.session_.poll_unless_pending()).map(lift_session);
        return Outcome::Continuing{std::move(model), std::move(command)};
    }
    const auto& error = result.error();
    const auto text = effects::http::types::to_string(error);
    // An authentication failure concerns the whole session and not just this request, so it ends
    // the phase through reject. Other errors are logged, and the model goes on as it was with a
    // render.
    if (auto failure = cloud_session::authentication_failure(error)) {
        ORVELLA_LOG_WARN(log_target, "revoke client auth rejected: " + text);
        return reject(std::move(model), failure->reason);
    }
    ORVELLA_LOG_WARN(log_target, "revoke client failed: " + text);
    return Outcome::Continuing{std::move(model), render()};
}

}  // namespace orvella::model::initialized::authenticated
