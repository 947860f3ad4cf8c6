// The state of an opened, ready workspace as the windows see it: the first-run onboarding or the
// active workspace. Every window event for the workspace enters here; after each update the
// document's invariants are repaired once more, and a repair alone still redraws the windows.
#pragma once

#include <memory>
#include <string>

#include "app/core/runtime/command.hpp"
#include "app/core/workspace_activity/active/active_workspace.hpp"
#include "app/core/workspace_activity/activity/activity_settings.hpp"
#include "app/core/workspace_activity/activity/sidebar_contacts.hpp"
#include "app/core/workspace_activity/activity/workspace_activity_event.hpp"
#include "app/core/workspace_activity/onboard/activity/onboarding_activity.hpp"
#include "app/core/workspace_activity/store/workspace_store.hpp"

namespace orvella::workspace_activity::activity {

// "sidebar contacts (…)", "onboarding (…)", "active (…)".
std::string to_string(const WorkspaceActivityEvent& event);

runtime::Command<WorkspaceActivityEvent> map_active_command(
    runtime::Command<active::ActiveWorkspaceEvent> command);
runtime::Command<WorkspaceActivityEvent> map_onboarding_command(
    runtime::Command<onboard::OnboardingEvent> command);
// A finished command after a repair that changed the document becomes a render request.
runtime::Command<WorkspaceActivityEvent> render_after_idle_repair(
    runtime::Command<WorkspaceActivityEvent> command, bool repaired);

class WorkspaceActivity {
  public:
    using Onboarding = onboard::OnboardingWorkspaceActivity;
    using Active = std::unique_ptr<active::ActiveWorkspace>;

    // Active when the document records onboarding as finished (with the default tasks screen
    // when `automatic`), else onboarding at the user step.
    static WorkspaceActivity from_workspace_with_default_selection(
        const task_selection::context::TasksContext& context, bool automatic);

    runtime::Command<WorkspaceActivityEvent> update_with_settings(WorkspaceActivityEvent event,
                                                                  WorkspaceStore& store,
                                                                  const ActivitySettings& settings);

    // Puts the default tasks screen on an empty active workspace; true when it did.
    bool ensure_default_selection(const task_selection::context::TasksContext& context,
                                  bool automatic);
    bool reconcile(const task_selection::context::TasksContext& context, bool restore_default);
    bool has_unsaved_onboarding_edits(const documents::workspace::WorkspaceDocument& stored) const;

    // The onboarding's review step again as the person finished from it, saying that the finish
    // was not saved and why: a save the disk refused took the finish back.
    static WorkspaceActivity finish_taken_back(onboard::review::ReviewScreen review,
                                               effects::storage::StorageFailureKind reason);

    // A save stored the onboarding's steps: its review step no longer says the finish was not
    // saved.
    void settle_unsaved_finish();

    bool is_onboarding() const { return state_.index() == 0; }
    const Onboarding* onboarding() const { return orvella::get_if<Onboarding>(&state_); }
    // For the ready model's keeping of the pictures the disk refused during onboarding.
    Onboarding* onboarding() { return orvella::get_if<Onboarding>(&state_); }
    const active::ActiveWorkspace* active() const;
    // For the ready model's bookkeeping of what no save has stored yet.
    active::ActiveWorkspace* active();

  private:
    explicit WorkspaceActivity(Variant<Onboarding, Active> state) : state_(std::move(state)) {}

    Variant<Onboarding, Active> state_;
};

// "onboarding (…)" or "active (…)".
std::string to_string(const WorkspaceActivity& activity);

}  // namespace orvella::workspace_activity::activity
