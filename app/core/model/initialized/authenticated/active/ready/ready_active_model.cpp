/*
 * Takes one event at a time against the conductor's document, the screens over it and at most one
 * open account workflow, and gathers what must run next into a single command. update_ready checks
 * the snapshot, lets handle pass the event to its owner, then ends with either a transition or
 * follow_up, which repairs, flushes and files answers. Client snapshots come in apart from events,
 * through reconcile_with. Both paths meet in flush, which needs an unlocked identity. The
 * document's stage decides whether the activity shows onboarding or the active workspace, so code
 * that may change the document has to reconcile the activity afterwards.
 */
#include "app/core/model/initialized/authenticated/active/ready/ready_active_model.hpp"

#include <vector>

#include "app/core/effects/request.hpp"
#include "app/core/model/initialized/authenticated/active/ready/conductor_read.hpp"
#include "app/core/model/initialized/authenticated/active/ready/conductor_workspace_store.hpp"
#include "app/core/state_machine/route.hpp"
#include "lib/log/log.hpp"
#include "lib/variant/overloaded.hpp"

namespace orvella::model::initialized::authenticated::active::ready {

namespace {

using workspace_sync::conductor::ConductorInputs;
using workspace_sync::conductor::WorkspaceConductorEvent;
using Command = ReadyActiveModel::Command;

constexpr auto ready_log_target = "model::initialized::authenticated::active::ready";

// Wraps a conductor event so that commands from the conductor come back through handle's conductor
// branch.
ReadyActiveModelEvent lift_conductor(WorkspaceConductorEvent event) {
    return {ReadyActiveModelEvent::Conductor{std::move(event)}};
}

bool snapshot_is_active(const api::client::ClientSnapshot& snapshot) {
    return orvella::holds_alternative<api::client::ClientSnapshot::Active>(snapshot.value);
}

// The inputs of a conductor call; none while the identity is locked, which the ready model never
// sees: locking takes the session out of the open workspace first.
std::optional<ConductorInputs> conductor_inputs(const ReadyContext& context) {
    // The secrets are held in a local optional, so they can be moved into the inputs at the end.
    // Callers treat an empty result as nothing to do, not as a failure.
    auto identity = context.encrypted.unlocked_secrets();
    if (!identity) {
        ORVELLA_LOG_WARN(ready_log_target, "open workspace without an unlocked identity");
        return std::nullopt;
    }
    using api::auth::authentication::ClientAuthentication;
    // Cookie authentication is the default; a client token in the security context replaces it
    // with a bearer token.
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

// Any launch behaviour other than Automatic counts as not automatic. The result is passed on
// whenever an activity is built or reconciled, except on a reset.
bool automatic_selection(const system::SystemContext& system) {
    return system.launch.default_selection_behavior ==
           workspace_activity::selection::DefaultSelectionBehavior::Automatic;
}

}  // namespace

std::optional<ActiveAccountFacts> active_account_facts(
    const api::client::ClientSnapshot& snapshot) {
    // A pointer lookup rather than a get, because a snapshot in another state is an ordinary case
    // here and gives an empty result.
    const auto* active = orvella::get_if<api::client::ClientSnapshot::Active>(&snapshot.value);
    if (active == nullptr) {
        return std::nullopt;
    }
    return ActiveAccountFacts{active->account->user.email, active->sync->ring.generation};
}

// conductor_ is declared before activity_, so it is already built when activity_from reads it. The
// activity must be built from the member, since the parameter has been moved from by then.
// Swapping the two declarations would make the activity read an unbuilt conductor.
ReadyActiveModel::ReadyActiveModel(workspace_sync::conductor::WorkspaceConductor conductor,
                                   effects::storage::files::layout::LocalClientScope scope,
                                   const system::SystemContext& system)
    : conductor_(std::move(conductor)),
      activity_(activity_from(conductor_, system, automatic_selection(system))),
      local_client_scope_(std::move(scope)) {}

// Static because the constructor calls it before the object is complete: all it needs comes in as
// arguments. The tasks context is used only inside the callback, and the finished activity is
// returned by value.
workspace_activity::activity::WorkspaceActivity ReadyActiveModel::activity_from(
    const workspace_sync::conductor::WorkspaceConductor& conductor,
    const system::SystemContext& system, bool automatic) {
    return ConductorRead(conductor, system.today, system.timezone.zone())
        .tasks([automatic](const workspace_activity::task_selection::context::TasksContext& tasks) {
            return workspace_activity::activity::WorkspaceActivity::
                from_workspace_with_default_selection(tasks, automatic);
        });
}

// The document's stage wins over the activity's. When they differ, the activity is built anew and
// the result is true; when they agree, the result is whatever the activity's own reconcile
// reports. Callers in this file turn true into a render.
bool ReadyActiveModel::reconcile_activity_stage_with_document(const system::SystemContext& system) {
    const bool document_onboarding =
        conductor_.document().cache().document().stage == documents::workspace::Stage::Onboarding;
    const bool automatic = automatic_selection(system);
    if (document_onboarding != activity_.is_onboarding()) {
        ORVELLA_LOG_INFO(ready_log_target, "reconciling workspace activity with document stage",
                         {{"activity_stage", activity_.is_onboarding() ? "onboarding" : "active"},
                          {"document_stage", document_onboarding ? "onboarding" : "active"}});
        // onboarding and review point into activity_, so what they lead to has to be saved before
        // activity_ is assigned below.
        const auto* onboarding = activity_.onboarding();
        const auto* review =
            onboarding != nullptr
                ? orvella::get_if<workspace_activity::onboard::review::ReviewScreen>(
                      &onboarding->step())
                : nullptr;
        // The review screen is kept only when the document has left onboarding while that screen
        // was open. It is copied together with the edit generation at this moment, so that a later
        // save can be matched to the finish.
        if (review != nullptr && !document_onboarding) {
            finished_review_.emplace(*review, conductor_.document().edit_generation());
        }
        // Taken out before the old activity is replaced, or the refused pictures would be lost
        // with it. An activity that is not onboarding gives an empty list.
        auto pictures = activity_.onboarding() != nullptr
                            ? activity_.onboarding()->take_refused_pictures()
                            : std::vector<workspace_activity::onboard::RefusedPicture>{};
        // The old screens are destroyed here, and neither onboarding nor review may be used below
        // this line.
        activity_ = activity_from(conductor_, system, automatic);
        // The pictures the disk refused during onboarding stay kept in the active workspace.
        if (auto* active = activity_.active()) {
            for (auto& picture : pictures) {
                active->keep_refused_picture(std::move(picture.edit), picture.reason);
            }
        }
        return true;
    }
    // The stage is unchanged, so the open screens stay and are only brought in step with the
    // document's tasks.
    return ConductorRead(conductor_, system.today, system.timezone.zone())
        .tasks([this,
                automatic](const workspace_activity::task_selection::context::TasksContext& tasks) {
            return activity_.reconcile(tasks, automatic);
        });
}

// An event that arrives with a non-active snapshot is rejected before any state changes, and
// without a transition, so the model stays.
ReadyActiveModel::Updated ReadyActiveModel::update_ready(ReadyActiveModelEvent event,
                                                         const ReadyContext& context) {
    if (!snapshot_is_active(context.snapshot)) {
        return {state_machine::route::invalid<ReadyActiveModelEvent>(
                    "ready model received a non-active client snapshot"),
                std::nullopt};
    }
    // Stored before the event is handled, because asset lookups made while handling it read the
    // workspace directory from this scope.
    local_client_scope_ = context.scope;
    // Read before handling, so that follow_up compares against the status before the event and
    // sees changes made by the event as well as by the flush.
    const auto before = conductor_.sync_status();
    auto handled = handle(std::move(event), context);
    // A model that is ending gets no repair and no flush. Only the integration service's closing
    // command is added to what the handler returned.
    if (handled.transition) {
        handled.command.append(end());
        return handled;
    }
    handled.command.append(follow_up(context, before));
    return handled;
}

// The event is owned here and visited by reference, so each branch can move its payload out. The
// branches have no catch-all: a new kind of event needs one of its own.
ReadyActiveModel::Updated ReadyActiveModel::handle(ReadyActiveModelEvent event,
                                                   const ReadyContext& context) {
    using Event = ReadyActiveModelEvent;
    return orvella::visit(
        Overloaded{
            [&](Event::Conductor& conductor_event) -> Updated {
                auto inputs = conductor_inputs(context);
                // Without an unlocked identity the conductor event is dropped. The model stays,
                // and follow_up still runs with a flush that does nothing.
                if (!inputs) {
                    return {Command::done(), std::nullopt};
                }
                // The count is read before the update, so that follow_save_outcome can tell
                // whether this event took edits back.
                const auto take_backs = conductor_.document().take_backs();
                auto updated = conductor_.update(std::move(conductor_event.event), *inputs);
                // A conductor failure ends the model at once. The rest of this branch is skipped,
                // and update_ready adds the closing command.
                if (updated.failure) {
                    return {Command::done(), ReadyTransition{ReadyTransition::Failed{
                                                 failed::FailureReason::from(*updated.failure)}}};
                }
                auto command = std::move(updated.command).map(lift_conductor);
                // Runs before the stage is reconciled, so the reconciliation works on the state
                // that the save's outcome has left.
                command.append(follow_save_outcome(take_backs, context));
                if (reconcile_activity_stage_with_document(context.system)) {
                    command.append(effects::render<ReadyActiveModelEvent>());
                }
                return {std::move(command), std::nullopt};
            },
            [&](Event::Reset&) -> Updated {
                // A reset passes true whatever the launch behaviour is, so default selection
                // applies even where the constructor would not have used it.
                activity_ = activity_from(conductor_, context.system, true);
                reset_contacts_filter();
                return {effects::render<ReadyActiveModelEvent>(), std::nullopt};
            },
            [&](Event::Workflow& workflow_event) -> Updated {
                // The result is returned whole, because a workflow may carry a transition that
                // update_ready has to see. The account facts are taken from the same snapshot that
                // update_ready has checked.
                return update_workflow_with_lock_context(std::move(*workflow_event.event), context,
                                                         active_account_facts(context.snapshot));
            },
            [&](Event::Avatar& avatar_event) -> Updated {
                return {handle_avatar(std::move(avatar_event.event), context), std::nullopt};
            },
            [&](Event::Activity& activity_event) -> Updated {
                return {handle_activity(std::move(activity_event.event), context), std::nullopt};
            },
            [&](Event::Integration& integration_event) -> Updated {
                return {handle_integration(std::move(integration_event.event), context),
                        std::nullopt};
            },
        },
        event.value);
}

void ReadyActiveModel::reset_contacts_filter() {
    contacts_filter_ = {};
    contacts_search_ = {};
}

// The conductor takes in the snapshot first, then the workflow, and the flush follows so that it
// works with the fresh state. Finished re-keys are looked for last, once the flush has had its
// turn. This path does not go through follow_up.
Command ReadyActiveModel::reconcile_with(const ReadyContext& context) {
    if (!snapshot_is_active(context.snapshot)) {
        return state_machine::route::invalid<ReadyActiveModelEvent>(
            "ready reconciliation received a non-active client snapshot");
    }
    auto command =
        conductor_.reconcile_with_snapshot(context.snapshot, context.scope).map(lift_conductor);
    // The check at the top guarantees the Active alternative that this get requires.
    command.append(reconcile_workflow(
        orvella::get<api::client::ClientSnapshot::Active>(context.snapshot.value), context));
    command.append(flush(context));
    command.append(finish_rekey_workflows(context));
    return command;
}

Command ReadyActiveModel::reconcile_workflow(const api::client::ClientSnapshot::Active& snapshot,
                                             const ReadyContext& context) {
    using workflow::ReadyWorkflow;
    // Collected before the branches because two of them use it: to open an admission and to
    // refresh one already open.
    auto clients = pending_clients(snapshot);
    if (!workflow_) {
        // An admission opens only when somebody is waiting; an empty list leaves the model without
        // a workflow.
        if (!clients.empty()) {
            workflow_.emplace(ReadyWorkflow{ReadyWorkflow::Admit{
                workflow::admit::AdmitClientsWorkflow::open(std::move(clients))}});
        }
        return Command::done();
    }
    const auto lift = [](workflow::ReadyWorkflowEvent event) {
        return ReadyActiveModelEvent{ReadyActiveModelEvent::Workflow{std::move(event)}};
    };
    // The workflow is moved out of workflow_ for the update, which leaves a moved-from value
    // behind. Nothing may read workflow_ until the outcome has been applied to it. The refreshed
    // list may be empty, and the workflow is told so too.
    if (auto* admit = orvella::get_if<ReadyWorkflow::Admit>(&workflow_->value)) {
        auto outcome = workflow::admit::AdmitClientsWorkflow::update(
            std::move(admit->workflow),
            {workflow::admit::AdmitClientsWorkflowEvent::Refreshed{std::move(clients)}},
            server_context(context));
        return workflow::apply_admit_workflow_outcome(std::move(outcome), workflow_).map(lift);
    }
    // A rotation is told only the ring generation of the snapshot. Its state is moved out and
    // applied back in the same way as an admission's.
    if (auto* rotate = orvella::get_if<ReadyWorkflow::RotateRecoveryKey>(&workflow_->value)) {
        auto outcome = workflow::rotate::RotateRecoveryKeyWorkflow::update(
            std::move(rotate->workflow),
            {workflow::rotate::RotateRecoveryKeyWorkflowEvent::Refreshed{
                snapshot.sync->ring.generation}},
            server_context(context));
        return workflow::apply_rotate_recovery_key_outcome(std::move(outcome), workflow_).map(lift);
    }
    // Other workflows are left as they are, and pending clients do not open an admission over
    // them.
    return Command::done();
}

std::vector<workflow::admit::PendingClient> pending_clients(
    const api::client::ClientSnapshot::Active& snapshot) {
    std::vector<workflow::admit::PendingClient> clients;
    for (const auto& device : snapshot.account->devices) {
        // A device asks to join once: its newest request replaces those it gave up, which nobody
        // is waiting on any more and which would read the same to the person asked.
        const api::client::AccountClient* newest = nullptr;
        for (const auto& client : device.clients) {
            // The negated comparison lets a later entry win a tie. With pending requests asked at
            // 10, 12 and 12, the first 12 replaces 10 and the second replaces the first. A client
            // that is not pending is passed over however new it is.
            if (client.status == api::client::ClientAccessState::Pending &&
                (newest == nullptr || !(client.requested_at < newest->requested_at))) {
                newest = &client;
            }
        }
        // A device with no pending client adds nothing, so the result can be shorter than the
        // device list.
        if (newest != nullptr) {
            clients.push_back({device.device.name.as_str(), newest->id, device.device.id,
                               newest->shell_type, newest->requested_at});
        }
    }
    return clients;
}

Command ReadyActiveModel::flush(const ReadyContext& context) {
    auto inputs = conductor_inputs(context);
    if (!inputs) {
        return Command::done();
    }
    return conductor_.flush(*inputs).map(lift_conductor);
}

Command ReadyActiveModel::note_refused_write(effects::storage::StorageFailureKind kind,
                                             const ReadyContext& context) {
    // Read before the refusal is noted, since both the note and the flush can move the status and
    // one render covers both.
    const auto before = conductor_.sync_status();
    conductor_.note_refused_write(kind);
    auto command = flush(context);
    if (conductor_.sync_status() != before) {
        command.append(effects::render<ReadyActiveModelEvent>());
    }
    return command;
}

Command ReadyActiveModel::note_server_answer(const ReadyContext& context) {
    // Each poll and poke is an answer: only one that ended a wait has anything to send.
    if (!conductor_.note_server_answer()) {
        return Command::done();
    }
    return flush(context);
}

// Either reason is enough: the conductor can be waiting with no workflow open, and a workflow can
// be waiting while the conductor is not.
bool ReadyActiveModel::is_waiting_for_client_refresh() const {
    return conductor_.sync_status() ==
               workspace_sync::conductor::WorkspaceConductorSyncStatus::WaitingForRingRefresh ||
           (workflow_ && workflow_->is_waiting_for_refresh());
}

Command ReadyActiveModel::follow_up(
    const ReadyContext& context, workspace_sync::conductor::WorkspaceConductorSyncStatus before) {
    auto command = Command::done();
    // The repair comes before the flush so that the changes it makes go out with that flush
    // instead of waiting for the next event.
    if (conductor_.reconcile_domain_invariants(context.system.today)) {
        command.append(effects::render<ReadyActiveModelEvent>());
    }
    command.append(flush(context));
    command.append(finish_rekey_workflows(context));
    // Comes after the flush, so that the answers are filed against the stored generation and save
    // failure as the flush leaves them.
    command.append(file_stored_answers());
    // Compared last, because the flush can move the status too. The command may then hold two
    // render requests, one for the repair and one for the status.
    if (conductor_.sync_status() != before) {
        command.append(effects::render<ReadyActiveModelEvent>());
    }
    return command;
}

// The asset is resolved against the workspace directory of the stored scope, which update_ready
// renews with each event it accepts.
workspace_sync::conductor::assets::RenderSource ReadyActiveModel::resolve_renderable_asset_source(
    const documents::assets::WorkspaceAssetReference& reference) const {
    return conductor_.resolve_renderable_asset_source(reference,
                                                      local_client_scope_.workspace_directory());
}

// The profile getters read through the document's cache. The shared pointer keeps a profile alive
// for its holder even if the cache lets go of it.
std::shared_ptr<const domain::profile::GroupProfile> ReadyActiveModel::group_profile(
    documents::people::group::ContactGroup group, temporal::date::Date today) const {
    return conductor_.document().cache().group_profile(group, today);
}

std::shared_ptr<const domain::profile::TasksProfile> ReadyActiveModel::tasks_profile(
    temporal::date::Date today) const {
    return conductor_.document().cache().tasks_profile(today);
}

std::shared_ptr<const domain::profile::WorkspaceProfile> ReadyActiveModel::workspace_profile(
    temporal::date::Date today) const {
    return conductor_.document().cache().workspace_profile(today);
}

std::shared_ptr<const domain::profile::IndividualProfile> ReadyActiveModel::individual_profile(
    const documents::people::individual::IndividualId& individual,
    temporal::date::Date today) const {
    return conductor_.document().cache().individual_profile(individual, today);
}

std::string to_string(const ReadyActiveModel& model) {
    return "conductor=" + workspace_sync::conductor::to_string(model.conductor()) +
           ", activity=" + workspace_activity::activity::to_string(model.activity());
}

// Each branch names the kind and puts the inner event's own text in brackets; a reset carries
// nothing and is the bare word.
std::string to_string(const ReadyActiveModelEvent& event) {
    using Event = ReadyActiveModelEvent;
    return orvella::visit(
        Overloaded{
            [](const Event::Reset&) { return std::string("reset"); },
            [](const Event::Conductor& conductor) {
                return "conductor (" + workspace_sync::conductor::to_string(conductor.event) + ")";
            },
            [](const Event::Integration& integration) {
                return "integration (" + integration::integration::to_string(integration.event) +
                       ")";
            },
            [](const Event::Activity& activity) {
                return "activity (" + workspace_activity::activity::to_string(activity.event) + ")";
            },
            [](const Event::Workflow& workflow) {
                return "workflow (" + workflow::to_string(*workflow.event) + ")";
            },
            [](const Event::Avatar& avatar) {
                // The conversion gives the addition a std::string operand, which a literal joined
                // to a plain character pointer or view would lack.
                return "avatar (" + std::string(avatar::to_string(avatar.event)) + ")";
            },
        },
        event.value);
}

}  // namespace orvella::model::initialized::authenticated::active::ready
