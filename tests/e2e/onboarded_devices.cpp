/*
 * Brings two devices of one account to the same accepted workspace, judged by the cursors and
 * files they have stored. Only the first device sends the onboarding; the constructor throws
 * unless the second catches up, so no scenario starts from a half-synced pair.
 */
#include "tests/e2e/onboarded_devices.hpp"

#include <stdexcept>

#include "app/core/view/wire.hpp"
#include "tests/e2e/activity_events.hpp"
#include "tests/e2e/stored_workspace.hpp"

namespace orvella::e2e {

bool sent_everything(const ScriptedShell& shell) {
    return shell.disk.paths() == opened_workspace_files(stored_scope(shell), 2);
}

bool second_follows(ScriptedShell& first, ScriptedShell& second,
                    std::optional<api::workspace::versions::Cursor> after,
                    std::chrono::milliseconds stall) {
    return run_both_until(
        second, first,
        [&](const view::ViewModel&) {
            // An empty cursor on the first device counts as not yet pushed, so two devices without
            // one never pass as equal.
            const auto pushed = accepted_cursor(first);
            return pushed && pushed != after && sent_everything(first) &&
                   accepted_cursor(second) == pushed;
        },
        stall);
}

OnboardedDevices::OnboardedDevices(devserver::Policy policy) : server(policy) {
    // Read before the onboarding is sent, since a later reading could already include it.
    const auto admitted = accepted_cursor(first);
    send_each(first, send::onboarding_with_contact("Grace", "Hopper"));
    if (!second_follows(first, second, admitted)) {
        throw std::runtime_error("the second device never pulled the onboarded workspace");
    }
}

}  // namespace orvella::e2e
