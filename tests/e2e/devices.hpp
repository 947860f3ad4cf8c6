// What the two-device scenarios share: readers of the signed-in window's workspace and of its open
// account workflow, and an account whose second device the first one admitted.
#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/core/view/authenticated/active/ready/ready_active.hpp"
#include "app/core/view/authenticated/authenticated.hpp"
#include "tests/e2e/scenario.hpp"
#include "tests/e2e/session_events.hpp"

namespace orvella::e2e {

using ReadyWorkspace = view::authenticated::active::ready::ReadyWorkspaceViewModel;
using AccountWorkflow = view::authenticated::active::ready::workflow::ReadyWorkflowViewModel;

// The signed-in record of the window; none while signing in.
const view::authenticated::AuthenticatedViewModel* session_of(const view::ViewModel& view);
// The failed screen the window shows; none while it shows another.
const view::authenticated::AuthenticatedViewModelKind::Failed* failed_screen(
    const view::ViewModel& view);
// The opened workspace; none until it is ready.
const ReadyWorkspace* workspace_of(const view::ViewModel& view);
// The open account workflow; none when no account workflow is open.
const AccountWorkflow* account_workflow_of(const view::ViewModel& view);

// The open account workflow of that case (`AccountWorkflow::Admit`, ...); none otherwise.
template <class Case>
const Case* open_workflow(const view::ViewModel& view) {
    const auto* workflow = account_workflow_of(view);
    return workflow == nullptr ? nullptr : orvella::get_if<Case>(&workflow->value);
}

// Settles until the open account workflow of that case shows the stage (`Stage` of the case's
// stage view model); that stage, or none when it never did.
template <class Case, class Stage>
std::optional<Stage> workflow_shows(ScriptedShell& shell) {
    const auto stage_of = [](const view::ViewModel& view) -> const Stage* {
        const auto* open = open_workflow<Case>(view);
        return open == nullptr ? nullptr : orvella::get_if<Stage>(&open->workflow->stage.value);
    };
    if (!shell.run_until([&](const view::ViewModel& view) { return stage_of(view) != nullptr; })) {
        return std::nullopt;
    }
    return *stage_of(shell.view());
}

// The files a device keeps while its workspace is open under ring generation `ring`, in the
// order the folder lists them.
std::vector<std::string> opened_workspace_files(const LocalClientScope& scope, std::uint32_t ring);

// The keychain items of a signed-in client that holds no passphrase: its access state and token.
std::vector<std::string> client_keychain_keys(const LocalClientScope& scope);

// Sends each step as its own turn of the windows, settling after each.
void send_each(ScriptedShell& shell, const std::vector<send::Event>& steps);

// Settles both devices in turn, as two running applications, until `done` holds for the first
// one's view; false once `stall` passed with neither device's view changing. Each round that has
// not reached `done` moves both clocks on by the least time between two polls for pokes: a device
// polls for a poke that follows an earlier one only once that time has passed, which a clock that
// stands still never lets happen. The moving clocks keep a device's retries going, so only a
// changed view counts as progress.
bool run_both_until(ScriptedShell& shell, ScriptedShell& other,
                    const std::function<bool(const view::ViewModel&)>& done,
                    std::chrono::milliseconds stall = ScriptedShell::usual_stall);

// The names the window's sidebar lists; none while no workspace is open.
std::vector<std::string> listed_names(ScriptedShell& shell);

// Settles until the device shows its opened workspace.
bool opens_workspace(ScriptedShell& shell);
// The signed-in window waits for another device to approve this one.
bool waits_for_approval(const view::ViewModel& view);
// Settles until the workspace is open and no account workflow is.
bool shows_workspace_alone(ScriptedShell& shell);

// Both devices of one account, each with its own folder and keychain, the second admitted by the
// first: both show the opened workspace and no account workflow.
struct TwoDevices {
    explicit TwoDevices(LocalServer& server);
    ScriptedShell first;
    ScriptedShell second;
    std::string recovery_key;
};

// Signs the device in and waits until it is a pending client of the account.
void join_as_pending(ScriptedShell& shell, LocalServer& server);
// The first device approves the request of the one under review, acknowledges the end of the
// admission once the workspace is re-keyed, and the second device opens the workspace.
void admit(ScriptedShell& admitting, ScriptedShell& pending);

}  // namespace orvella::e2e
