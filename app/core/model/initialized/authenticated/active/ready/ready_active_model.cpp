#include "app/core/model/initialized/authenticated/active/ready/ready_active_model.hpp"

#include "app/core/effects/request.hpp"
#include "app/core/state_machine/route.hpp"
#include "lib/log/log.hpp"
#include "lib/wire/wire.hpp"

namespace orvella::model::initialized::authenticated::active::ready {

namespace {

using workspace_sync::conductor::ConductorInputs;
using workspace_sync::conductor::WorkspaceConductorEvent;
using Command = ReadyActiveModel::Command;

constexpr auto ready_log_target = "model::initialized::authenticated::active::ready";

ReadyActiveModelEvent lift_conductor(WorkspaceConductorEvent event) {
    return {ReadyActiveModelEvent::Conductor{std::move(event)}};
}

bool snapshot_is_active(const api::client::ClientSnapshot& snapshot) {
    return orvella::holds_alternative<api::client::ClientSnapshot::Active>(snapshot.value);
}

// The inputs of a conductor call; none while the identity is locked, which the ready model never
// sees: locking takes the session out of the open workspace first.
std::optional<ConductorInputs> conductor_inputs(const ReadyContext& context) {
    auto identity = context.encrypted.unlocked_secrets();
    if (!identity) {
        ORVELLA_LOG_WARN(ready_log_target, "open workspace without an unlocked identity");
        return std::nullopt;
    }
    using api::auth::authentication::ClientAuthentication;
    ClientAuthentication authentication{ClientAuthentication::Cookie{}};
    if (context.security.client_token) {
        authentication = {ClientAuthentication::Bearer{*context.security.client_token}};
    }
    return ConductorInputs{context.scope,
                           {context.scope.environment,
                            effects::environment::ApiBaseUrl::from_text(context.api_base_url),
                            std::move(authentication)},
                           std::move(*identity)};
}

}  // namespace

ReadyActiveModel::Updated ReadyActiveModel::update_ready(ReadyActiveModelEvent event,
                                                         const ReadyContext& context) {
    if (!snapshot_is_active(context.snapshot)) {
        return {state_machine::route::invalid<ReadyActiveModelEvent>(
                    "ready model received a non-active client snapshot"),
                std::nullopt};
    }
    local_client_scope_ = context.scope;
    const auto before = conductor_.sync_status();
    Command command;
    if (auto* conductor_event = orvella::get_if<ReadyActiveModelEvent::Conductor>(&event.value)) {
        auto inputs = conductor_inputs(context);
        if (!inputs) {
            return {Command::done(), std::nullopt};
        }
        auto updated = conductor_.update(std::move(conductor_event->event), *inputs);
        if (updated.failure) {
            return {Command::done(), ReadyTransition{ReadyTransition::Failed{
                                         failed::FailureReason::from(*updated.failure)}}};
        }
        command = std::move(updated.command).map(lift_conductor);
    } else if (orvella::holds_alternative<ReadyActiveModelEvent::Reset>(event.value)) {
        command = effects::render<ReadyActiveModelEvent>();
    } else {
        ORVELLA_LOG_WARN(ready_log_target, "ready event has no owner in the open workspace yet",
                         {{"event", to_string(event)}});
    }
    command.append(follow_up(context, before));
    return {std::move(command), std::nullopt};
}

Command ReadyActiveModel::reconcile_with(const ReadyContext& context) {
    if (!snapshot_is_active(context.snapshot)) {
        return state_machine::route::invalid<ReadyActiveModelEvent>(
            "ready reconciliation received a non-active client snapshot");
    }
    auto command =
        conductor_.reconcile_with_snapshot(context.snapshot, context.scope).map(lift_conductor);
    command.append(flush(context));
    return command;
}

Command ReadyActiveModel::flush(const ReadyContext& context) {
    auto inputs = conductor_inputs(context);
    if (!inputs) {
        return Command::done();
    }
    return conductor_.flush(*inputs).map(lift_conductor);
}

bool ReadyActiveModel::is_waiting_for_client_refresh() const {
    return conductor_.sync_status() ==
           workspace_sync::conductor::WorkspaceConductorSyncStatus::WaitingForRingRefresh;
}

Command ReadyActiveModel::follow_up(
    const ReadyContext& context, workspace_sync::conductor::WorkspaceConductorSyncStatus before) {
    auto command = Command::done();
    const bool repaired = conductor_.reconcile_domain_invariants(context.system.today);
    if (repaired) {
        command.append(effects::render<ReadyActiveModelEvent>());
    }
    command.append(flush(context));
    if (!repaired && conductor_.sync_status() != before) {
        command.append(effects::render<ReadyActiveModelEvent>());
    }
    return command;
}

std::string to_string(const ReadyActiveModel& model) {
    return "conductor=" + workspace_sync::conductor::to_string(model.conductor());
}

std::string to_string(const ReadyActiveModelEvent& event) {
    using Event = ReadyActiveModelEvent;
    if (orvella::holds_alternative<Event::Reset>(event.value)) {
        return "reset";
    }
    if (const auto* conductor = orvella::get_if<Event::Conductor>(&event.value)) {
        return "conductor (" + workspace_sync::conductor::to_string(conductor->event) + ")";
    }
    // The integration and activity events carry nothing yet; their texts arrive with them.
    if (orvella::holds_alternative<Event::Integration>(event.value)) {
        return "integration (IntegrationEvent)";
    }
    if (orvella::holds_alternative<Event::Activity>(event.value)) {
        return "activity (WorkspaceActivityEvent)";
    }
    if (const auto* workflow = orvella::get_if<Event::Workflow>(&event.value)) {
        return "workflow (" + wire::debug_string(*workflow->event) + ")";
    }
    static constexpr const char* avatar_cases[] = {"Prepared", "ReferenceStored",
                                                   "PendingUploadStored", "ContentStored"};
    return std::string("avatar (") +
           avatar_cases[orvella::get<Event::Avatar>(event.value).event.value.index()] +
           "([REDACTED]))";
}

}  // namespace orvella::model::initialized::authenticated::active::ready
