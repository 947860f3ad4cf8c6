/*
 * Drives sign-in as a state machine: each event is matched against the current kind, and the
 * outcome is either a continuing activity with a command to run or a completed transition that
 * carries the signed-in data. A fresh start opens the e-mail entry, while a warm boot first reads
 * the stored cloud file and falls back to the e-mail entry when the file is missing or unreadable.
 * Storing the security context is the last step before completion. Failures end in one kind that
 * watches the health probe and can start over by itself or on request. Activities are moved
 * through every step, so references into one are valid only until it is moved on.
 */
#include "app/core/model/initialized/authenticating/authenticating_activity.hpp"

#include <utility>

#include "app/core/effects/request.hpp"
#include "app/core/effects/storage/command.hpp"
#include "app/core/effects/storage/set_aside.hpp"
#include "app/core/effects/time/command.hpp"
#include "app/core/model/initialized/authenticating/api_health_check.hpp"
#include "app/core/model/initialized/authenticating/log_target.hpp"
#include "app/core/model/initialized/authenticating/recovery/recovery_workflow.hpp"
#include "app/core/model/initialized/authenticating/registration/register_screen.hpp"
#include "app/core/model/initialized/authenticating/store/storing_request.hpp"
#include "app/core/model/initialized/authenticating/store/storing_security_context.hpp"
#include "app/core/state_machine/route.hpp"
#include "lib/log/log.hpp"
#include "lib/variant/overloaded.hpp"

namespace orvella::model::initialized::authenticating {

using effects::storage::files::CloudFile;
using effects::storage::files::layout::LocalClientScope;
using Kind = AuthenticatingActivityKind;
using runtime::Command;

namespace {

// How often a failed sign-in asks whether the server answers again.
constexpr std::uint64_t failure_recheck_seconds = 3;
// Timers take nanoseconds: 3 seconds become 3,000,000,000, which needs the 64-bit type.
constexpr std::uint64_t nanos_per_second = 1'000'000'000;

AuthenticatingEvent lift_store(store::StoringSecurityContextEvent event) {
    return {AuthenticatingEvent::Store{std::move(event)}};
}

// The snapshot names the scope's client and, when it carries an account (active), the scope's
// user.
bool names_scope(const api::client::ClientSnapshot& snapshot, const LocalClientScope& scope) {
    // The client id is compared first, as every snapshot has one whatever its state.
    if (snapshot.client().id != scope.client) {
        return false;
    }
    // A snapshot that is not active has no account to compare, so a matching client id is enough
    // for it. An active one must match on both: the right client with another user's account gives
    // false.
    const auto* active = orvella::get_if<api::client::ClientSnapshot::Active>(&snapshot.value);
    return active == nullptr || active->account->user.id == scope.user;
}

// An event for another kind: ignored, the activity unchanged (its notice included).
AuthenticatingActivity::Outcome refuse(AuthenticatingActivity activity, const char* event_words) {
    // Built before the activity is moved into the outcome, because the lambda holds it by
    // reference to read its kind. A Retry in the wrong kind gives "retry but kind is " followed by
    // that kind.
    auto command = state_machine::route::invalid<AuthenticatingEvent>(
        [&] { return std::string(event_words) + " but kind is " + to_string(activity.kind()); });
    return AuthenticatingActivity::Outcome::Continuing{std::move(activity), std::move(command)};
}

}  // namespace

// Wraps an event of the verify screen so that the screen's commands report back through update().
AuthenticatingEvent AuthenticatingActivity::lift_verify(verify::VerifyEvent event) {
    return {AuthenticatingEvent::VerifyEmail{std::move(event)}};
}

AuthenticatingActivity::AuthenticatingActivity(AuthenticatingActivityKind kind,
                                               ApiHealthProbe api_health)
    : kind_(std::move(kind)), api_health_(std::move(api_health)) {}

// The move operations and the destructor are defaulted here, where the headers of the types the
// kinds hold through unique_ptr are included; destroying such a pointer needs the complete type.
AuthenticatingActivity::AuthenticatingActivity(AuthenticatingActivity&& other) noexcept = default;
AuthenticatingActivity& AuthenticatingActivity::operator=(AuthenticatingActivity&& other) noexcept =
    default;
AuthenticatingActivity::~AuthenticatingActivity() = default;

// Reduces each start mode to three values, an earlier client, a rejection and a warning, and then
// takes one common path to the e-mail entry. A mode sets only what applies to it, so a fresh start
// passes on none of them.
AuthenticatingActivity::Started AuthenticatingActivity::start(AuthenticatingStart mode,
                                                              const system::SystemContext& system) {
    std::optional<EarlierClient> earlier;
    std::optional<api::auth::authentication::ClientAuthenticationError> rejection;
    verify::enter_email::EnterEmailWarning warning{verify::enter_email::EnterEmailWarning::None{}};
    if (auto* local = orvella::get_if<AuthenticatingStart::LocalEncryptedContext>(&mode.value)) {
        ORVELLA_LOG_INFO(log_target, "starting authentication with local encrypted context");
        earlier = std::move(local->earlier);
    } else if (auto* rejected =
                   orvella::get_if<AuthenticatingStart::AfterAuthRejection>(&mode.value)) {
        ORVELLA_LOG_INFO(log_target, "starting authentication after auth rejection");
        // Keeps the client that was signed in before the rejection, so that the e-mail entry
        // starts with it known; the reason is set aside for the new activity.
        earlier = std::move(rejected->earlier);
        rejection = rejected->reason;
    } else if (orvella::holds_alternative<AuthenticatingStart::AfterDamagedSession>(mode.value)) {
        ORVELLA_LOG_INFO(log_target, "starting authentication after a damaged stored session");
        warning.value = verify::enter_email::EnterEmailWarning::StoredSessionDamaged{};
    } else if (orvella::holds_alternative<AuthenticatingStart::AfterAccountDeleted>(mode.value)) {
        ORVELLA_LOG_INFO(log_target, "starting authentication after the account was deleted");
        warning.value = verify::enter_email::EnterEmailWarning::AccountDeleted{};
    } else {
        ORVELLA_LOG_INFO(log_target, "starting fresh authentication");
    }
    // Taking arm 0 is valid because reset_to_verify_email always returns a continuing outcome.
    auto begun =
        orvella::get<0>(reset_to_verify_email(std::move(earlier), system, std::move(warning)).arm);
    // Set afterwards, because the reset builds a new activity and takes no rejection. A later
    // reset builds another one, so the reason does not outlive this sign-in attempt.
    begun.state.auth_rejection_ = rejection;
    return Started{std::move(begun.state), std::move(begun.command)};
}

// Starts from credentials already at hand and reads only the cloud file. No health probe is sent
// here, so the state stays at Checking unless a fallback to the e-mail entry or a failure sends
// one.
AuthenticatingActivity::Started AuthenticatingActivity::start_warm_boot(
    security::SecurityContext security, encrypted::EncryptedContext encrypted,
    LocalClientScope scope) {
    ORVELLA_LOG_INFO(log_target, "warm boot: reading cloud.toml from disk");
    // The path is taken from the scope before the scope is moved into the kind below, so this
    // statement has to come first.
    auto read = effects::storage::command::load<AuthenticatingEvent>(
        scope.cloud_file_path(), [](effects::storage::response::StorageReadResponse response) {
            return AuthenticatingEvent{AuthenticatingEvent::CloudFileRead{std::move(response)}};
        });
    return Started{AuthenticatingActivity(
                       {Kind::ReadingCloudFile{
                           std::move(encrypted), std::move(scope),
                           std::make_unique<security::SecurityContext>(std::move(security))}},
                       {ApiHealthProbe::Checking{}}),
                   std::move(read)};
}

// Each branch checks the kind before it calls its handler, and the handlers rely on that: they
// fetch their kind with get and do not test it again. An event that arrives in the wrong kind
// leaves the activity as it was.
AuthenticatingActivity::Outcome AuthenticatingActivity::update(
    AuthenticatingActivity activity, AuthenticatingEvent event,
    const system::SystemContext& system) {
    return orvella::visit(
        [&](auto&& payload) -> Outcome {
            using Payload = std::remove_cvref_t<decltype(payload)>;
            // Accepted in every kind, since the reply may come after the person has moved on to
            // another screen. Only the failure kind acts on it; the others store it and redraw.
            if constexpr (std::is_same_v<Payload, AuthenticatingEvent::ApiHealth>) {
                activity.api_health_ = probe_result(payload.response);
                if (orvella::holds_alternative<Kind::UnexpectedFailure>(activity.kind_.value)) {
                    return recheck_after_failure(std::move(activity), system);
                }
                return Outcome::Continuing::rendering(std::move(activity));
            } else if constexpr (std::is_same_v<Payload, AuthenticatingEvent::HealthRecheckDue>) {
                // The timer may fire after a retry has already left the failure. The refusal sends
                // no probe, which ends the chain of rechecks.
                if (!orvella::holds_alternative<Kind::UnexpectedFailure>(activity.kind_.value)) {
                    return refuse(std::move(activity), "health recheck");
                }
                return Outcome::Continuing{std::move(activity), fetch_api_health(system)};
            } else if constexpr (std::is_same_v<Payload, AuthenticatingEvent::Retry>) {
                if (!orvella::holds_alternative<Kind::UnexpectedFailure>(activity.kind_.value)) {
                    return refuse(std::move(activity), "retry");
                }
                return retry(std::move(activity), system);
            } else if constexpr (std::is_same_v<Payload, AuthenticatingEvent::CloudFileRead>) {
                if (!orvella::holds_alternative<Kind::ReadingCloudFile>(activity.kind_.value)) {
                    return refuse(std::move(activity), "cloud file read response");
                }
                return read_cloud_file(std::move(activity), std::move(payload.response), system);
            } else if constexpr (std::is_same_v<Payload, AuthenticatingEvent::VerifyEmail>) {
                if (!orvella::holds_alternative<Kind::VerifyEmail>(activity.kind_.value)) {
                    return refuse(std::move(activity), "verify event");
                }
                return verify(std::move(activity), std::move(payload.event), system);
            } else if constexpr (std::is_same_v<Payload, AuthenticatingEvent::Register>) {
                if (!orvella::holds_alternative<Kind::Register>(activity.kind_.value)) {
                    return refuse(std::move(activity), "register event");
                }
                return register_step(std::move(activity), std::move(payload.event), system);
            } else if constexpr (std::is_same_v<Payload, AuthenticatingEvent::Recovery>) {
                if (!orvella::holds_alternative<Kind::Recovery>(activity.kind_.value)) {
                    return refuse(std::move(activity), "recovery event");
                }
                return recover(std::move(activity), std::move(payload.event), system);
            } else {
                // Whatever is not named above lands here and has to carry a store event, or the
                // call to store() does not compile.
                if (!orvella::holds_alternative<Kind::Store>(activity.kind_.value)) {
                    return refuse(std::move(activity), "store event");
                }
                return store(std::move(activity), std::move(payload.event), system);
            }
        },
        std::move(event.value));
}

// The file decides how the warm boot ends: a match with the scope completes sign-in, a mismatch is
// a failure, and a missing or unreadable file leads back to the e-mail entry with the client
// remembered.
AuthenticatingActivity::Outcome AuthenticatingActivity::read_cloud_file(
    AuthenticatingActivity activity, effects::storage::response::StorageReadResponse response,
    const system::SystemContext& system) {
    using Read = effects::storage::response::FileReadResult<CloudFile>;
    auto read = Read::from_read(std::move(response));
    // Refers into the activity, which stays in place during the visit. Each arm may move parts out
    // because only one arm runs and it replaces the activity.
    auto& reading = orvella::get<Kind::ReadingCloudFile>(activity.kind_.value);
    return orvella::visit(
        Overloaded{
            [&](Read::Missing&) -> Outcome {
                ORVELLA_LOG_WARN(
                    log_target,
                    "warm boot: cloud.toml missing — stale credentials, restarting verify-email");
                // Keeps the encrypted context and the scope as the earlier client, but lets go of
                // the security context, so the person has to verify again.
                return reset_to_verify_email(
                    EarlierClient{std::move(reading.encrypted), std::move(reading.scope)}, system);
            },
            [&](Read::Failed& failed) -> Outcome {
                ORVELLA_LOG_ERROR(log_target,
                                  "warm boot: cloud.toml parse error: " + failed.message +
                                      " — stale credentials, restarting verify-email");
                // A failure that is not damage leaves the file where it is and shows no warning,
                // so a later start can still read it.
                if (!failed.damaged) {
                    return reset_to_verify_email(
                        EarlierClient{std::move(reading.encrypted), std::move(reading.scope)},
                        system);
                }
                // Made before the scope is moved into the earlier client, because the path comes
                // from the scope.
                auto set_aside =
                    effects::storage::set_aside::set_aside_damaged<AuthenticatingEvent>(
                        reading.scope.cloud_file_path());
                // The command that sets the file aside goes in front of the screen's own commands,
                // and the person is told that the stored session was damaged.
                return reset_to_verify_email(
                           EarlierClient{std::move(reading.encrypted), std::move(reading.scope)},
                           system, {verify::enter_email::EnterEmailWarning::StoredSessionDamaged{}})
                    .prepend_command(std::move(set_aside));
            },
            [&](Read::Found& found) -> Outcome {
                auto& cloud_file = found.record;
                // A readable file for another client or user must not be paired with these
                // credentials, so this ends in a failure and not in a signed-in session.
                if (!names_scope(cloud_file.snapshot, reading.scope)) {
                    ORVELLA_LOG_ERROR(log_target,
                                      "warm boot: cloud.toml does not match current-session.toml");
                    return fail(std::move(activity.api_health_),
                                "local cloud snapshot does not match the selected account",
                                effects::render<AuthenticatingEvent>(), system);
                }
                ORVELLA_LOG_INFO(log_target, "warm boot: cloud.toml found, exiting authentication");
                // The scope and credentials come from the kind and the snapshot from the file; the
                // check above has shown that they belong together.
                return Outcome::Completing::rendering(AuthenticatingTransition{
                    std::move(reading.encrypted), std::nullopt, std::move(cloud_file),
                    std::move(*reading.security), std::move(reading.scope)});
            },
        },
        read.value);
}

AuthenticatingActivity::Outcome AuthenticatingActivity::store(
    AuthenticatingActivity activity, store::StoringSecurityContextEvent event,
    const system::SystemContext& system) {
    auto& storing = orvella::get<Kind::Store>(activity.kind_.value);
    // The storing state is moved into its update, so *storing.storing must not be read again until
    // it has been given a new value.
    auto outcome = store::StoringSecurityContext::update(
                       std::move(*storing.storing), std::move(event), system.launch.environment)
                       .map_event(lift_store);
    // A result here means that storing still has steps to go. Past this point the outcome is a
    // completed one, which is why arm 1 can be taken below.
    if (auto continued = continue_with(activity, *storing.storing, outcome)) {
        return std::move(*continued);
    }
    auto& finished = orvella::get<1>(outcome.arm);
    if (auto* failed =
            orvella::get_if<store::StoringTransition::Failed>(&finished.transition.value)) {
        ORVELLA_LOG_ERROR(log_target, "security context storage failed: " + failed->message);
        // Only the probe state is moved out of the activity here. storing still refers to a living
        // kind, so its request can be rescued below.
        auto failure = fail(std::move(activity.api_health_), std::move(failed->message),
                            std::move(finished.command), system);
        // Both gets hold because fail() always returns a continuing outcome in the
        // UnexpectedFailure kind. It fills in an unexplained cause and no request, and the next
        // lines replace both.
        auto& kept =
            orvella::get<Kind::UnexpectedFailure>(orvella::get<0>(failure.arm).state.kind_.value);
        kept.cause = failed->keychain ? FailureCause::Keyring : FailureCause::Disk;
        // Hands over the whole request, so that a retry can repeat the storage without another
        // sign-in.
        kept.store_again = std::move(storing.request);
        return failure;
    }
    auto& stored = orvella::get<store::StoringTransition::Stored>(finished.transition.value);
    ORVELLA_LOG_INFO(log_target, "security context stored, exiting authenticating");
    // The encrypted context comes from the request, as it was handed in; the file, security
    // context and scope are taken from the result of the storage.
    return Outcome::Completing{
        AuthenticatingTransition{std::move(storing.request->encrypted), std::nullopt,
                                 std::move(stored.cloud_file), std::move(stored.security),
                                 std::move(stored.scope)},
        std::move(finished.command)};
}

AuthenticatingActivity::Outcome AuthenticatingActivity::reset_to_verify_email(
    std::optional<EarlierClient> earlier, const system::SystemContext& system,
    verify::enter_email::EnterEmailWarning warning) {
    // Tells the screen whether this is a first sign-in: true only without an earlier client. It
    // must be read before earlier is moved into the kind below.
    auto screen = verify::VerifyEmailScreen::start(!earlier.has_value(), std::move(warning));
    auto command = Command<AuthenticatingEvent>::all(std::move(screen.command).map(lift_verify),
                                                     fetch_api_health(system));
    // A new activity replaces the old one, and its probe state goes back to Checking, because the
    // request sent along with it will bring a newer answer.
    return Outcome::Continuing{
        AuthenticatingActivity({Kind::VerifyEmail{std::move(screen.state), std::move(earlier)}},
                               {ApiHealthProbe::Checking{}}),
        std::move(command)};
}

AuthenticatingActivity::Outcome AuthenticatingActivity::begin_storing_for_scope(
    encrypted::EncryptedContext encrypted, security::SecurityContext security,
    LocalClientScope scope, api::client::ClientSnapshot snapshot, ApiHealthProbe api_health) {
    // The request gathers all four parts first, and the storing is started from it, since the
    // parameters have been moved from. Keeping it beside the storing state is what makes a later
    // retry possible.
    auto request = std::make_unique<store::StoringRequest>(store::StoringRequest{
        std::move(encrypted), std::move(security), std::move(scope), std::move(snapshot)});
    auto storing = store::StoringSecurityContext::start_for_scope(request->security, request->scope,
                                                                  request->snapshot);
    // The known probe state is carried over, because this path sends no new probe that would
    // replace it.
    return Outcome::Continuing{
        AuthenticatingActivity(
            {Kind::Store{std::move(request), std::make_unique<store::StoringSecurityContext>(
                                                 std::move(storing.state))}},
            std::move(api_health)),
        std::move(storing.command).map(lift_store)};
}

AuthenticatingActivity::Outcome AuthenticatingActivity::retry(AuthenticatingActivity activity,
                                                              const system::SystemContext& system) {
    auto& failure = orvella::get<Kind::UnexpectedFailure>(activity.kind_.value);
    // No kept request means that the failure did not come from storage, so there is nothing to
    // repeat and sign-in begins again, with the earlier client if there is one.
    if (failure.store_again == nullptr) {
        ORVELLA_LOG_INFO(log_target, "trying again after a failed sign-in, starting over");
        return reset_to_verify_email(std::move(failure.earlier), system);
    }
    ORVELLA_LOG_INFO(log_target, "trying the security context storage again");
    // Moved out into a local first, because the activity that owned the request is replaced by the
    // one returned here.
    auto request = std::move(*failure.store_again);
    return begin_storing_for_scope(std::move(request.encrypted), std::move(request.security),
                                   std::move(request.scope), std::move(request.snapshot),
                                   std::move(activity.api_health_));
}

// Runs the caller's command together with a new health probe. The old probe state stays on screen
// until the reply comes, and that reply starts the recheck logic.
AuthenticatingActivity::Outcome AuthenticatingActivity::fail(ApiHealthProbe api_health,
                                                             std::string message,
                                                             Command<AuthenticatingEvent> command,
                                                             const system::SystemContext& system,
                                                             std::optional<EarlierClient> earlier) {
    return Outcome::Continuing{
        AuthenticatingActivity({Kind::UnexpectedFailure{std::move(message), std::move(earlier),
                                                        false, FailureCause::Unexplained, nullptr}},
                               std::move(api_health)),
        Command<AuthenticatingEvent>::all(std::move(command), fetch_api_health(system))};
}

// Runs on every probe reply during a failure. Offline at first, then Online about 3 seconds later:
// the first reply sets offline_seen and a timer, the timer sends a probe, and the second reply
// starts sign-in over.
AuthenticatingActivity::Outcome AuthenticatingActivity::recheck_after_failure(
    AuthenticatingActivity activity, const system::SystemContext& system) {
    auto& failure = orvella::get<Kind::UnexpectedFailure>(activity.kind_.value);
    if (!orvella::holds_alternative<ApiHealthProbe::Online>(activity.api_health_.value)) {
        // Remembered across later replies, as it is the only record that the server was away
        // during this failure.
        failure.offline_seen = true;
        // Exactly one timer follows each offline reply, and the next is set only when the next
        // reply arrives, so a slow server is not asked again before it has answered.
        return Outcome::Continuing{
            std::move(activity),
            Command<AuthenticatingEvent>::all(
                effects::render<AuthenticatingEvent>(),
                effects::time::command::notify_after<AuthenticatingEvent>(
                    effects::time::Duration{failure_recheck_seconds * nanos_per_second},
                    [](const effects::time::TimeResponse&) {
                        return AuthenticatingEvent{AuthenticatingEvent::HealthRecheckDue{}};
                    }))};
    }
    // The server was never seen offline, so its being online does not show that anything has
    // changed. The failure stays on screen and no timer is set; without this check the message
    // would vanish at the first Online reply.
    if (!failure.offline_seen) {
        return Outcome::Continuing::rendering(std::move(activity));
    }
    ORVELLA_LOG_INFO(log_target, "server reachable again after a failed sign-in, starting over");
    return reset_to_verify_email(std::move(failure.earlier), system);
}

// Joins the kind and the probe state; an offline probe also adds its reason, as in "; api health
// offline: " followed by the sentence.
std::string AuthenticatingActivity::display_text() const {
    return "authenticating: " + to_string(kind_) + "; api health " + to_string(api_health_);
}

}  // namespace orvella::model::initialized::authenticating
