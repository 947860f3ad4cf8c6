// What the activity does when the user chooses to recover the account, with each step of the
// recovery and with its completion.
#include <utility>

#include "app/core/model/initialized/authenticating/authenticating_activity.hpp"
#include "app/core/model/initialized/authenticating/log_target.hpp"
#include "app/core/model/initialized/authenticating/recovery/recovery_workflow.hpp"
#include "app/core/model/initialized/authenticating/registration/register_screen.hpp"
#include "app/core/model/initialized/authenticating/store/storing_request.hpp"
#include "app/core/model/initialized/authenticating/store/storing_security_context.hpp"
#include "lib/log/log.hpp"

namespace orvella::model::initialized::authenticating {

using Kind = AuthenticatingActivityKind;
using recovery::RecoveryCompletion;
using runtime::Command;

namespace {

// Wraps a workflow event in the activity's own event type, so replies to the recovery's commands
// come back as Recovery events; both functions below map through it.
AuthenticatingEvent lift_recovery(recovery::RecoveryEvent event) {
    return {AuthenticatingEvent::Recovery{std::move(event)}};
}

}  // namespace

// Of the old activity just api_health_ is carried over. Whatever its previous kind held is
// dropped, so a client that must survive the switch has to arrive in `earlier`.
AuthenticatingActivity::Outcome AuthenticatingActivity::begin_recovery(
    AuthenticatingActivity activity, primitives::email::EmailAddress email,
    std::optional<EarlierClient> earlier, Command<AuthenticatingEvent> last,
    const system::SystemContext& system) {
    auto started = recovery::RecoveryWorkflow::start(std::move(email), system);
    // The caller's `last` command is joined with the workflow's first one, since returning either
    // alone would lose the other's effects.
    return Outcome::Continuing{
        AuthenticatingActivity(
            {Kind::Recovery{std::make_unique<recovery::RecoveryWorkflow>(std::move(started.state)),
                            std::move(earlier)}},
            std::move(activity.api_health_)),
        Command<AuthenticatingEvent>::all(std::move(last),
                                          std::move(started.command).map(lift_recovery))};
}

AuthenticatingActivity::Outcome AuthenticatingActivity::recover(
    AuthenticatingActivity activity, recovery::RecoveryEvent event,
    const system::SystemContext& system) {
    // The activity must be in its Recovery kind here. The reference points into `activity`, so it
    // is good only until that object is moved from.
    auto& recovering = orvella::get<Kind::Recovery>(activity.kind_.value);
    // Moves the workflow's value out while the unique_ptr still owns its object, so the same slot
    // can be passed to continue_with below.
    auto outcome = recovery::RecoveryWorkflow::update(std::move(*recovering.workflow),
                                                      std::move(event), system)
                       .map_event(lift_recovery);
    if (auto continued = continue_with(activity, *recovering.workflow, outcome)) {
        return std::move(*continued);
    }
    // No value from continue_with means the workflow has ended, so the outcome holds its second
    // arm.
    auto& finished = orvella::get<1>(outcome.arm);
    auto* completed = orvella::get_if<RecoveryCompletion::Completed>(&finished.transition.value);
    if (completed == nullptr) {
        // Cancelled or restarted: both begin again at the e-mail entry.
        return reset_to_verify_email(std::move(recovering.earlier), system)
            .prepend_command(std::move(finished.command));
    }
    // The recovery stored its own credentials.
    ORVELLA_LOG_INFO(log_target, "account recovery complete, exiting authenticating");
    // `completed` points into `finished`, which therefore has to outlive these moves; the command
    // is a separate member and leaves with the completion.
    return Outcome::Completing{
        AuthenticatingTransition{std::move(completed->encrypted),
                                 std::move(completed->recovery_key),
                                 std::move(completed->cloud_file), std::move(completed->security),
                                 std::move(completed->scope)},
        std::move(finished.command)};
}

}  // namespace orvella::model::initialized::authenticating
