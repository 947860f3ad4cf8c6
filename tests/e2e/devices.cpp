/*
 * Reads what a window shows by walking its view model case by case, and drives scripted devices
 * until such a reader finds what a scenario waits for. The pointer readers return null at the
 * first case that does not match and point into the view they were given, so that view must
 * outlive the result. The `bool` waits report a failure to the caller, while `join_as_pending`,
 * `admit` and the `TwoDevices` constructor turn it into an exception, because no scenario can go
 * on from a half-built account.
 */
#include "tests/e2e/devices.hpp"

#include <stdexcept>

#include "app/core/view/authenticated/active/ready/sidebar/sidebar_view_model.hpp"
#include "app/core/view/authenticated/active/ready/workflow/admit/admit.hpp"
#include "app/core/view/wire.hpp"
#include "tests/e2e/device_progress.hpp"

namespace orvella::e2e {

const view::authenticated::AuthenticatedViewModel* session_of(const view::ViewModel& view) {
    const auto* stage = orvella::get_if<view::Stage::Authenticated>(&view.stage.value);
    return stage == nullptr ? nullptr : &*stage->session;
}

const view::authenticated::AuthenticatedViewModelKind::Failed* failed_screen(
    const view::ViewModel& view) {
    const auto* session = session_of(view);
    return session == nullptr
               ? nullptr
               : orvella::get_if<view::authenticated::AuthenticatedViewModelKind::Failed>(
                     &session->kind.value);
}

// Four cases have to match in turn: signed in, active, ready, workspace. A device still waiting
// for approval is `Activating`, for example, so it drops out at the second.
const ReadyWorkspace* workspace_of(const view::ViewModel& view) {
    const auto* session = session_of(view);
    if (session == nullptr) {
        return nullptr;
    }
    const auto* active = orvella::get_if<view::authenticated::AuthenticatedViewModelKind::Active>(
        &session->kind.value);
    if (active == nullptr) {
        return nullptr;
    }
    const auto* ready =
        orvella::get_if<view::authenticated::active::ActiveViewModel::Ready>(&active->active.value);
    if (ready == nullptr) {
        return nullptr;
    }
    const auto* workspace =
        orvella::get_if<view::authenticated::active::ready::ReadyActiveViewModel::Workspace>(
            &ready->ready->value);
    return workspace == nullptr ? nullptr : &*workspace->workspace;
}

const AccountWorkflow* account_workflow_of(const view::ViewModel& view) {
    const auto* workspace = workspace_of(view);
    // The workflow may be unset even in an open workspace, so it is tested before it is read.
    if (workspace == nullptr || !workspace->workflow) {
        return nullptr;
    }
    const auto* account =
        orvella::get_if<view::authenticated::active::ready::ReadyActiveWorkflowViewModel::Ready>(
            &workspace->workflow->value);
    return account == nullptr ? nullptr : &account->workflow;
}

std::vector<std::string> client_keychain_keys(const LocalClientScope& scope) {
    return {keychain_key(scope, "clientAccessState"), keychain_key(scope, "clientToken")};
}

// The events are all built before the first is sent, so none of them can use something an earlier
// step brings about.
void send_each(ScriptedShell& shell, const std::vector<send::Event>& steps) {
    for (const auto& step : steps) {
        shell.send(step);
        shell.settle();
    }
}

bool run_both_until(ScriptedShell& shell, ScriptedShell& other,
                    const std::function<bool(const view::ViewModel&)>& done,
                    std::chrono::milliseconds stall) {
    constexpr std::chrono::seconds poke_poll_interval{1};
    // The first one-second step without a change already exceeds a clock budget of zero, so the
    // real time in `stall` decides alone.
    DeviceProgress progress(shell, other, {}, stall);
    while (!progress.stalled(poke_poll_interval)) {
        other.settle();
        // The limit of one millisecond keeps the turn short, so the other device soon gets its
        // own.
        if (shell.run_until(done, std::chrono::milliseconds(1))) {
            return true;
        }
        // Both clocks move by the same step and only after `done` failed: if it first holds in the
        // third round, each has moved on two seconds.
        shell.advance(poke_poll_interval);
        other.advance(poke_poll_interval);
    }
    return false;
}

std::vector<std::string> listed_names(ScriptedShell& shell) {
    std::vector<std::string> names;
    // Held in a local because `workspace` points into it; the names are copied out and outlive it.
    // An empty result means no open workspace or no contacts listed.
    const auto view = shell.view();
    const auto* workspace = workspace_of(view);
    if (workspace == nullptr) {
        return names;
    }
    for (const auto& section : workspace->sidebar.contact_sections) {
        for (const auto& contact : section.contacts) {
            names.push_back(contact->name);
        }
    }
    return names;
}

// An account workflow open over the workspace does not matter here; `shows_workspace_alone` is the
// stricter wait.
bool opens_workspace(ScriptedShell& shell) {
    return shell.run_until(
        [](const view::ViewModel& view) { return workspace_of(view) != nullptr; });
}

bool waits_for_approval(const view::ViewModel& view) {
    const auto* session = session_of(view);
    return session != nullptr &&
           orvella::holds_alternative<view::authenticated::AuthenticatedViewModelKind::Activating>(
               session->kind.value);
}

bool shows_workspace_alone(ScriptedShell& shell) {
    return shell.run_until([](const view::ViewModel& view) {
        // Without a workspace `account_workflow_of` is null too, so the first condition keeps a
        // window that is still signing in from passing.
        return workspace_of(view) != nullptr && account_workflow_of(view) == nullptr;
    });
}

void join_as_pending(ScriptedShell& shell, LocalServer& server) {
    // A new code for the address may be asked for only some time after the last one.
    server.advance(std::chrono::minutes(1));
    // The same address as the first device's, which makes this one a further client of that
    // account.
    sign_in(shell, server, ada_email);
    if (!shell.run_until(
            [](const view::ViewModel& view) {
                const auto* session = session_of(view);
                return session != nullptr &&
                       orvella::holds_alternative<
                           view::authenticated::AuthenticatedViewModelKind::Activating>(
                           session->kind.value);
            },
            key_derivation_stall)) {
        throw std::runtime_error("the device never waited for approval");
    }
}

void admit(ScriptedShell& admitting, ScriptedShell& pending) {
    using Admit = AccountWorkflow::Admit;
    using view::authenticated::active::ready::workflow::admit::AdmitStageViewModel;
    // No event asks for the review: the admitting device has to show the request by itself. The
    // stage is a copy, so its approve event stays usable when the view changes.
    const auto review = workflow_shows<Admit, AdmitStageViewModel::Review>(admitting);
    if (!review) {
        throw std::runtime_error("the admitting device never showed the request");
    }
    admitting.send(review->client.approve.event);
    const auto completed = workflow_shows<Admit, AdmitStageViewModel::Completed>(admitting);
    if (!completed) {
        throw std::runtime_error("the admission never completed");
    }
    admitting.send(completed->action.event);
    if (!shows_workspace_alone(admitting)) {
        throw std::runtime_error("the admission sheet never closed");
    }
    // Nothing above runs the pending device; it catches up with the admission in this wait.
    if (!opens_workspace(pending)) {
        throw std::runtime_error("the admitted device never opened the workspace");
    }
}

// `ring` changes the ring file's path alone, and the last two paths do not depend on the scope.
std::vector<std::string> opened_workspace_files(const LocalClientScope& scope, std::uint32_t ring) {
    const auto workspace = scope.workspace_directory();
    return {scope.cloud_file_path().path().value,
            scope.identity_file_path().path().value,
            workspace.accepted_workspace().path().value,
            workspace.ring_file(api::ring::RingGeneration(ring)).path().value,
            current_session_path(),
            device_path()};
}

TwoDevices::TwoDevices(LocalServer& server) : first(server, device(1)), second(server, device(2)) {
    recovery_key = register_account(first, server, ada_email);
    if (!opens_workspace(first)) {
        throw std::runtime_error("the first device never opened the workspace");
    }
    // The first device's workspace is open by now, as it has to review the request that this
    // sign-in leaves pending.
    join_as_pending(second, server);
    admit(first, second);
}

}  // namespace orvella::e2e
