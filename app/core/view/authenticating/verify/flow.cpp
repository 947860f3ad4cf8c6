// The e-mail verification's stages as the sign-in window's stage.
#include <utility>

#include "app/core/model/initialized/authenticating/verify/verify_email_screen.hpp"
#include "app/core/strings/auth_strings/catalog.hpp"
#include "app/core/view/authenticating/activity.hpp"
#include "app/core/view/authenticating/verify/screens.hpp"
#include "app/core/view/strings/plural.hpp"

namespace orvella::view::authenticating::verify {

namespace {

namespace enter_email = model::initialized::authenticating::verify::enter_email;
namespace verify_code = model::initialized::authenticating::verify::verify_code;

// Gives the texts that need no number; the one with a minute count goes through
// plural::counted_parameter.
std::string flow_text(std::string_view key, std::string_view locale) {
    return std::string(auth_strings::catalog::translate(key, locale));
}

// A wait is shown in whole minutes, rounded up; without a known wait the text names none.
std::string rate_limited_warning(std::optional<std::uint64_t> retry_after_seconds,
                                 std::string_view locale) {
    // Adding 59 before dividing rounds up: 60 seconds give 119 / 60 = 1 minute, 61 give 120 / 60 =
    // 2. An unknown wait gives 0.
    const std::uint64_t minutes = retry_after_seconds ? (*retry_after_seconds + 59) / 60 : 0;
    // A known wait of 0 seconds also ends here, since 59 / 60 is 0, so the text never speaks of
    // zero minutes.
    if (minutes == 0) {
        return flow_text("auth.enter_email_rate_limited_warning_generic", locale);
    }
    // One minute has a text of its own, so the counted text below starts at 2.
    if (minutes == 1) {
        return flow_text("auth.enter_email_rate_limited_warning_one", locale);
    }
    return plural::counted_parameter("auth.enter_email_rate_limited_warning_many", locale,
                                     "minutes", minutes);
}

}  // namespace

// Returns nothing for a warning that is not a complaint, including AccountDeleted, which
// enter_email_notice handles instead. A new kind of warning shows no text until it is added to one
// of the two.
std::optional<std::string> enter_email_warning(const enter_email::EnterEmailWarning& warning,
                                               std::string_view locale) {
    using Warning = enter_email::EnterEmailWarning;
    if (orvella::holds_alternative<Warning::TokenExpired>(warning.value)) {
        return flow_text("auth.enter_email_token_expired_warning", locale);
    }
    if (const auto* limited = orvella::get_if<Warning::RateLimited>(&warning.value)) {
        return rate_limited_warning(limited->retry_after_seconds, locale);
    }
    if (orvella::holds_alternative<Warning::Exhausted>(warning.value)) {
        return flow_text("auth.enter_email_exhausted_warning", locale);
    }
    if (orvella::holds_alternative<Warning::StoredSessionDamaged>(warning.value)) {
        return flow_text("auth.stored_session_damaged_warning", locale);
    }
    return std::nullopt;
}

// The counterpart of enter_email_warning: the one kind handled here is not handled there, so a
// screen never gets both a warning and a notice from the same value.
std::optional<std::string> enter_email_notice(const enter_email::EnterEmailWarning& warning,
                                              std::string_view locale) {
    if (orvella::holds_alternative<enter_email::EnterEmailWarning::AccountDeleted>(warning.value)) {
        return flow_text("auth.account_deleted_notice", locale);
    }
    return std::nullopt;
}

// The two entry screens are recognised by type, and what is left is a wait, told apart by
// position.
AuthenticatingStageViewModel verify_email_screen_view_model(
    const model::initialized::authenticating::verify::VerifyEmailScreen& screen,
    localization::Locale locale) {
    using Stage = AuthenticatingStageViewModel;
    const std::string_view tag = localization::as_ref(locale);
    const auto& stage = screen.stage().value;
    if (const auto* entry = orvella::get_if<enter_email::EnterEmailScreen>(&stage)) {
        auto screen_model = EnterEmailScreenViewModel::make(
            tag, entry->email.content(), enter_email_warning(entry->warning, tag),
            entry->can_submit());
        // Set after make, which has no parameter for it.
        screen_model.notice = enter_email_notice(entry->warning, tag);
        return {Stage::EnterEmail{std::move(screen_model)}};
    }
    if (const auto* code = orvella::get_if<verify_code::VerifyCodeScreen>(&stage)) {
        // Kept apart from the warning text because the screen is also told the source, which must
        // stay WrongCode even when the text is replaced below.
        const bool wrong = code->source == verify_code::VerifyCodeSource::WrongCode;
        auto warning =
            wrong ? std::optional(flow_text("auth.wrong_code_warning", tag)) : std::nullopt;
        // A refused resend takes precedence over the wrong-code text, as only one warning fits.
        // After a wrong code and a refusal of 90 seconds, the warning names 149 / 60 = 2 minutes.
        if (code->resend_refused) {
            warning = rate_limited_warning(code->resend_refused->retry_after_seconds, tag);
        }
        // The Authentication route sets this use of the screen apart from the recovery workflow,
        // which builds the same screen with the Recovery route.
        return {Stage::VerifyCode{VerifyCodeScreenViewModel::make(
            locale, code->code.content(), std::move(warning),
            wrong ? VerifyCodeSource::WrongCode : VerifyCodeSource::EnterEmail,
            VerifyCodeEventRoute::Authentication)}};
    }
    // Position 1 in the stage variant is the wait for the code to be sent. Reordering the variant
    // would change the text shown without a compile error.
    if (stage.index() == 1) {
        return {Stage::WaitingForRequestVerification{flow_text("auth.sending_code", tag)}};
    }
    // Reached by any stage not matched above, so an added stage would show as verifying the code.
    return {Stage::WaitingForVerifyCodeResponse{flow_text("auth.verifying_code", tag)}};
}

}  // namespace orvella::view::authenticating::verify
