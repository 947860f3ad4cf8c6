/*
 * Drives a recovery key rotation through its screens and recognises the snapshot push that follows
 * it, so that tests can make that push fail or hang. Starting a rotation ends at the confirmation;
 * the caller then runs both devices on until the completion screen shows, and acknowledges it. The
 * key handed back is the one to prove in the next rotation.
 */
#include "tests/e2e/rotated_recovery_key.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <string>
#include <utility>

#include "app/core/view/authenticated/active/ready/workflow/rotate/rotate.hpp"
#include "tests/e2e/devices.hpp"
#include "tests/e2e/server_fault_table.hpp"
#include "tests/e2e/workflow_events.hpp"

namespace orvella::e2e {

namespace {

using namespace std::chrono_literals;
using view::authenticated::active::ready::workflow::rotate::RotateRecoveryKeyStageViewModel;

template <class Stage>
std::optional<Stage> rotation_shows(ScriptedShell& shell) {
    return workflow_shows<AccountWorkflow::RotateRecoveryKey, Stage>(shell);
}

// Matches the body's raw text, so it relies on the JSON being written without a space after the
// colon.
bool pushes_snapshot(const effects::http::HttpRequest& request) {
    const std::string body(request.body.begin(), request.body.end());
    return body.find(R"("kind":"snapshot")") != std::string::npos;
}

}  // namespace

// The path alone also fits other pushes of versions. Asking the inner script only about snapshots
// keeps those from using up the count: with times at 2, an ordinary push between two snapshots
// passes and both snapshots still meet the fault.
ScriptedShell::HttpScript faulty_snapshot_push(Fault fault, int times) {
    auto versions = faulty("POST", "/v2/workspace/versions", std::move(fault), times);
    return [versions = std::move(versions)](
               const effects::http::HttpRequest& request) -> std::optional<Fault> {
        return pushes_snapshot(request) ? versions(request) : std::nullopt;
    };
}

bool holds_hung_snapshot_push(const ScriptedShell& shell) {
    return std::ranges::any_of(shell.unanswered(), [](const shared::ffi::Request& request) {
        const auto* http = orvella::get_if<effects::http::HttpEffect>(&request.effect.value);
        return http != nullptr && http->request.method == "POST" && pushes_snapshot(http->request);
    });
}

std::string rotate_recovery_key(ScriptedShell& shell, LocalServer& server,
                                const std::string& current) {
    // The server limits how soon another code can be asked for, so its clock moves on before each
    // rotation.
    server.advance(1min);
    shell.send(send::start_rotate_recovery_key());
    EXPECT_TRUE(rotation_shows<RotateRecoveryKeyStageViewModel::VerifyCode>(shell));
    shell.send(send::rotation_code(server.code("rotate", ada_email)));
    EXPECT_TRUE(rotation_shows<RotateRecoveryKeyStageViewModel::CurrentRecoveryKey>(shell));
    shell.send(send::current_recovery_key(current));
    shell.settle();
    // The screen is read again after settling, so that the submit event comes from the view that
    // already holds the typed key.
    shell.send(rotation_shows<RotateRecoveryKeyStageViewModel::CurrentRecoveryKey>(shell)
                   ->prompt.submit.event);
    const auto replacement =
        rotation_shows<RotateRecoveryKeyStageViewModel::ReplacementRecoveryKey>(shell);
    EXPECT_TRUE(replacement.has_value());
    // An empty key tells the caller that the replacement screen never came; the expectation above
    // has already failed the test.
    if (!replacement) {
        return {};
    }
    shell.send(replacement->screen->confirm.event);
    return replacement->screen->recovery_key;
}

bool rotation_completed(const view::ViewModel& view) {
    const auto* rotate = open_workflow<AccountWorkflow::RotateRecoveryKey>(view);
    return rotate != nullptr &&
           orvella::holds_alternative<RotateRecoveryKeyStageViewModel::Complete>(
               rotate->workflow->stage.value);
}

bool completes_rotation(ScriptedShell& rotating, ScriptedShell& other,
                        const std::function<bool()>& done) {
    // Each check moves the other device five seconds on before looking at either. The caller's
    // condition is asked only once the completion screen shows, so it may rely on the rotation
    // being over.
    if (!recovers(rotating, other, [&] {
            other.advance(5s);
            return rotation_completed(rotating.view()) && done() && shows_synced(rotating) &&
                   shows_synced(other);
        })) {
        return false;
    }
    const auto complete = rotation_shows<RotateRecoveryKeyStageViewModel::Complete>(rotating);
    if (!complete) {
        return false;
    }
    rotating.send(complete->acknowledge.event);
    return shows_workspace_alone(rotating);
}

}  // namespace orvella::e2e
