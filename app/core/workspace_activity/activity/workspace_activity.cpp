/*
 * Routes each window event to the half of the workspace it belongs to, onboarding or active, and
 * wraps the answer as a root command. One variant holds the current half, and an event for the
 * other half is refused with a warning. Active events, apart from a fetched completion time, run
 * in two phases: the workspace works out an update against a context read from the store, then the
 * commit step applies it. Whatever the branch, the store's invariants are reconciled last. An
 * update never swaps the halves; the static factories build a new start instead.
 */
#include "app/core/workspace_activity/activity/workspace_activity.hpp"

#include <utility>

#include "app/core/effects/request.hpp"
#include "app/core/state_machine/route.hpp"
#include "app/core/workspace_activity/activity/commit_pipeline.hpp"
#include "lib/variant/overloaded.hpp"

namespace orvella::workspace_activity::activity {

namespace {

using RootCommand = runtime::Command<WorkspaceActivityEvent>;
using task_selection::context::TasksContext;

}  // namespace

std::string to_string(const WorkspaceActivityEvent& event) {
    using E = WorkspaceActivityEvent;
    return orvella::visit(
        orvella::Overloaded{
            [](const E::SidebarContacts& e) {
                return "sidebar contacts (" + to_string(e.event) + ")";
            },
            [](const E::Onboarding& e) {
                return "onboarding (" + onboard::to_string(*e.event) + ")";
            },
            [](const E::Active& e) { return "active (" + active::to_string(*e.event) + ")"; }},
        event.value);
}

// Wraps the events inside the command too, so that each one carries the root type and can be
// routed back to the active workspace.
RootCommand map_active_command(runtime::Command<active::ActiveWorkspaceEvent> command) {
    return std::move(command).map([](active::ActiveWorkspaceEvent inner) {
        return WorkspaceActivityEvent{WorkspaceActivityEvent::Active{std::move(inner)}};
    });
}

RootCommand map_onboarding_command(runtime::Command<onboard::OnboardingEvent> command) {
    return std::move(command).map([](onboard::OnboardingEvent inner) {
        return WorkspaceActivityEvent{WorkspaceActivityEvent::Onboarding{std::move(inner)}};
    });
}

RootCommand render_after_idle_repair(RootCommand command, bool repaired) {
    // A done command after a repair becomes a redraw; a done command without a repair stays done.
    // A command that still has work is returned as it is, even after a repair.
    if (repaired && command.is_done()) {
        return effects::render<WorkspaceActivityEvent>();
    }
    return command;
}

WorkspaceActivity WorkspaceActivity::from_workspace_with_default_selection(
    const TasksContext& context, bool automatic) {
    if (context.reader.document().stage == documents::workspace::Stage::Active) {
        // The index has to agree with the order of the variant: `is_onboarding` reads index 0 as
        // onboarding, so the active workspace must be built at index 1. Any stage other than
        // Active falls through to onboarding.
        return WorkspaceActivity(Variant<Onboarding, Active>(
            std::in_place_index<1>, std::make_unique<active::ActiveWorkspace>(
                                        active::ActiveWorkspace::initial(context, automatic))));
    }
    return WorkspaceActivity(Variant<Onboarding, Active>(
        std::in_place_index<0>, Onboarding::from_workspace(context.reader)));
}

WorkspaceActivity WorkspaceActivity::finish_taken_back(
    onboard::review::ReviewScreen review, effects::storage::StorageFailureKind reason) {
    // The finish is no longer under way and an earlier refusal no longer applies, so both are
    // cleared and the storage failure is left as the one reason recorded here.
    review.completion_pending = false;
    review.refusal.reset();
    review.unsaved_finish = reason;
    return WorkspaceActivity(Variant<Onboarding, Active>(
        std::in_place_index<0>, Onboarding(Onboarding::Step(std::move(review)))));
}

// Does nothing once the active workspace is held, so the caller need not check the state first.
void WorkspaceActivity::settle_unsaved_finish() {
    if (auto* steps = orvella::get_if<Onboarding>(&state_)) {
        steps->settle_unsaved_finish();
    }
}

RootCommand WorkspaceActivity::update_with_settings(WorkspaceActivityEvent event,
                                                    WorkspaceStore& store,
                                                    const ActivitySettings& settings) {
    using E = WorkspaceActivityEvent;
    auto command = orvella::visit(
        Overloaded{
            [](const E::SidebarContacts&) { return effects::render<WorkspaceActivityEvent>(); },
            [&](E::Onboarding& onboarding) -> RootCommand {
                auto* steps = orvella::get_if<Onboarding>(&state_);
                if (steps == nullptr) {
                    return state_machine::route::invalid<WorkspaceActivityEvent>(
                        "onboarding event arrived in Active");
                }
                return map_onboarding_command(steps->update(std::move(*onboarding.event), store,
                                                            settings.today, settings.locale,
                                                            settings.refusing_disk));
            },
            [&](E::Active& active_event) -> RootCommand {
                auto& inner = *active_event.event;
                auto* workspace = orvella::get_if<Active>(&state_);
                if (workspace == nullptr) {
                    return state_machine::route::invalid<WorkspaceActivityEvent>(
                        "active event arrived in Onboarding");
                }
                // Has to be checked before `inner` is moved into the update below. A fetched time
                // goes to `complete_at` with the store itself and so skips both the workspace's
                // own update and the commit step.
                if (auto* fetched =
                        orvella::get_if<active::ActiveWorkspaceEvent::CompletionTimeFetched>(
                            &inner.value)) {
                    auto completed = activity_commits::complete_at(**workspace, store, fetched->key,
                                                                   fetched->instant);
                    (*workspace)->reopen_taken_back_form();
                    return map_active_command(std::move(completed));
                }
                // The store is only read here, and `update` comes out as a value so that the
                // writes can follow once the read has returned. `inner` is moved from in the
                // callback and must not be used after it.
                auto update = TasksContext::read(
                    store, settings.today, settings.time_zone, [&](const TasksContext& context) {
                        return (*workspace)
                            ->update(std::move(inner), context, settings.autosave_timing,
                                     settings.default_selection);
                    });
                // Must come before the command is moved out of `update` and before a taken-back
                // form is reopened.
                activity_commits::apply_active_workspace_update(
                    update, **workspace, store, settings.today, settings.time_zone,
                    settings.default_selection == selection::DefaultSelectionBehavior::Automatic);
                // A form closed, saved or cancelled: the next one a refused save took back opens.
                (*workspace)->reopen_taken_back_form();
                return map_active_command(std::move(update.command));
            },
        },
        event.value);
    // Runs for refused and sidebar events as well, and after the visit, so that it sees the
    // document as the commits left it. Moved into one branch, it would leave a broken invariant
    // standing after the others.
    return render_after_idle_repair(std::move(command), store.reconcile_domain_invariants());
}

bool WorkspaceActivity::ensure_default_selection(const TasksContext& context, bool automatic) {
    auto* workspace = orvella::get_if<Active>(&state_);
    // An existing screen is never replaced or covered: one screen already there is enough to
    // return false. Past this check `automatic` is known to be true, which is why a plain true is
    // passed below.
    if (workspace == nullptr || !automatic || !(*workspace)->navigation.screens.empty()) {
        return false;
    }
    (*workspace)
        ->navigation.screens.push_back(screens::Screen::from_selection_with_default_selection(
            screens::HomeSelection{screens::HomeSelection::Tasks{}}, context, true));
    return true;
}

// False can mean that onboarding is held, not only that the active workspace reported false.
bool WorkspaceActivity::reconcile(const TasksContext& context, bool restore_default) {
    auto* workspace = orvella::get_if<Active>(&state_);
    return workspace != nullptr && (*workspace)->reconcile(context, restore_default);
}

bool WorkspaceActivity::has_unsaved_onboarding_edits(
    const documents::workspace::WorkspaceDocument& stored) const {
    const auto* steps = orvella::get_if<Onboarding>(&state_);
    return steps != nullptr && steps->has_unsaved_edits(stored);
}

// The pointer is borrowed from `state_`, which keeps ownership, and is null during onboarding, so
// callers have to check it.
const active::ActiveWorkspace* WorkspaceActivity::active() const {
    const auto* workspace = orvella::get_if<Active>(&state_);
    return workspace != nullptr ? workspace->get() : nullptr;
}

active::ActiveWorkspace* WorkspaceActivity::active() {
    auto* workspace = orvella::get_if<Active>(&state_);
    return workspace != nullptr ? workspace->get() : nullptr;
}

std::string to_string(const WorkspaceActivity& activity) {
    if (const auto* steps = activity.onboarding()) {
        return "onboarding (" + onboard::to_string(*steps) + ")";
    }
    // The variant has two alternatives, so a null `onboarding()` means that `active()` finds the
    // other one and can be dereferenced.
    return "active (" + active::to_string(*activity.active()) + ")";
}

}  // namespace orvella::workspace_activity::activity
