/*
 * Leads the user through four stages: address entry, code request, code entry and code check.
 * `update` matches the event to the current stage and hands it to one method, which runs that
 * stage's own update and then stores a stage or completes with a transition. Commands of the two
 * entry screens are mapped, so that their events come back as VerifyEvent. Refusals the user can
 * act on lead back to an entry stage, while a failure ends the screen with its message.
 */
#include "app/core/model/initialized/authenticating/verify/verify_email_screen.hpp"

#include <utility>

#include "app/core/effects/request.hpp"
#include "app/core/model/initialized/authenticating/verify/log_target.hpp"
#include "app/core/state_machine/route.hpp"
#include "lib/log/log.hpp"
#include "lib/variant/overloaded.hpp"

namespace orvella::model::initialized::authenticating::verify {

using enter_email::EnterEmailScreen;
using enter_email::EnterEmailWarning;
using runtime::Command;
using verify_code::VerifyCodeScreen;
using verify_code::VerifyCodeSource;
using verify_code::VerifyCodeTransition;

namespace {

// Given to `map` on the entry's command: the event that command yields comes back wrapped, and
// `update` can route it to the address entry again.
VerifyEvent lift_enter_email(enter_email::EnterEmailEvent event) {
    return {VerifyEvent::EnterEmail{std::move(event)}};
}

VerifyEvent lift_verify_code(verify_code::VerifyCodeEvent event) {
    return {VerifyEvent::VerifyCode{std::move(event)}};
}

}  // namespace

std::string to_string(const VerifyStage& stage) {
    // The cases follow the order of VerifyStage's variant, which differs from VerifyEvent's: index
    // 1 is the code request here, but the code entry's event there.
    switch (stage.value.index()) {
        case 0:
            return "enter email";
        case 1:
            return "requesting verification code";
        case 2:
            return "verify code";
        default:
            return "verifying code with cloud";
    }
}

std::string to_string(const VerifyEmailScreen& screen) {
    return to_string(screen.stage());
}

// The flag given here stays with the screen through its changes of stage and is read when a code
// is sent for checking.
VerifyEmailScreen::Started VerifyEmailScreen::start(bool local_client_is_new,
                                                    EnterEmailWarning warning) {
    ORVELLA_LOG_INFO(log_target, "starting email verification");
    return Started::rendering(
        VerifyEmailScreen({EnterEmailScreen::make("", std::move(warning))}, local_client_is_new));
}

VerifyEmailScreen::Started VerifyEmailScreen::start_requesting_verification(
    VerifyEmailScreen screen, primitives::email::EmailAddress email,
    const system::SystemContext& system, bool resend) {
    // The request is built while `email` still holds the address; the next line moves it into the
    // stage. Swapping the two would send a moved-from address.
    auto command = RequestingVerificationCodeStage::start(email, system);
    // `resend` is kept in the stage because the answer arrives in a later `update`, where it
    // decides which entry a rate limit returns to.
    screen.stage_.value = RequestingVerificationCodeStage{std::move(email), resend};
    return Started{std::move(screen), std::move(command)};
}

VerifyEmailScreen::Outcome VerifyEmailScreen::update(VerifyEmailScreen screen, VerifyEvent event,
                                                     const system::SystemContext& system) {
    // The stage each event belongs to, by the event's index.
    static constexpr std::size_t stage_of_event[] = {0, 2, 1, 3};
    // Indexed by the event, not by the stage: entry 1 is "verify code", while stage 1 reads
    // "requesting verification code". A change to either variant means changing both tables here.
    static constexpr const char* event_names[] = {
        "enter email", "verify code", "requesting verification code", "verifying code with cloud"};
    const auto index = event.value.index();
    // Catches an answer that arrives after its stage is gone. For example, a
    // RequestingVerificationCode event has index 2 and belongs to stage 1; if the code entry
    // (stage 2) is showing, the two differ and the screen is returned as it was. The handlers
    // below rely on this check, since each one gets its stage from the variant without testing for
    // it.
    if (screen.stage_.value.index() != stage_of_event[index]) {
        // The lambda reads `screen` by reference, so the command is made before the screen is
        // moved into the outcome.
        auto command = state_machine::route::invalid<VerifyEvent>([&] {
            return std::string(event_names[index]) + " event but stage is " +
                   to_string(screen.stage_);
        });
        return Outcome::Continuing{std::move(screen), std::move(command)};
    }
    return orvella::visit(
        [&](auto&& payload) -> Outcome {
            using Payload = std::remove_cvref_t<decltype(payload)>;
            if constexpr (std::is_same_v<Payload, VerifyEvent::EnterEmail>) {
                return enter_email(std::move(screen), std::move(payload.event), system);
            } else if constexpr (std::is_same_v<Payload, VerifyEvent::VerifyCode>) {
                return verify_code(std::move(screen), std::move(payload.event), system);
            } else if constexpr (std::is_same_v<Payload, VerifyEvent::RequestingVerificationCode>) {
                return requested(std::move(screen), std::move(payload.response));
            } else {
                // VerifyingCodeWithCloud is the one alternative left for this branch.
                return verified(std::move(screen), std::move(payload.response));
            }
        },
        std::move(event.value));
}

VerifyEmailScreen::Outcome VerifyEmailScreen::enter_email(VerifyEmailScreen screen,
                                                          enter_email::EnterEmailEvent event,
                                                          const system::SystemContext& system) {
    auto& entry = orvella::get<EnterEmailScreen>(screen.stage_.value);
    // The entry is moved out of the stage, which holds a moved-from screen until one of the paths
    // below stores a state again or completes.
    auto outcome = EnterEmailScreen::update(std::move(entry), std::move(event));
    // Arm 0 of the outcome continues and carries a state; arm 1 completes and carries a
    // transition.
    if (auto* kept = orvella::get_if<0>(&outcome.arm)) {
        screen.stage_.value = std::move(kept->state);
        return Outcome::Continuing{std::move(screen),
                                   std::move(kept->command).map(lift_enter_email)};
    }
    auto& submitted = orvella::get<1>(outcome.arm).transition;
    // Recovery needs no code from this screen, so it ends here with the address. A sign-in goes on
    // to request a code.
    if (submitted.recover) {
        return Outcome::Completing::rendering(
            {VerifyEmailTransition::Recover{std::move(submitted.email)}});
    }
    // `resend` keeps its default of false, so a rate limit on this first request leads back to the
    // address entry.
    auto started =
        start_requesting_verification(std::move(screen), std::move(submitted.email), system);
    return Outcome::Continuing{std::move(started.state), std::move(started.command)};
}

VerifyEmailScreen::Outcome VerifyEmailScreen::requested(
    VerifyEmailScreen screen, effects::http::types::EmptyCloudResponse response) {
    auto& stage = orvella::get<RequestingVerificationCodeStage>(screen.stage_.value);
    // Read before the stage is moved into its own update, because the rate-limit branch needs it
    // afterwards.
    const bool resend = stage.resend;
    auto result = std::move(stage).update(std::move(response));
    using Transition = RequestingVerificationCodeTransition;
    return orvella::visit(
        Overloaded{
            [&](Transition::CodeRequested& requested_code) -> Outcome {
                screen.stage_.value = VerifyCodeScreen::start(std::move(requested_code.email),
                                                              VerifyCodeSource::EnterEmail);
                return Outcome::Continuing::rendering(std::move(screen));
            },
            [&](Transition::RateLimited& limited) -> Outcome {
                // Where the user lands depends on where the request came from. A resend refused
                // with a wait of 30 seconds gives an empty code entry with `retry_after_seconds`
                // 30, so a code received earlier can still be typed. The same refusal of a first
                // request gives the address entry with the RateLimited warning and the same 30.
                if (resend) {
                    auto code_entry = VerifyCodeScreen::start(std::move(limited.email),
                                                              VerifyCodeSource::EnterEmail);
                    // `start` leaves the refusal unset, so it is added before the entry becomes
                    // the stage.
                    code_entry.resend_refused =
                        verify_code::ResendRefused{limited.retry_after_seconds};
                    screen.stage_.value = std::move(code_entry);
                    return Outcome::Continuing::rendering(std::move(screen));
                }
                return std::move(screen).back_to_email(
                    limited.email, {EnterEmailWarning::RateLimited{limited.retry_after_seconds}});
            },
            [&](Transition::Failed& failed) -> Outcome {
                // A failed request has no entry to return to: the screen completes and its owner
                // receives the message.
                return Outcome::Completing::rendering(
                    {VerifyEmailTransition::Failed{std::move(failed.message)}});
            },
        },
        result.value);
}

VerifyEmailScreen::Outcome VerifyEmailScreen::verify_code(VerifyEmailScreen screen,
                                                          verify_code::VerifyCodeEvent event,
                                                          const system::SystemContext& system) {
    auto& entry = orvella::get<VerifyCodeScreen>(screen.stage_.value);
    // Copied before the entry is moved into its update, since each way of leaving the code entry
    // needs the address: checking the code, asking for another, or going back.
    auto email = entry.email;
    auto outcome = VerifyCodeScreen::update(std::move(entry), std::move(event));
    if (auto* kept = orvella::get_if<0>(&outcome.arm)) {
        screen.stage_.value = std::move(kept->state);
        return Outcome::Continuing{std::move(screen),
                                   std::move(kept->command).map(lift_verify_code)};
    }
    auto& chosen = orvella::get<1>(outcome.arm).transition;
    if (auto* submitted = orvella::get_if<VerifyCodeTransition::Submit>(&chosen.value)) {
        // Same order as for the code request: the command is built from `email` first, and the
        // stage then takes the address by move. The stage keeps it so that the answer can lead
        // back to an entry for the same address.
        auto command = VerifyingCodeWithCloudStage::start(email, std::move(submitted->code),
                                                          screen.local_client_is_new_, system);
        screen.stage_.value = VerifyingCodeWithCloudStage{std::move(email)};
        return Outcome::Continuing{std::move(screen), std::move(command)};
    }
    if (orvella::holds_alternative<VerifyCodeTransition::Resend>(chosen.value)) {
        // The last argument marks the request as a resend, so a rate limit brings the user back to
        // the code entry and not to the address.
        auto started =
            start_requesting_verification(std::move(screen), std::move(email), system, true);
        return Outcome::Continuing{std::move(started.state), std::move(started.command)};
    }
    // Only Dismiss is left here. The address is filled in again so that it can be corrected, and
    // no warning is shown.
    return std::move(screen).back_to_email(email, {EnterEmailWarning::None{}});
}

VerifyEmailScreen::Outcome VerifyEmailScreen::verified(
    VerifyEmailScreen screen, effects::http::types::VerifyCloudResponse response) {
    auto& stage = orvella::get<VerifyingCodeWithCloudStage>(screen.stage_.value);
    auto result = std::move(stage).update(std::move(response));
    using Transition = VerifyingCodeWithCloudTransition;
    return orvella::visit(
        [&screen](auto&& reply) -> Outcome {
            using Reply = std::remove_cvref_t<decltype(reply)>;
            if constexpr (std::is_same_v<Reply, Transition::Verified>) {
                return Outcome::Completing::rendering(
                    {VerifyEmailTransition::Verified{std::move(reply.response)}});
            } else if constexpr (std::is_same_v<Reply, Transition::WrongCode>) {
                // A new, empty code entry for the same address, with the wrong-code warning; the
                // user can try another code without a new request.
                screen.stage_.value =
                    VerifyCodeScreen::start(std::move(reply.email), VerifyCodeSource::WrongCode);
                return Outcome::Continuing::rendering(std::move(screen));
            } else if constexpr (std::is_same_v<Reply, Transition::Expired>) {
                // An expired, rate-limited or exhausted check goes back to the address instead of
                // the code entry, so signing in from there starts with a new code request. The
                // three branches differ only in the warning they pass.
                return std::move(screen).back_to_email(reply.email,
                                                       {EnterEmailWarning::TokenExpired{}});
            } else if constexpr (std::is_same_v<Reply, Transition::RateLimited>) {
                return std::move(screen).back_to_email(
                    reply.email, {EnterEmailWarning::RateLimited{reply.retry_after_seconds}});
            } else if constexpr (std::is_same_v<Reply, Transition::Exhausted>) {
                return std::move(screen).back_to_email(reply.email,
                                                       {EnterEmailWarning::Exhausted{}});
            } else {
                // The remaining reply is a failure with a message, which ends the screen.
                return Outcome::Completing::rendering(
                    {VerifyEmailTransition::Failed{std::move(reply.message)}});
            }
        },
        std::move(result.value));
}

// Callable only on an rvalue, because the whole screen is moved into the outcome: callers write
// `std::move(screen)` and must not use the screen afterwards. They pass an address held outside
// the stage, which the assignment below replaces.
VerifyEmailScreen::Outcome VerifyEmailScreen::back_to_email(
    const primitives::email::EmailAddress& email, EnterEmailWarning warning) && {
    stage_.value = EnterEmailScreen::make(email.as_str(), std::move(warning));
    return Outcome::Continuing::rendering(std::move(*this));
}

}  // namespace orvella::model::initialized::authenticating::verify
