/*
 * Runs the signed-in model through two phases held in phase_: a bootstrap that opens the
 * workspace, then the ready model that works on it. start creates the first, update routes each
 * event to the phase it belongs to, and enter_ready makes the one-way change between them.
 * Commands from either phase are lifted into ActiveModelEvent, so their events come back through
 * update. An outcome either continues with a model or completes with a transition for the caller.
 * Calls that need the ready model do nothing during bootstrap, except that a refused write is
 * remembered.
 */
#include "app/core/model/initialized/authenticated/active/active_model.hpp"

#include "app/core/effects/request.hpp"
#include "app/core/state_machine/route.hpp"
#include "lib/log/log.hpp"
#include "lib/wire/wire.hpp"

namespace orvella::model::initialized::authenticated::active {

namespace {
constexpr auto target = "model::initialized::authenticated::active";

ActiveModelEvent lift_bootstrap(bootstrapping::ActiveModelBootstrapEvent event) {
    return {ActiveModelEvent::Bootstrap{std::move(event)}};
}

// The ready event is boxed here and unboxed in update_ready, its counterpart.
ActiveModelEvent lift_ready(ready::ReadyActiveModelEvent event) {
    return {ActiveModelEvent::Ready{wire::Boxed<ready::ReadyActiveModelEvent>(std::move(event))}};
}

// Translates the end of the ready phase into the caller's terms, moving the failure reason or the
// encrypted state out of the transition.
ActiveTransition transition_of(ready::ReadyTransition transition) {
    return orvella::visit(
        [](auto&& ended) -> ActiveTransition {
            using Ended = std::remove_cvref_t<decltype(ended)>;
            if constexpr (std::is_same_v<Ended, ready::ReadyTransition::Failed>) {
                return {ActiveTransition::Failed{std::move(ended.reason)}};
            } else if constexpr (std::is_same_v<Ended, ready::ReadyTransition::Locked>) {
                return {ActiveTransition::Locked{std::move(ended.encrypted)}};
            } else {
                // Reached by each alternative other than Failed and Locked, so a new
                // ReadyTransition case needs its own branch above or it would be reported as a
                // deleted account.
                return {ActiveTransition::AccountDeleted{}};
            }
        },
        std::move(transition.value));
}

}  // namespace

// The recovery key is moved on into the bootstrap and not kept here. The first phase is always the
// bootstrap, even if there is little to load.
ActiveModel::Started ActiveModel::start(
    const effects::storage::files::layout::LocalClientScope& scope,
    std::optional<encryption::recovery_key::RecoveryKeyPayload> recovery_key) {
    ORVELLA_LOG_INFO(target, "entering active model");
    auto started = bootstrapping::ActiveModelBootstrap::start(scope, std::move(recovery_key));
    return Started{ActiveModel(std::move(started.state)),
                   std::move(started.command).map(lift_bootstrap)};
}

// Takes the model by value and hands it back inside the outcome, so the caller has to store the
// returned model; the one passed in is spent.
ActiveModel::Outcome ActiveModel::update(ActiveModel model, ActiveModelEvent event,
                                         const ActiveContext& context) {
    auto* bootstrap = orvella::get_if<bootstrapping::ActiveModelBootstrap>(&model.phase_);
    auto* bootstrap_event = orvella::get_if<ActiveModelEvent::Bootstrap>(&event.value);
    // Both pointers null means a ready model with a ready event; both set means a bootstrap model
    // with a bootstrap event. A single null is a mismatch, such as a bootstrap answer that arrives
    // after the phase has changed.
    if (bootstrap == nullptr && bootstrap_event == nullptr) {
        return update_ready(std::move(orvella::get<ready::ReadyActiveModel>(model.phase_)),
                            std::move(event), context);
    }
    if (bootstrap == nullptr || bootstrap_event == nullptr) {
        // The message is built before the model is moved into the outcome below, since to_string
        // still has to read its phase. The model itself carries on unchanged.
        auto command = state_machine::route::invalid<ActiveModelEvent>(
            "active event " + to_string(event) + " but model is " + to_string(model));
        return Outcome::Continuing{std::move(model), std::move(command)};
    }
    const bootstrapping::BootstrapContext bootstrap_context{
        context.snapshot, context.encrypted, context.scope, context.api_base_url, context.security};
    auto outcome = bootstrapping::ActiveModelBootstrap::update(
                       std::move(*bootstrap), std::move(bootstrap_event->event), bootstrap_context)
                       .map_event(lift_bootstrap);
    if (auto* kept = orvella::get_if<0>(&outcome.arm)) {
        ActiveModel opening(std::move(kept->state));
        // opening is a new object with no refusal noted, so without this copy a write refused
        // during bootstrap would be forgotten at the next bootstrap event. Only the phase was
        // moved out of model, so this field is still readable.
        opening.refused_while_opening_ = model.refused_while_opening_;
        return Outcome::Continuing{std::move(opening), std::move(kept->command)};
    }
    auto& finished = orvella::get<1>(outcome.arm);
    auto& transition = finished.transition.value;
    if (auto* opened =
            orvella::get_if<bootstrapping::SyncingVersionsTransition::Ready>(&transition)) {
        // The bootstrap's last command goes along, so that enter_ready can add to it instead of
        // replacing it.
        return enter_ready(std::move(opened->bootstrap), std::move(finished.command), context,
                           model.refused_while_opening_);
    }
    // Once Ready is ruled out, the transition is read as Failed. Its reason passes to the caller
    // together with the bootstrap's last command.
    return Outcome::Completing{
        ActiveTransition{ActiveTransition::Failed{std::move(
            orvella::get<bootstrapping::SyncingVersionsTransition::Failed>(transition).reason)}},
        std::move(finished.command)};
}

// Collects the work of the phase change in one command, in this order: what the bootstrap left,
// the conductor's start, the first reconciliation, then a render. The model is built in between,
// because reconciliation needs its conductor.
ActiveModel::Outcome ActiveModel::enter_ready(
    bootstrapping::ReadyConductorBootstrap bootstrap, runtime::Command<ActiveModelEvent> command,
    const ActiveContext& context,
    std::optional<effects::storage::StorageFailureKind> refused_write) {
    ORVELLA_LOG_INFO(target, "bootstrap complete; entering ready");
    auto [conductor, started] = workspace_sync::conductor::WorkspaceConductor::start(
        std::move(bootstrap.workspace), std::move(bootstrap.ring_file),
        context.scope.workspace_directory());
    command.append(std::move(started).map([](workspace_sync::conductor::WorkspaceConductorEvent e) {
        return lift_ready({ready::ReadyActiveModelEvent::Conductor{std::move(e)}});
    }));
    ready::ReadyActiveModel model(std::move(conductor), context.scope, context.system);
    model.conductor().reconcile_domain_invariants(context.system.today);
    // Passed on before reconcile_with, so the first reconciliation already runs on a conductor
    // that knows of the refusal. The new ActiveModel doesn't need to remember it any longer.
    if (refused_write) {
        model.conductor().note_refused_write(*refused_write);
    }
    command.append(model.reconcile_with(context).map(lift_ready));
    command.append(effects::render<ActiveModelEvent>());
    return Outcome::Continuing{ActiveModel(std::move(model)), std::move(command)};
}

ActiveModel::Outcome ActiveModel::update_ready(ready::ReadyActiveModel model,
                                               ActiveModelEvent event,
                                               const ActiveContext& context) {
    auto updated = model.update_ready(
        std::move(*orvella::get<ActiveModelEvent::Ready>(event.value).event), context);
    auto command = std::move(updated.command).map(lift_ready);
    // An ending wins over a replaced encrypted context: the ready model is dropped here and a
    // pending replacement is not taken.
    if (updated.transition) {
        return Outcome::Completing{transition_of(std::move(*updated.transition)),
                                   std::move(command)};
    }
    // Completing does not mean the model is over in this case. The transition carries the live
    // ActiveModel beside the new encrypted context, so the caller can go on with both. The
    // replacement is taken before the model is moved.
    if (auto replaced = model.take_encrypted_context_update()) {
        return Outcome::Completing{ActiveTransition{ActiveTransition::EncryptedContextReplaced{
                                       ActiveModel(std::move(model)), std::move(*replaced)}},
                                   std::move(command)};
    }
    return Outcome::Continuing{ActiveModel(std::move(model)), std::move(command)};
}

runtime::Command<ActiveModelEvent> ActiveModel::reconcile_with(const ActiveContext& context) {
    auto* ready = orvella::get_if<ready::ReadyActiveModel>(&phase_);
    if (ready == nullptr) {
        return runtime::Command<ActiveModelEvent>::done();
    }
    return ready->reconcile_with(context).map(lift_ready);
}

runtime::Command<ActiveModelEvent> ActiveModel::note_refused_write(
    effects::storage::StorageFailureKind kind, const ActiveContext& context) {
    auto* ready = orvella::get_if<ready::ReadyActiveModel>(&phase_);
    if (ready == nullptr) {
        // There is no conductor to tell yet, so the kind waits here until enter_ready passes it
        // on. A second refusal overwrites the first, and a failed bootstrap drops it with the
        // model.
        refused_while_opening_ = kind;
        return runtime::Command<ActiveModelEvent>::done();
    }
    return ready->note_refused_write(kind, context).map(lift_ready);
}

runtime::Command<ActiveModelEvent> ActiveModel::note_server_answer(const ActiveContext& context) {
    auto* ready = orvella::get_if<ready::ReadyActiveModel>(&phase_);
    // Unlike a refused write, an answer that comes during bootstrap is not kept for later.
    if (ready == nullptr) {
        return runtime::Command<ActiveModelEvent>::done();
    }
    return ready->note_server_answer(context).map(lift_ready);
}

// Only the ready model has anything to end here; during bootstrap the command is empty and the
// phase stays as it is.
runtime::Command<ActiveModelEvent> ActiveModel::end() {
    auto* ready = orvella::get_if<ready::ReadyActiveModel>(&phase_);
    if (ready == nullptr) {
        return runtime::Command<ActiveModelEvent>::done();
    }
    return ready->end().map(lift_ready);
}

// Both phases can wait for the server, so this asks whichever one is held; a phase that isn't
// ready must be the bootstrap.
bool ActiveModel::awaits_server() const {
    if (const auto* ready = orvella::get_if<ready::ReadyActiveModel>(&phase_)) {
        return ready->conductor().awaits_server();
    }
    return orvella::get<bootstrapping::ActiveModelBootstrap>(phase_).awaits_server();
}

bool ActiveModel::is_waiting_for_client_refresh() const {
    const auto* ready = orvella::get_if<ready::ReadyActiveModel>(&phase_);
    return ready != nullptr && ready->is_waiting_for_client_refresh();
}

// Empty during bootstrap, since the status comes from a conductor that doesn't exist before
// enter_ready.
std::optional<workspace_sync::conductor::WorkspaceConductorSyncStatus> ActiveModel::sync_status()
    const {
    const auto* ready = orvella::get_if<ready::ReadyActiveModel>(&phase_);
    if (ready == nullptr) {
        return std::nullopt;
    }
    return ready->conductor().sync_status();
}

std::string to_string(const ActiveModel& model) {
    if (const auto* ready = model.ready()) {
        return "active (ready " + ready::to_string(*ready) + ")";
    }
    return "active (bootstrapping " + bootstrapping::to_string(*model.bootstrap()) + ")";
}

std::string to_string(const ActiveModelEvent& event) {
    if (const auto* bootstrap = orvella::get_if<ActiveModelEvent::Bootstrap>(&event.value)) {
        return "bootstrap (" + bootstrapping::to_string(bootstrap->event) + ")";
    }
    return "ready (" + ready::to_string(*orvella::get<ActiveModelEvent::Ready>(event.value).event) +
           ")";
}

}  // namespace orvella::model::initialized::authenticated::active
