// The signed-in session's handling of its cloud session's events: the session itself changes in
// cloud_session::step; here the kinds follow a changed access state and a newly stored snapshot.
#include <utility>

#include "app/core/effects/request.hpp"
#include "app/core/effects/secret/command.hpp"
#include "app/core/model/initialized/authenticated/authenticated_model.hpp"
#include "app/core/model/initialized/authenticated/lift.hpp"
#include "app/core/model/initialized/authenticated/log_target.hpp"
#include "lib/log/log.hpp"

namespace orvella::model::initialized::authenticated {

namespace {

using Kind = AuthenticatedModelKind;

// Builds the command from the session as it is at the call, so call it only after the new access
// state is in place. The write's answer comes back as a SecretStored event.
AuthenticatedModel::Command store_access_state(const cloud_session::CloudSession& session) {
    return effects::secret::command::store<AuthenticatedEvent>(
        effects::secret::DeviceSecret::from_client_access_state(
            session.security_context.access_state, session.scope),
        [](effects::secret::SecretStoreResponse response) {
            return AuthenticatedEvent{AuthenticatedEvent::SecretStored{std::move(response)}};
        });
}

// False for every kind but Active, and false while the active workspace is still bootstrapping,
// even if it already waits for a refresh.
bool open_workspace_waits_for_refresh(const Kind& kind) {
    const auto* active = orvella::get_if<Kind::Active>(&kind.value);
    return active != nullptr && !active->model.is_bootstrapping() &&
           active->model.is_waiting_for_client_refresh();
}

}  // namespace

AuthenticatedModel::Outcome AuthenticatedModel::update_cloud_session(
    AuthenticatedModel model, cloud_session::CloudSessionEvent event,
    const system::SystemContext& system) {
    auto& session = model.session_;
    // A closed receiver drops only the receiver's own events; polls, timers and keychain answers
    // still go through. While logging out, every cloud session event is dropped, so no late answer
    // can change the session.
    const bool closed_receiver =
        orvella::holds_alternative<cloud_session::CloudSessionEvent::PokeReceiver>(event.value) &&
        session.poke_receiver.closed;
    if (orvella::holds_alternative<Kind::LoggingOut>(model.kind_.value) || closed_receiver) {
        return Outcome::continuing(std::move(model));
    }
    // This has to be a copy taken before the step: session refers into the model and the step
    // changes it in place, so a later read would compare the new state with itself.
    const auto access_before = session.security_context.access_state;
    auto step = cloud_session::step(session, std::move(event));
    // A rejection ends the handling here, and none of the step's commands are carried along.
    if (step.rejection) {
        return reject(std::move(model), step.rejection->reason);
    }
    auto command = std::move(step.command).map(lift_session);

    if (session.security_context.access_state != access_before) {
        command.append(store_access_state(session));
        if (orvella::holds_alternative<Kind::Activating>(model.kind_.value) ||
            orvella::holds_alternative<Kind::Active>(model.kind_.value)) {
            // Must come before the kind is replaced, since it works on the workspace held by the
            // old kind.
            command.append(end_open_workspace(model.kind_));
            auto next = kind_for_current_state(session);
            model.kind_ = std::move(next.kind);
            command.append(std::move(next.command));
        }
    }

    const bool snapshot_active =
        session.snapshot.access_state() == api::client::ClientAccessState::Active;
    // Tests the kind as the block above left it. If a changed access state has already turned
    // Activating into Active, the other branch runs and only reconciles, so the kind isn't chosen
    // twice.
    if (step.swapped && orvella::holds_alternative<Kind::Activating>(model.kind_.value) &&
        snapshot_active) {
        ORVELLA_LOG_INFO(log_target, "activating phase detected active status, transitioning");
        auto next = kind_for_current_state(session);
        model.kind_ = std::move(next.kind);
        command.append(std::move(next.command));
        command.append(reconcile_active(model, system));
        command.append(store_access_state(session));
    } else if (step.swapped && orvella::holds_alternative<Kind::Active>(model.kind_.value)) {
        command.append(reconcile_active(model, system));
    }
    // Checked apart from the swap, so a refused write is noted even when no new snapshot was taken
    // in.
    if (step.refused_write && orvella::holds_alternative<Kind::Active>(model.kind_.value)) {
        command.append(note_refused_write(model, *step.refused_write, system));
    }
    if (step.swapped) {
        // What the window shows follows the snapshot: the account's devices, a device asking to
        // be admitted, the kind a changed access state chose. The shell draws only on a render.
        command.append(effects::render<AuthenticatedEvent>());
    }
    // Comes last so that it looks at the kind and workspace that result from this event, not those
    // it started with.
    if (open_workspace_waits_for_refresh(model.kind_)) {
        command.append(std::move(session.poll_when_idle()).map(lift_session));
    }
    return Outcome::Continuing{std::move(model), std::move(command)};
}

}  // namespace orvella::model::initialized::authenticated
