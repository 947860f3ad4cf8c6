/*
 * Maps the model's authenticating activity to what the sign-in window draws. The activity's kind
 * is first turned into a stage, by the verify, registration and recovery builders or directly here
 * for stored credentials and unexpected failures. The finished stage then goes through from_stage,
 * which copies the heading and subtext of its screen up to the top level, so the window can draw
 * titles without knowing which screen is inside. The server's health and any rejection of the
 * credentials travel beside the stage and don't influence it.
 */
#include "app/core/view/authenticating/activity.hpp"

#include <utility>

#include "app/core/model/event.hpp"
#include "app/core/model/initialized/authenticating/authenticating_activity.hpp"
#include "app/core/model/initialized/authenticating/recovery/recovery_workflow.hpp"
#include "app/core/strings/auth_strings/catalog.hpp"
#include "app/core/strings/security_strings/catalog.hpp"
#include "app/core/view/authenticating/recovery/workflow.hpp"
#include "app/core/view/authenticating/registration/screens.hpp"
#include "app/core/view/authenticating/verify/screens.hpp"
#include "app/core/view/events.hpp"

namespace orvella::view::authenticating {

namespace {

using Stage = AuthenticatingStageViewModel;
using Kind = model::initialized::authenticating::AuthenticatingActivityKind;

struct Titles {
    std::optional<std::string> heading;
    std::optional<std::string> subtext;
};

// Works for any screen type with heading and subtext members that convert to optional strings. It
// copies them, because the screen keeps its own.
template <class Screen>
Titles titles_of(const Screen& screen) {
    return {screen.heading, screen.subtext};
}

// A variant holds one alternative at a time, so at most one of these checks succeeds and their
// order doesn't matter. The remaining recovery stages end with both titles absent.
Titles recovery_titles(const recovery::RecoveryWorkflowViewModel& workflow) {
    using recovery::RecoveryStageViewModel;
    const auto& stage = workflow.stage.value;
    if (const auto* code = orvella::get_if<RecoveryStageViewModel::VerifyCode>(&stage)) {
        return titles_of(*code->screen);
    }
    if (const auto* prompt = orvella::get_if<RecoveryStageViewModel::Prompt>(&stage)) {
        return titles_of(*prompt->prompt);
    }
    if (const auto* failed = orvella::get_if<RecoveryStageViewModel::Failed>(&stage)) {
        // The failed stage holds its heading directly rather than in a boxed screen, and gives no
        // subtext here.
        return {failed->heading, std::nullopt};
    }
    return {};
}

Titles stage_titles(const Stage& stage) {
    // The branches must be if constexpr: screen and workflow exist only on some cases, and a
    // discarded branch isn't instantiated for the others. The explicit return type is needed too,
    // as it can't be deduced from a braced list.
    return orvella::visit(
        [](const auto& current) -> Titles {
            using Case = std::remove_cvref_t<decltype(current)>;
            if constexpr (std::is_same_v<Case, Stage::EnterEmail> ||
                          std::is_same_v<Case, Stage::VerifyCode> ||
                          std::is_same_v<Case, Stage::EnterName> ||
                          std::is_same_v<Case, Stage::RecoveryKey>) {
                return titles_of(*current.screen);
            } else if constexpr (std::is_same_v<Case, Stage::Recovery>) {
                return recovery_titles(*current.workflow);
            } else {
                // The waiting stages, stored credentials and the unexpected failure carry only a
                // message, so they leave both titles absent. A new case with a screen also lands
                // here until it is added to the list above.
                return {};
            }
        },
        stage.value);
}

std::string activity_text(std::string_view key, localization::Locale locale) {
    return std::string(auth_strings::catalog::translate(key, localization::as_ref(locale)));
}

}  // namespace

AuthenticatingActivityViewModel AuthenticatingActivityViewModel::from_stage(
    AuthenticatingStageViewModel stage,
    model::initialized::authenticating::ApiHealthProbe api_health,
    std::optional<api::auth::authentication::ClientAuthenticationError> auth_rejection) {
    // Must run before the stage is moved into the result, since the titles are read from the
    // screen inside it.
    auto titles = stage_titles(stage);
    return {std::move(titles.heading), std::move(titles.subtext), std::move(stage),
            std::move(api_health), auth_rejection};
}

AuthenticatingStageViewModel::UnexpectedFailure unexpected_failure_view_model(
    model::initialized::authenticating::FailureCause cause, localization::Locale locale) {
    using Cause = model::initialized::authenticating::FailureCause;
    // The literals differ in length, but each return decays to const char*, so the lambda has a
    // single return type. Keyring and Disk have their own messages; anything else gets the general
    // one.
    const auto key = [&] {
        switch (cause) {
            case Cause::Keyring:
                return "auth.keyring_failure";
            case Cause::Disk:
                return "auth.storage_failure";
            case Cause::Unexplained:
                break;
        }
        return "auth.unexpected_error";
    }();
    using model::initialized::authenticating::AuthenticatingEvent;
    return {activity_text(key, locale),
            components::command::Command{
                std::string(security_strings::catalog::translate("active.lock.retry",
                                                                 localization::as_ref(locale))),
                std::nullopt, components::command::CommandAction::Retry,
                events::authenticating(AuthenticatingEvent{AuthenticatingEvent::Retry{}}), true}};
}

AuthenticatingActivityViewModel authenticating_activity_view_model(
    const model::initialized::authenticating::AuthenticatingActivity& activity,
    localization::Locale locale) {
    auto stage = orvella::visit(
        [locale](const auto& kind) -> Stage {
            using Case = std::remove_cvref_t<decltype(kind)>;
            // The verify and register builders return a whole stage, because each can end in one
            // of several cases. The recovery and failure builders return only the content, so it
            // is wrapped in a stage here.
            if constexpr (std::is_same_v<Case, Kind::VerifyEmail>) {
                return verify::verify_email_screen_view_model(kind.screen, locale);
            } else if constexpr (std::is_same_v<Case, Kind::Register>) {
                return registration::register_screen_view_model(*kind.screen, locale);
            } else if constexpr (std::is_same_v<Case, Kind::Recovery>) {
                return {Stage::Recovery{
                    recovery::recovery_workflow_view_model(*kind.workflow, locale)}};
            } else if constexpr (std::is_same_v<Case, Kind::UnexpectedFailure>) {
                return {unexpected_failure_view_model(kind.cause, locale)};
            } else {
                // Takes every kind not named above, so a kind added to the model compiles without
                // a branch of its own and shows as storing credentials.
                return {
                    Stage::StoringCredentials{activity_text("auth.storing_credentials", locale)}};
            }
        },
        activity.kind().value);
    // Goes through from_stage rather than filling the record here, so the titles can't disagree
    // with the stage. A recovery that failed, for example, arrives with its heading set and no
    // subtext.
    return AuthenticatingActivityViewModel::from_stage(std::move(stage), activity.api_health(),
                                                       activity.auth_rejection());
}

}  // namespace orvella::view::authenticating
