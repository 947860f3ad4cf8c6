/*
 * Collects the answers initialization needs (system context, stored session, security context,
 * encrypted context) and moves on once they allow it. Events enter through update_gathering, which
 * hands the state to the step for that answer. The step fills its slot and passes the state to
 * resolve, and apply turns the resolution into the next model or a finishing transition. The
 * security and encrypted slots stay absent until the session read tells which of them to start.
 * The state is moved from step to step, so a step finishes its writes to it before passing it on.
 */
#include "app/core/model/initializing/gathering.hpp"

#include <optional>
#include <string>
#include <utility>

#include "app/core/effects/request.hpp"
#include "app/core/effects/storage/files/state_files.hpp"
#include "app/core/model/initializing/credential_fetch_failure.hpp"
#include "app/core/model/initializing/log_target.hpp"
#include "app/core/model/initializing/session_rebuild.hpp"
#include "app/core/state_machine/readiness/transition.hpp"
#include "app/core/state_machine/route.hpp"
#include "lib/log/log.hpp"
#include "lib/variant/overloaded.hpp"

namespace orvella::model::initializing {

using effects::storage::files::CurrentSessionFile;
using effects::storage::files::CurrentSessionStatus;
using effects::storage::files::layout::LocalClientScope;
using fulfilling_client_invalidation::FulfillingClientInvalidation;
using runtime::Command;
using Outcome = InitializingModel::Outcome;
using Session = InitializationValue<std::optional<LocalClientScope>>;

namespace {

// Sub-states emit their own event types. The lifts are given to map and map_event, so that answers
// to a sub-state's commands come back as an InitializingEvent and update_gathering can route them
// to the slot they belong to.
InitializingEvent lift_security(security::InitializingSecurityContextEvent event) {
    return {InitializingEvent::SecurityContext{std::move(event)}};
}
InitializingEvent lift_encrypted(encrypted::InitializingEncryptedContextEvent event) {
    return {InitializingEvent::EncryptedContext{std::move(event)}};
}

}  // namespace

InitializingEvent lift_system(system::InitializingSystemContextEvent event) {
    return {InitializingEvent::SystemContext{std::move(event)}};
}
InitializingEvent lift_fulfilling(
    fulfilling_client_invalidation::FulfillingClientInvalidationEvent event) {
    return {InitializingEvent::FulfillingClientInvalidation{std::move(event)}};
}

// Stays within the initializing phase: Continuing carries a model of any kind, so this serves for
// an unchanged gathering state as well as for the switch to the clean-up or the failed kind.
Outcome stay(InitializingModel::Kind kind, Command<InitializingEvent> command) {
    return Outcome::Continuing{InitializingModel(std::move(kind)), std::move(command)};
}

// The message is logged before it is moved into the failed kind. With keyring set, that kind
// refuses SignInAgain in update_failed and leaves Retry as the way on. Slots gathered so far are
// not carried over, only the launch settings and the zone.
Outcome fail(std::string message, LaunchSettings launch,
             initialized::system::SelectedTimezone timezone, Command<InitializingEvent> command,
             bool keyring) {
    ORVELLA_LOG_ERROR(log_target, "initialization failed: " + message);
    return stay(InitializingModel::Failed{std::move(message), std::move(launch),
                                          std::move(timezone), keyring},
                std::move(command));
}

namespace {

// Step D: what a resolution makes of the model.
Outcome apply(Resolution resolution, Command<InitializingEvent> command) {
    return orvella::visit(
        [&command](auto&& chosen) -> Outcome {
            using Chosen = std::remove_cvref_t<decltype(chosen)>;
            // KeepGathering hands the whole state back inside the resolution, because resolve took
            // it by value. Without that the slots filled so far would be lost.
            if constexpr (std::is_same_v<Chosen, Resolution::KeepGathering>) {
                return stay(std::move(chosen.state), std::move(command));
            } else if constexpr (std::is_same_v<Chosen, Resolution::Authenticated>) {
                // Completing ends the phase. The contexts move into the transition, and the
                // command of the event that triggered the decision still travels with it, so its
                // effects are not dropped.
                return Outcome::Completing{
                    {InitializingTransition::Authenticated{
                        std::move(chosen.system), std::move(chosen.security),
                        std::move(chosen.encrypted), std::move(chosen.scope)}},
                    std::move(command)};
            } else if constexpr (std::is_same_v<Chosen, Resolution::Authenticating>) {
                return Outcome::Completing{{InitializingTransition::Authenticating{
                                               std::move(chosen.system), std::move(chosen.earlier),
                                               chosen.session_damaged}},
                                           std::move(command)};
            } else {
                // What remains is the clean-up of an invalidated client. Its first command is
                // appended to the one already held, so both run, and the model changes its kind
                // instead of completing.
                auto started =
                    FulfillingClientInvalidation::start(std::move(chosen.system), chosen.scope);
                command.append(std::move(started.command).map(lift_fulfilling));
                return stay(std::move(started.state), std::move(command));
            }
        },
        std::move(resolution.value));
}

// Step A: one event of a sub-state that fills `slot`.
template <class Slot, class SubEvent, class Lift>
Outcome update_slot(InitializingState state, std::optional<Slot> InitializingState::*member,
                    SubEvent event, Lift lift, const std::string& late_warning,
                    const std::string& ready_log) {
    // The slot is a reference into state, so it must be written before state is moved into stay or
    // resolve.
    auto& slot = state.*member;
    // Alternative 0 is the running sub-state. The pointer is null both for a slot that was never
    // started and for one already ready, so a late or stray event is logged and leaves the state
    // as it was.
    auto* running = slot ? orvella::get_if<0>(&slot->value) : nullptr;
    if (running == nullptr) {
        ORVELLA_LOG_WARN(log_target, late_warning);
        return stay(std::move(state), effects::render<InitializingEvent>());
    }
    using SubState = std::remove_cvref_t<decltype(running->state)>;
    // The sub-state is moved out here, which leaves the slot holding a moved-from value. The paths
    // that keep the state therefore assign the slot again before going on.
    auto outcome = SubState::update(std::move(running->state), std::move(event)).map_event(lift);
    if (auto* kept = orvella::get_if<0>(&outcome.arm)) {
        slot = Slot::in_progress(std::move(kept->state));
        return stay(std::move(state), std::move(kept->command));
    }
    auto& finished = orvella::get<1>(outcome.arm);
    // In a finished transition, alternative 0 carries the value and alternative 1 the failure. One
    // failed sub-state fails the whole gathering, whatever the other slots hold.
    if (auto* failed = orvella::get_if<1>(&finished.transition.value)) {
        ORVELLA_LOG_ERROR(log_target, "initialization unexpectedly failed: " + failed->message);
        // Worked out ahead of the call because the message is moved in the same argument list,
        // where the order of evaluation is not fixed.
        const bool keyring = is_credential_fetch_failure(failed->message);
        return fail(std::move(failed->message), std::move(state.launch), std::move(state.timezone),
                    std::move(finished.command), keyring);
    }
    slot = Slot::ready(std::move(orvella::get<0>(finished.transition.value).value));
    ORVELLA_LOG_INFO(log_target, ready_log);
    // Decides after each completed slot, since the answers may arrive in any order and whichever
    // comes last has to trigger the move onwards.
    return apply(resolve(std::move(state)), std::move(finished.command));
}

// The system slot is never absent: it starts on entry.
Outcome update_system(InitializingState state, system::InitializingSystemContextEvent event) {
    // No check for absence is needed, unlike in update_slot: a null pointer here can only mean
    // that the context is already there.
    auto* running = orvella::get_if<0>(&state.system.value);
    if (running == nullptr) {
        ORVELLA_LOG_WARN(log_target, "system event after already initialized, ignoring: " +
                                         system::to_string(event));
        return stay(std::move(state), effects::render<InitializingEvent>());
    }
    auto outcome =
        system::InitializingSystemContext::update(std::move(running->state), std::move(event))
            .map_event(lift_system);
    if (auto* kept = orvella::get_if<0>(&outcome.arm)) {
        state.system = SystemSlot::in_progress(std::move(kept->state));
        return stay(std::move(state), std::move(kept->command));
    }
    auto& finished = orvella::get<1>(outcome.arm);
    if (auto* failed = orvella::get_if<1>(&finished.transition.value)) {
        ORVELLA_LOG_ERROR(log_target, "initialization unexpectedly failed: " + failed->message);
        // The keyring argument is left at false, so after a system failure the failure screen's
        // SignInAgain is accepted as well as Retry.
        return fail(std::move(failed->message), std::move(state.launch), std::move(state.timezone),
                    std::move(finished.command));
    }
    // The context was started with launch values taken in InitializingModel::start, and
    // set_default_selection_behavior writes into the system slot only once it is ready. A change
    // made in between is held by state.launch alone until it is copied over here.
    auto system = std::move(orvella::get<0>(finished.transition.value).value);
    // A change of the behaviour while gathering reaches the context as well.
    system.launch.default_selection_behavior = state.launch.default_selection_behavior;
    state.system = SystemSlot::ready(std::move(system));
    ORVELLA_LOG_INFO(log_target, "system context ready");
    return apply(resolve(std::move(state)), std::move(finished.command));
}

// Expects a slot that is present and ready, which holds because the caller has just stored it. The
// value inside is itself optional: empty means the context was looked for and not found, which
// differs from an absent slot.
std::string encrypted_ready_log(const std::optional<EncryptedSlot>& slot) {
    const auto& found = orvella::get<1>(slot->value).value;
    if (!found) {
        return "encrypted context stream ready: missing";
    }
    return found->is_unlocked() ? "encrypted context stream ready: unlocked"
                                : "encrypted context stream ready: locked";
}

// Step B: the read of current-session.toml.
Outcome update_current_session(InitializingState state,
                               effects::storage::response::StorageReadResponse response) {
    // Only a pending slot takes an answer. The rebuild path below leaves it pending on purpose, so
    // that the second read is accepted, while an answer after ready or cleared is ignored.
    if (!orvella::holds_alternative<Session::Pending>(state.current_session.value)) {
        ORVELLA_LOG_WARN(log_target, "current-session event after already initialized, ignoring");
        return stay(std::move(state), effects::render<InitializingEvent>());
    }
    using Read = effects::storage::response::FileReadResult<CurrentSessionFile>;
    auto read = Read::from_read(std::move(response));
    const auto* found = orvella::get_if<Read::Found>(&read.value);
    if (found == nullptr) {
        auto command = effects::render<InitializingEvent>();
        if (const auto* failure = orvella::get_if<Read::Failed>(&read.value)) {
            // A first damaged read finds session_damaged false, sets it and starts the rebuild. If
            // the next read is damaged too, the flag is already true, so the code falls through to
            // the warning and a fresh sign-in. The flag thus limits the rebuild to one attempt and
            // prevents a loop.
            if (failure->damaged && !state.session_damaged) {
                // Kept aside rather than overwritten by the next sign-in, and the person is told
                // why they sign in again, unless the session can be rebuilt: the read that
                // follows answers again. A file found damaged once more is not rebuilt again.
                ORVELLA_LOG_WARN(log_target,
                                 "current-session.toml read error: " + failure->message +
                                     "; rebuilding it from the client folder");
                state.session_damaged = true;
                auto rebuild = session_rebuild::rebuild(state.launch.environment.kind,
                                                        state.launch.shell_type);
                // Returns without calling resolve: no slot was filled, so there is nothing new to
                // decide on.
                return stay(std::move(state), std::move(rebuild));
            }
            ORVELLA_LOG_WARN(log_target, "current-session.toml read error: " + failure->message +
                                             "; starting fresh authentication");
        } else {
            ORVELLA_LOG_INFO(log_target, "no current session found, starting fresh authentication");
        }
        // With no usable session there is nothing to fetch, so the three slots are marked ready
        // with an empty answer. Left absent or pending, they would read as still outstanding, as
        // no command was started that could fill them.
        state.current_session = Session::ready(std::nullopt);
        state.security = SecuritySlot::ready(std::nullopt);
        state.encrypted = EncryptedSlot::ready(std::nullopt);
        return apply(resolve(std::move(state)), std::move(command));
    }
    const auto& record = found->record;
    // The scope joins the environment and shell of this launch with the user and client ids in the
    // record. It names the client whose contexts are loaded or cleaned up below.
    LocalClientScope scope{state.launch.environment.kind, state.launch.shell_type,
                           record.user_public_id, record.client_public_id};
    ORVELLA_LOG_INFO(log_target,
                     "current session found: " + effects::storage::files::layout::to_string(scope));
    switch (record.status) {
        case CurrentSessionStatus::LoggedOut: {
            state.current_session = Session::ready(scope);
            // A logged-out session keeps its scope but has no security context to load, so that
            // slot is answered as empty at once and only the encrypted context is started.
            state.security = SecuritySlot::ready(std::nullopt);
            auto started = encrypted::InitializingEncryptedContext::start(scope);
            state.encrypted = EncryptedSlot::in_progress(std::move(started.state));
            return apply(resolve(std::move(state)), std::move(started.command).map(lift_encrypted));
        }
        case CurrentSessionStatus::Invalidated:
            ORVELLA_LOG_INFO(log_target, "current session belongs to an invalidated client");
            // Cleared carries no value, so the scope is kept separately in invalidated_scope for
            // the clean-up. Neither context is started for such a client, and both slots stay
            // absent.
            state.current_session = Session::cleared();
            state.invalidated_scope = scope;
            return apply(resolve(std::move(state)), effects::render<InitializingEvent>());
        case CurrentSessionStatus::Active:
            break;
    }
    // An active session needs both contexts. Each state goes into its slot before the commands are
    // handed out, so that the first answer of either finds a running sub-state and is not ignored
    // as late.
    state.current_session = Session::ready(scope);
    auto security = security::InitializingSecurityContext::start(scope);
    auto encrypted = encrypted::InitializingEncryptedContext::start(scope);
    state.security = SecuritySlot::in_progress(std::move(security.state));
    state.encrypted = EncryptedSlot::in_progress(std::move(encrypted.state));
    return apply(resolve(std::move(state)),
                 Command<InitializingEvent>::all(std::move(security.command).map(lift_security),
                                                 std::move(encrypted.command).map(lift_encrypted)));
}

}  // namespace

// The handlers capture state by reference and move from it. That works because the visit runs
// exactly one of them, for the alternative the event holds.
Outcome update_gathering(InitializingState state, InitializingEvent event) {
    return orvella::visit(
        Overloaded{
            [&](InitializingEvent::TimezoneResolved&&) -> Outcome {
                // Gathering is entered with a settled zone, so this answer belongs to no step
                // here. It is reported as wrongly routed and the state is kept.
                auto command = state_machine::route::invalid<InitializingEvent>(
                    "timezone response after calendar was resolved");
                return stay(std::move(state), std::move(command));
            },
            [&](InitializingEvent::FulfillingClientInvalidation&&) -> Outcome {
                // The clean-up has a model kind of its own, so its events are expected only after
                // apply has switched to it.
                auto command = state_machine::route::invalid<InitializingEvent>(
                    "client-invalidation cleanup event before cleanup state started");
                return stay(std::move(state), std::move(command));
            },
            [&](InitializingEvent::SystemContext&& payload) -> Outcome {
                return update_system(std::move(state), std::move(payload.event));
            },
            [&](InitializingEvent::SecurityContext&& payload) -> Outcome {
                return update_slot(std::move(state), &InitializingState::security,
                                   std::move(payload.event), lift_security,
                                   "security event after already initialized, ignoring",
                                   "security context stream ready");
            },
            [&](InitializingEvent::EncryptedContext&& payload) -> Outcome {
                // Follows the same steps as update_slot, except that the line logged on completion
                // is chosen from the stored value: missing, locked or unlocked.
                auto* running =
                    state.encrypted ? orvella::get_if<0>(&state.encrypted->value) : nullptr;
                if (running == nullptr) {
                    ORVELLA_LOG_WARN(log_target,
                                     "encrypted event after already initialized, ignoring");
                    return stay(std::move(state), effects::render<InitializingEvent>());
                }
                auto outcome = encrypted::InitializingEncryptedContext::update(
                                   std::move(running->state), std::move(payload.event))
                                   .map_event(lift_encrypted);
                if (auto* kept = orvella::get_if<0>(&outcome.arm)) {
                    state.encrypted = EncryptedSlot::in_progress(std::move(kept->state));
                    return stay(std::move(state), std::move(kept->command));
                }
                auto& finished = orvella::get<1>(outcome.arm);
                if (auto* failed = orvella::get_if<1>(&finished.transition.value)) {
                    ORVELLA_LOG_ERROR(log_target,
                                      "initialization unexpectedly failed: " + failed->message);
                    // Taken before the message is moved, as in update_slot. A failure to fetch a
                    // credential rules out signing in again from the failure screen.
                    const bool keyring = is_credential_fetch_failure(failed->message);
                    return fail(std::move(failed->message), std::move(state.launch),
                                std::move(state.timezone), std::move(finished.command), keyring);
                }
                state.encrypted = EncryptedSlot::ready(
                    std::move(orvella::get<0>(finished.transition.value).value));
                // Must come after the assignment, because encrypted_ready_log reads the slot as
                // ready, and before resolve takes the state away.
                ORVELLA_LOG_INFO(log_target, encrypted_ready_log(state.encrypted));
                return apply(resolve(std::move(state)), std::move(finished.command));
            },
            [&](InitializingEvent::CurrentSessionRead&& payload) -> Outcome {
                return update_current_session(std::move(state), std::move(payload.response));
            },
            [&](OneOf<InitializingEvent::Retry, InitializingEvent::SignInAgain,
                      InitializingEvent::SessionSetAside> auto&&) -> Outcome {
                // The failure screen's ways on mean nothing while gathering.
                auto command = state_machine::route::invalid<InitializingEvent>(
                    "failure-screen event received while gathering");
                return stay(std::move(state), std::move(command));
            },
        },
        std::move(event.value));
}
}  // namespace orvella::model::initializing
