// The sign-in window's screens and the signed-in session's records, built from the session
// states, in English and in German.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/core/effects/identity/response.hpp"
#include "app/core/effects/identity/testing/key_payload.hpp"
#include "app/core/encryption/challenge.hpp"
#include "app/core/encryption/recovery_key.hpp"
#include "app/core/model/event.hpp"
#include "app/core/model/initialized/authenticated/failed/failed_activity.hpp"
#include "app/core/model/initialized/authenticated/locked/locked_activity.hpp"
#include "app/core/model/initialized/authenticating/recovery/recovery_workflow.hpp"
#include "app/core/model/initialized/authenticating/verify/enter_email_screen.hpp"
#include "app/core/model/initialized/authenticating/verify/verify_email_screen.hpp"
#include "app/core/model/initialized/encrypted/encrypted_context.hpp"
#include "app/core/model/testing/contexts.hpp"
#include "app/core/model/testing/scopes.hpp"
#include "app/core/model/testing/snapshots.hpp"
#include "app/core/model/testing/stepper.hpp"
#include "app/core/view/authenticated/active/ready/ready_active.hpp"
#include "app/core/view/authenticating/registration/screens.hpp"
#include "app/core/view/events.hpp"
#include "app/core/view/wire.hpp"

namespace orvella::view {
namespace {

using authenticating::recovery::RecoveryStageViewModel;
using components::command::Command;
using components::command::CommandAction;
using components::text::TextInputDisplay;
using forms::forms::text::content::ContentSource;
using forms::forms::text::content::TextContent;
using localization::Locale;
using model::initialized::authenticating::AuthenticatingEvent;
using model::initialized::authenticating::recovery::RecoveryEvent;
using model::initialized::authenticating::recovery::RecoveryFailureReason;
using model::initialized::authenticating::recovery::RecoveryKeyWarning;
using model::initialized::authenticating::recovery::RecoveryRetryPoint;
using model::initialized::authenticating::recovery::RecoveryStage;
using model::initialized::authenticating::recovery::RecoveryWorkflow;
using model::initialized::authenticating::verify::enter_email::EnterEmailWarning;

const TextContent typed_email{"ada@example.com", ContentSource::User};

TEST(EnterEmailScreen, SignInAndRecoveryAreEnabledTogether) {
    // The flag is passed straight in, not worked out from the address: the same address is used
    // both times, so both buttons must follow can_submit and nothing else.
    for (const bool can_submit : {false, true}) {
        const auto screen = authenticating::verify::EnterEmailScreenViewModel::make(
            "en", typed_email, std::nullopt, can_submit);
        EXPECT_EQ(screen.login.enabled, can_submit);
        EXPECT_EQ(screen.recover.enabled, can_submit);
        EXPECT_EQ(screen.input.content, typed_email);
        EXPECT_EQ(screen.heading, "Enter Your Email");
        EXPECT_EQ(screen.login.label, "Log in");
    }
}

TEST(EnterEmailScreen, WarningsFollowWhyTheEntryIsShownAgain) {
    struct Row {
        EnterEmailWarning warning;
        const char* locale;
        // Empty where no warning is to be shown: for None, and for AccountDeleted, which the
        // screen shows as its notice instead.
        std::optional<std::string> text;
    };
    const auto limited = [](std::optional<std::uint64_t> seconds) {
        return EnterEmailWarning{EnterEmailWarning::RateLimited{seconds}};
    };
    // The rate-limit rows hold the rounding. Waiting seconds are rounded up to whole minutes, so
    // 61 gives 2 minutes, while 60 and 1 both give "1 minute" in the singular. Zero seconds and an
    // unknown wait name no time at all and say "later".
    const std::vector<Row> rows{
        {EnterEmailWarning{EnterEmailWarning::None{}}, "en", std::nullopt},
        {EnterEmailWarning{EnterEmailWarning::TokenExpired{}}, "en",
         "That code expired. Request a new one."},
        {limited(61), "en", "Too many requests. Try again in 2 minutes."},
        {limited(60), "en", "Too many requests. Try again in 1 minute."},
        {limited(1), "en", "Too many requests. Try again in 1 minute."},
        {limited(0), "en", "Too many requests. Try again later."},
        {limited(std::nullopt), "en", "Too many requests. Try again later."},
        {EnterEmailWarning{EnterEmailWarning::Exhausted{}}, "en",
         "Too many bad attempts. Start over with a new code."},
        {limited(60), "de", "Zu viele Anfragen. Versuchen Sie es in 1 Minute erneut."},
        {EnterEmailWarning{EnterEmailWarning::TokenExpired{}}, "de",
         "Dieser Code ist abgelaufen. Fordern Sie einen neuen an."},
        {EnterEmailWarning{EnterEmailWarning::AccountDeleted{}}, "en", std::nullopt},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(authenticating::verify::enter_email_warning(row.warning, row.locale), row.text)
            << row.text.value_or("none");
    }
}

// After the account was deleted the entry says so as a calm notice, not as a warning, in the
// person's language.
TEST(EnterEmailScreen, ADeletedAccountIsANoticeAboveTheAddress) {
    namespace verify = model::initialized::authenticating::verify;
    using Stage = authenticating::AuthenticatingStageViewModel;
    // The deletion comes in as the warning the screen starts with. The view must move it to
    // `notice` and leave `warning` empty, so the two are checked together.
    const auto started =
        verify::VerifyEmailScreen::start(true, {EnterEmailWarning::AccountDeleted{}});
    const std::vector<std::pair<Locale, std::string>> languages{
        {Locale::English,
         "Your account was deleted. You can sign up again with any email address."},
        {Locale::German,
         "Ihr Konto wurde gelöscht. Sie können sich mit jeder beliebigen "
         "E-Mail-Adresse neu registrieren."},
    };
    for (const auto& [locale, text] : languages) {
        const auto view =
            authenticating::verify::verify_email_screen_view_model(started.state, locale);
        const auto& entry = *orvella::get<Stage::EnterEmail>(view.value).screen;
        EXPECT_EQ(entry.notice, text);
        EXPECT_EQ(entry.warning, std::nullopt);
    }
    // The counter-check: started without a warning, the entry has no notice.
    const auto plain = authenticating::verify::verify_email_screen_view_model(
        verify::VerifyEmailScreen::start(true).state, Locale::English);
    EXPECT_EQ(orvella::get<Stage::EnterEmail>(plain.value).screen->notice, std::nullopt);
}

// The e-mail verification driven through its four stages, each one's view read in English and in
// German.
TEST(EmailVerificationView, EachStageInEnglishAndGerman) {
    namespace verify = model::initialized::authenticating::verify;
    using Stage = authenticating::AuthenticatingStageViewModel;
    using Driver = model::testing::Stepper<verify::VerifyEmailScreen, verify::VerifyEmailTransition,
                                           verify::VerifyEvent>;
    // The driver keeps the current screen between steps. It begins with what start returns, and
    // each step replaces the screen with the outcome of update, so the steps below must run in the
    // order a person would go through them.
    Driver driver(verify::VerifyEmailScreen::start(true));
    const auto step = [&driver](verify::VerifyEvent event) {
        driver.apply([&event](verify::VerifyEmailScreen screen) {
            return verify::VerifyEmailScreen::update(std::move(screen), std::move(event),
                                                     model::testing::sample_system());
        });
    };
    // Reads the screen as it is at the time of the call, so it has to be called again after a
    // step. Both languages are read from the same state: the locale is an argument of the view,
    // not a part of the flow.
    const auto view_in = [&driver](Locale locale) {
        return authenticating::verify::verify_email_screen_view_model(*driver.state, locale);
    };
    struct Texts {
        Locale locale;
        const char* email_heading;
        const char* sending;
        const char* code_heading;
        const char* checking;
    };
    const std::vector<Texts> languages{
        {Locale::English, "Enter Your Email", "Sending your code...", "Verify Code",
         "Checking your code..."},
        {Locale::German, "E-Mail-Adresse eingeben", "Ihr Code wird gesendet…", "Code bestätigen",
         "Ihr Code wird überprüft…"},
    };
    for (const auto& texts : languages) {
        EXPECT_EQ(orvella::get<Stage::EnterEmail>(view_in(texts.locale).value).screen->heading,
                  texts.email_heading);
    }
    step({verify::VerifyEvent::EnterEmail{
        {verify::enter_email::EnterEmailEvent::Email{typed_email}}}});
    step({verify::VerifyEvent::EnterEmail{{verify::enter_email::EnterEmailEvent::Login{}}}});
    for (const auto& texts : languages) {
        EXPECT_EQ(view_in(texts.locale),
                  (Stage{Stage::WaitingForRequestVerification{texts.sending}}));
    }
    // No effect runs in this test, so the answer to the code request is fed in by hand; with it
    // the flow goes on to the code entry.
    step({verify::VerifyEvent::RequestingVerificationCode{{}}});
    for (const auto& texts : languages) {
        const auto shown = view_in(texts.locale);
        const auto& code = *orvella::get<Stage::VerifyCode>(shown.value).screen;
        EXPECT_EQ(code.heading, texts.code_heading);
        EXPECT_EQ(code.source, authenticating::verify::VerifyCodeSource::EnterEmail);
        EXPECT_EQ(code.event_route, authenticating::verify::VerifyCodeEventRoute::Authentication);
    }
    // Typing is the only step here: once six digits are in, the flow goes to the waiting stage
    // with no submit event, where the address needed a separate Login.
    step({verify::VerifyEvent::VerifyCode{
        {verify::verify_code::VerifyCodeEvent::Code{{"123456", ContentSource::User}}}}});
    for (const auto& texts : languages) {
        EXPECT_EQ(view_in(texts.locale),
                  (Stage{Stage::WaitingForVerifyCodeResponse{texts.checking}}));
    }
}

// One code screen serves three flows, and the route decides in which envelope its buttons send
// their events. With the wrong envelope a Back pressed during recovery would be addressed to
// another flow.
TEST(VerifyCodeScreen, EachRouteSendsItsOwnFlowsEvents) {
    using authenticating::verify::VerifyCodeEventRoute;
    using authenticating::verify::VerifyCodeScreenViewModel;
    using authenticating::verify::VerifyCodeSource;
    const auto screen = [](VerifyCodeEventRoute route) {
        return VerifyCodeScreenViewModel::make(Locale::English, {}, std::nullopt,
                                               VerifyCodeSource::EnterEmail, route);
    };
    const auto sign_in = screen(VerifyCodeEventRoute::Authentication);
    const auto recovery = screen(VerifyCodeEventRoute::Recovery);
    const auto rotation = screen(VerifyCodeEventRoute::RotateRecoveryKey);
    using model::initialized::authenticating::verify::verify_code::VerifyCodeEvent;
    // The recovery event is written out in full; sign-in and rotation are each held to be
    // different from it.
    EXPECT_EQ(
        *recovery.dismiss.event,
        events::authenticating(AuthenticatingEvent{AuthenticatingEvent::Recovery{RecoveryEvent{
            RecoveryEvent::VerificationCode{VerifyCodeEvent{VerifyCodeEvent::Dismiss{}}}}}}));
    EXPECT_NE(sign_in.dismiss.event, recovery.dismiss.event);
    EXPECT_NE(rotation.dismiss.event, recovery.dismiss.event);
    // Inside one flow the two buttons must also send different events, or asking for a new code
    // would do the same as leaving the screen.
    EXPECT_NE(rotation.resend.event, rotation.dismiss.event);
    EXPECT_EQ(sign_in.dismiss.label, "Back");
    EXPECT_EQ(sign_in.dismiss.icon, icon::AppIcon::Back);
    EXPECT_TRUE(sign_in.dismiss.enabled && sign_in.resend.enabled);
    EXPECT_EQ(rotation.event_route, VerifyCodeEventRoute::RotateRecoveryKey);
}

// The code screen has no submit: a code that can no longer become six digits is said to be wrong
// as it is typed, in every flow, while one still on its way, or with white space around it, is not.
TEST(VerifyCodeScreen, ACodeTypedWithASpaceOrALetterIsSaidToBeWrong) {
    using authenticating::verify::VerifyCodeEventRoute;
    using authenticating::verify::VerifyCodeScreenViewModel;
    using authenticating::verify::VerifyCodeSource;
    struct Row {
        std::string typed;
        bool wrong;
    };
    // White space around the code is dropped before it is judged, and what is left may be too
    // short without being wrong: " 12345" is five digits on their way. White space inside, as in
    // "123 456", a seventh digit, a letter, a hyphen and full-width digits can no longer lead to a
    // code. Blank input counts as not yet typed.
    const std::vector<Row> rows = {
        {"", false},       {"   ", false}, {"123", false},    {" 12345", false}, {"123456 ", false},
        {"123 456", true}, {"12a", true},  {"1234567", true}, {"12-34", true},   {"１２３", true}};
    for (const auto route : {VerifyCodeEventRoute::Authentication, VerifyCodeEventRoute::Recovery,
                             VerifyCodeEventRoute::RotateRecoveryKey}) {
        for (const auto& row : rows) {
            SCOPED_TRACE(row.typed);
            const auto screen =
                VerifyCodeScreenViewModel::make(Locale::English, {row.typed, ContentSource::User},
                                                std::nullopt, VerifyCodeSource::EnterEmail, route);
            EXPECT_EQ(screen.warning,
                      row.wrong ? std::optional<std::string>("That code wasn't right. Try again.")
                                : std::nullopt);
        }
    }
    // A warning of the flow's own stays.
    const auto limited = VerifyCodeScreenViewModel::make(
        Locale::English, {"12a", ContentSource::User}, "Wait a minute.",
        VerifyCodeSource::EnterEmail, VerifyCodeEventRoute::Authentication);
    // On its own "12a" would bring up the wrong-code text, so this also shows the order: a warning
    // passed in wins over the one worked out from what was typed.
    EXPECT_EQ(limited.warning, "Wait a minute.");
}

TEST(EnterNameScreen, TypedNamesSubmitOnlyWhenTheFlowAccepts) {
    struct Row {
        Locale locale;
        const char* heading;
        const char* first_label;
        const char* last_label;
        const char* submit;
    };
    const TextContent first{"Ada", ContentSource::User};
    const TextContent last{"Lovelace", ContentSource::User};
    for (const auto& row :
         {Row{Locale::English, "Create Your Account", "First name", "Last name", "Submit"},
          Row{Locale::German, "Konto erstellen", "Vorname", "Nachname", "Bestätigen"}}) {
        // Both names are filled in on each pass, so the button can differ only through the flag:
        // the screen takes the flow's decision and does not judge the names itself.
        for (const bool can_submit : {false, true}) {
            const auto screen = authenticating::registration::EnterNameScreenViewModel::make(
                row.locale, first, last, can_submit);
            EXPECT_EQ(screen.heading, row.heading);
            EXPECT_EQ(screen.first_name.label, row.first_label);
            EXPECT_EQ(screen.first_name.content, first);
            EXPECT_EQ(screen.first_name.placeholder, std::nullopt);
            EXPECT_EQ(screen.first_name.display, TextInputDisplay::Plain);
            EXPECT_EQ(screen.last_name.label, row.last_label);
            EXPECT_EQ(screen.last_name.content, last);
            EXPECT_EQ(screen.submit.label, row.submit);
            EXPECT_EQ(screen.submit.action, CommandAction::SubmitName);
            EXPECT_EQ(screen.submit.enabled, can_submit);
        }
    }
}

// The copy state decides what stands in the button's place: Ready holds a full command, Copying
// and Copied hold a text and no event. While a copy is under way or done, this part of the view
// therefore has nothing that could start a second one.
TEST(RecoveryKeyScreen, TheCopyButtonGivesWayToALabel) {
    using authenticating::registration::CopyStateViewModel;
    using authenticating::registration::KeyCopy;
    using authenticating::registration::RecoveryKeyScreenViewModel;
    const model::Event copy{model::Event::TimeChanged{}};
    const auto screen = [&](KeyCopy state, const char* locale) {
        return RecoveryKeyScreenViewModel::make(locale, "KEY", state, {copy, copy, copy},
                                                std::nullopt);
    };
    EXPECT_EQ(screen(KeyCopy::Copying, "en").copy_status,
              (CopyStateViewModel{CopyStateViewModel::Copying{"Copying to clipboard…"}}));
    EXPECT_EQ(screen(KeyCopy::Copied, "en").copy_status,
              (CopyStateViewModel{CopyStateViewModel::Copied{"Copied to clipboard"}}));
    EXPECT_EQ(screen(KeyCopy::Ready, "de").copy_status,
              (CopyStateViewModel{CopyStateViewModel::Ready{
                  Command{"In die Zwischenablage kopieren", icon::AppIcon::Clipboard,
                          CommandAction::CopyRecoveryKey, copy, true}}}));
    const auto shown = screen(KeyCopy::Copied, "en");
    EXPECT_EQ(shown.recovery_key, "KEY");
    EXPECT_FALSE(shown.dismiss.has_value());
    EXPECT_EQ(shown.confirm.label, "Continue");
}

// One character other than white space is enough for the button: " k " passes with its spaces.
// Whether the key is right is not judged while typing; that is told by the InvalidKey warning
// checked at the end.
TEST(RecoveryKeyPrompt, SubmitNeedsMoreThanWhiteSpace) {
    const auto back = Command{"Back", std::nullopt, CommandAction::Cancel,
                              model::Event{model::Event::TimeChanged{}}, true};
    for (const auto& [text, enabled] :
         std::vector<std::pair<std::string, bool>>{{"", false}, {"  \t ", false}, {" k ", true}}) {
        const auto prompt = authenticating::recovery::recovery_key_prompt_view_model(
            "en", RecoveryKeyWarning::None, {text, ContentSource::User}, back);
        EXPECT_EQ(prompt.submit.enabled, enabled) << '"' << text << '"';
        EXPECT_EQ(prompt.input.display, TextInputDisplay::Masked);
        EXPECT_FALSE(prompt.warning.has_value());
    }
    // The warning follows the given enum value alone: the input is empty here and the text for a
    // bad key is still shown.
    EXPECT_EQ(authenticating::recovery::recovery_key_prompt_view_model(
                  "de", RecoveryKeyWarning::InvalidKey, {}, back)
                  .warning,
              "Dieser Wiederherstellungsschlüssel ist ungültig oder passt nicht mehr zu diesem "
              "Konto.");
}

// Runs a bare stage through the whole workflow view and gives back the stage part by value, since
// the workflow and its view are temporaries gone after the return.
RecoveryStageViewModel recovery_stage(RecoveryStage stage, Locale locale = Locale::English) {
    return authenticating::recovery::recovery_workflow_view_model(
               RecoveryWorkflow(std::move(stage)), locale)
        .stage;
}

RecoveryStage failed(RecoveryRetryPoint retry, RecoveryFailureReason reason) {
    return RecoveryStage{RecoveryStage::Failed{std::move(retry), reason}};
}

// Both waits shown here, for sending the code and for checking it, come before there is a proof to
// send and offer a way back; the stages where it is gone are in a test of their own below.
TEST(RecoveryWorkflowView, WaitingStagesOfferBackOnlyBeforeTheProofIsSent) {
    const auto email = primitives::email::EmailAddress::from_str("ada@example.com").value();
    const auto requesting =
        recovery_stage(RecoveryStage{RecoveryStage::RequestingVerification{email}});
    const auto* waiting = orvella::get_if<RecoveryStageViewModel::Waiting>(&requesting.value);
    ASSERT_NE(waiting, nullptr);
    EXPECT_EQ(waiting->message, "Sending your code...");
    ASSERT_TRUE(waiting->dismiss.has_value());
    EXPECT_EQ(waiting->dismiss->action, CommandAction::Cancel);
    // Back sends the Cancel of the recovery itself. The code screen's Dismiss is a different
    // event, one level further in, under VerificationCode.
    EXPECT_EQ(*waiting->dismiss->event,
              events::authenticating(AuthenticatingEvent{
                  AuthenticatingEvent::Recovery{RecoveryEvent{RecoveryEvent::Cancel{}}}}));
    const auto german =
        recovery_stage(RecoveryStage{RecoveryStage::VerifyingEmail{email}}, Locale::German);
    EXPECT_EQ(orvella::get<RecoveryStageViewModel::Waiting>(german.value).dismiss->label, "Zurück");

    using model::initialized::authenticating::verify::verify_code::VerifyCodeScreen;
    using model::initialized::authenticating::verify::verify_code::VerifyCodeSource;
    // Recovery reuses the code screen of the sign-in. The model's source is carried over to the
    // view's enum and WrongCode brings its warning, while the route is set to Recovery so that the
    // buttons answer to this flow.
    const auto code = recovery_stage(RecoveryStage{RecoveryStage::EnteringVerificationCode{
        VerifyCodeScreen::start(email, VerifyCodeSource::WrongCode)}});
    const auto& screen = *orvella::get<RecoveryStageViewModel::VerifyCode>(code.value).screen;
    EXPECT_EQ(screen.warning, "That code wasn't right. Try again.");
    EXPECT_EQ(screen.source, authenticating::verify::VerifyCodeSource::WrongCode);
    EXPECT_EQ(screen.event_route, authenticating::verify::VerifyCodeEventRoute::Recovery);
}

// The recovery once its key is checked: the proof, and the account's answer that opens it.
model::initialized::authenticating::recovery::RecoveryProof a_proof() {
    // Filled by position, so the order must stay that of RecoveryProof: key, authentication,
    // pending client, challenge. The id and the 32 challenge bytes are parsed by functions whose
    // result is taken with value(), so both have to stay well formed.
    return {
        encryption::recovery_key::RecoveryKeyPayload(std::string("key")),
        api::auth::authentication::ClientAuthentication{
            api::auth::authentication::ClientAuthentication::Cookie{}},
        api::id::ClientPublicId::from_str("33333333-3333-4333-8333-333333333333").value(),
        encryption::challenge::Challenge::from_bytes(std::vector<std::uint8_t>(32, 0x2a)).value()};
}

// Takes a fresh proof apart to fill the next step's record: the key payload and the authentication
// are moved out, the client id and the challenge are passed on as they are. The recipient at the
// end belongs to a newly generated recovery key, so two calls should not be expected to compare
// equal.
model::initialized::authenticating::recovery::PreparedRecovery prepared() {
    auto proof = a_proof();
    return {effects::identity::testing::encrypted_to_a_key(),
            std::move(proof.recovery_key),
            std::move(proof.authentication),
            proof.pending_client,
            proof.challenge,
            encryption::recovery_key::RecoveryKey::generate().to_recipient()};
}

TEST(RecoveryWorkflowView, StepsAfterTheKeyWaitWithBackOnlyBeforeTheProofIsSent) {
    struct Row {
        const char* name;
        // A function and not a stored stage: each pass below hands a stage over for good, and one
        // row is viewed twice, once in each language. The lambdas capture nothing, which is what
        // lets them become plain function pointers.
        RecoveryStage (*stage)();
        const char* english;
        const char* german;
        bool back;
    };
    // The first two rows have the same words and differ in the way back alone. While the identity
    // is generated the proof has not been sent and Back is offered; from VerifyingRecovery on it
    // is out, and the remaining waits have no button.
    const std::vector<Row> rows{
        {"GeneratingIdentity",
         [] { return RecoveryStage{RecoveryStage::GeneratingIdentity{a_proof()}}; },
         "Verifying recovery key...", "Wiederherstellungsschlüssel wird überprüft…", true},
        {"VerifyingRecovery",
         [] { return RecoveryStage{RecoveryStage::VerifyingRecovery{prepared()}}; },
         "Verifying recovery key...", "Wiederherstellungsschlüssel wird überprüft…", false},
        {"FetchingClient", [] { return RecoveryStage{RecoveryStage::FetchingClient{prepared()}}; },
         "Refreshing this client...", "Dieser Client wird aktualisiert…", false},
        {"StoringIdentity",
         [] {
             // Besides the prepared recovery this stage needs a client's scope and its snapshot,
             // here one with Active access.
             return RecoveryStage{RecoveryStage::StoringIdentity{
                 prepared(),
                 {model::testing::sample_scope(),
                  api::Box<api::client::ClientSnapshot>(
                      model::testing::sample_snapshot(api::client::ClientAccessState::Active))}}};
         },
         "Finishing up...", "Wird abgeschlossen…", false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        for (const auto& [locale, message] :
             {std::pair{Locale::English, row.english}, std::pair{Locale::German, row.german}}) {
            const auto view = recovery_stage(row.stage(), locale);
            const auto& waiting = orvella::get<RecoveryStageViewModel::Waiting>(view.value);
            EXPECT_EQ(waiting.message, message);
            EXPECT_EQ(waiting.dismiss.has_value(), row.back);
        }
    }
}

// The reason picks the heading and the label: Cloud and ActiveClient share the retry point
// ReturnToLogin and still read differently. Nor does the way back follow from the retry point
// alone, as ReturnToLogin offers it with Cloud and not with ActiveClient.
TEST(RecoveryWorkflowView, FailuresNameTheirReasonAndOfferBackWhereCancelIsTaken) {
    struct Row {
        RecoveryRetryPoint retry;
        RecoveryFailureReason reason;
        const char* heading;
        const char* retry_label;
        bool back;
    };
    const std::vector<Row> rows{
        {{RecoveryRetryPoint::ReturnToLogin{}},
         RecoveryFailureReason::Cloud,
         "Recovery Failed",
         "Try Again",
         true},
        {{RecoveryRetryPoint::Restart{}},
         RecoveryFailureReason::Storage,
         "Recovery Failed",
         "Try Again",
         true},
        {{RecoveryRetryPoint::RestartAfterAcceptance{}},
         RecoveryFailureReason::LocalIdentity,
         "Recovery Failed",
         "Try Again",
         false},
        {{RecoveryRetryPoint::ReturnToLogin{}},
         RecoveryFailureReason::ActiveClient,
         "This device is already active",
         "Back to Sign In",
         false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.heading);
        const auto stage = recovery_stage(failed(row.retry, row.reason));
        const auto& failure = orvella::get<RecoveryStageViewModel::Failed>(stage.value);
        EXPECT_EQ(failure.heading, row.heading);
        EXPECT_EQ(failure.retry.label, row.retry_label);
        // The action stays Retry even where the label reads "Back to Sign In", so the action does
        // not tell the two kinds of button apart.
        EXPECT_EQ(failure.retry.action, CommandAction::Retry);
        EXPECT_TRUE(failure.retry.enabled);
        EXPECT_EQ(failure.dismiss.has_value(), row.back);
    }
    const auto cloud = recovery_stage(
        failed({RecoveryRetryPoint::Restart{}}, RecoveryFailureReason::Cloud), Locale::German);
    EXPECT_EQ(orvella::get<RecoveryStageViewModel::Failed>(cloud.value).message,
              "Der Server konnte die Wiederherstellung nicht abschließen. Versuchen Sie es gleich "
              "noch einmal.");
}

// The window has no heading of its own: from_stage lifts it from the screen the stage holds. The
// entry gives heading and subtext, the failed recovery a heading alone, and a stage with just a
// waiting message neither.
TEST(SignInWindow, HeadingAndSubtextComeFromTheScreen) {
    using authenticating::AuthenticatingActivityViewModel;
    using authenticating::AuthenticatingStageViewModel;
    using model::initialized::authenticating::ApiHealthProbe;
    const ApiHealthProbe online{ApiHealthProbe::Online{}};
    const auto entry = AuthenticatingActivityViewModel::from_stage(
        {AuthenticatingStageViewModel::EnterEmail{
            authenticating::verify::EnterEmailScreenViewModel::make("en", {}, std::nullopt,
                                                                    false)}},
        online, std::nullopt);
    EXPECT_EQ(entry.heading, "Enter Your Email");
    EXPECT_TRUE(entry.subtext.has_value());
    // The rejection is passed in beside the stage and must come out unchanged, even though the
    // stage is a failed recovery with a reason of its own. The two other windows here are built
    // with none.
    const auto failure = AuthenticatingActivityViewModel::from_stage(
        {AuthenticatingStageViewModel::Recovery{
            authenticating::recovery::RecoveryWorkflowViewModel{recovery_stage(
                failed({RecoveryRetryPoint::Restart{}}, RecoveryFailureReason::Cloud))}}},
        online, api::auth::authentication::ClientAuthenticationError::Revoked);
    EXPECT_EQ(failure.heading, "Recovery Failed");
    EXPECT_FALSE(failure.subtext.has_value());
    EXPECT_EQ(failure.auth_rejection,
              api::auth::authentication::ClientAuthenticationError::Revoked);
    const auto waiting = AuthenticatingActivityViewModel::from_stage(
        {AuthenticatingStageViewModel::StoringCredentials{"s"}}, online, std::nullopt);
    EXPECT_FALSE(waiting.heading.has_value() || waiting.subtext.has_value());
}

TEST(LockedScreen, TheEntryIsMaskedAndSubmitFollowsTheActivity) {
    const model::initialized::authenticated::locked::LockedActivity editing;
    for (const auto& [locale, heading, submit] :
         std::vector<std::tuple<const char*, const char*, const char*>>{
             {"en", "Enter your passphrase", "Unlock"},
             {"de", "Passphrase eingeben", "Entsperren"}}) {
        const auto locked = authenticated::locked::locked_activity_view_model(editing, locale);
        EXPECT_EQ(locked.heading, heading);
        const auto& entry =
            orvella::get<authenticated::locked::UnlockStageViewModel::EnterPassphrase>(
                locked.stage.value);
        EXPECT_EQ(entry.passphrase.display, TextInputDisplay::Masked);
        EXPECT_FALSE(entry.error.has_value());
        EXPECT_EQ(entry.submit.label, submit);
        // Compared with the activity's own answer, not with a fixed value, so the rule for when to
        // submit stays in the model and the view must just repeat it.
        EXPECT_EQ(entry.submit.enabled, editing.can_submit());
        EXPECT_EQ(entry.submit.icon, icon::AppIcon::Unlock);
    }
    EXPECT_FALSE(authenticated::locked::default_submit("en").enabled);
}

// The locked activity after the steps a person and the identity worker take.
struct Unlocking {
    // The activity's update asks for this context and the scope on each call, so both are kept
    // next to it and the same objects serve from the first step to the last.
    model::initialized::encrypted::EncryptedContext encrypted =
        model::initialized::encrypted::EncryptedContext::locked(
            effects::identity::testing::encrypted_to_a_key());
    effects::storage::files::layout::LocalClientScope scope = model::testing::sample_scope();
    model::initialized::authenticated::locked::LockedActivity activity;

    // Types, then submits. The results of both updates are dropped, as no worker is running to act
    // on them; the verdict is supplied by checked. Returning the object lets steps be chained.
    Unlocking& submit(std::string passphrase) {
        using model::initialized::authenticated::locked::LockedEvent;
        (void)activity.update(
            LockedEvent{LockedEvent::Passphrase{{std::move(passphrase), ContentSource::User}}},
            encrypted, scope);
        (void)activity.update(LockedEvent{LockedEvent::Submit{}}, encrypted, scope);
        return *this;
    }
    // Gives the activity the identity worker's answer to the submit before it, so another attempt
    // after a wrong passphrase goes through submit again. The returned reference is good on a
    // temporary until the end of the full expression.
    Unlocking& checked(effects::identity::ValidateIdentityResponse verdict) {
        (void)activity.on_identity_validated(std::move(verdict), scope);
        return *this;
    }
};

TEST(LockedScreen, EachUnlockStepInEnglishAndGerman) {
    using authenticated::locked::UnlockStageViewModel;
    using Verdict = effects::identity::ValidateIdentityResponse;
    struct Texts {
        const char* locale;
        const char* wrong;
        const char* exhausted;
        const char* validating;
        const char* persisting;
        const char* failed;
        const char* retry;
        const char* cancel;
    };
    for (const auto& texts : {
             Texts{"en", "Incorrect passphrase. Try again.", "Too many failed attempts.",
                   "Checking your passphrase…", "Saving your passphrase…",
                   "We couldn’t finish unlocking. Try again.", "Try again", "Cancel"},
             Texts{"de", "Falsche Passphrase. Versuchen Sie es erneut.", "Zu viele Fehlversuche.",
                   "Ihre Passphrase wird überprüft…", "Ihre Passphrase wird gespeichert…",
                   "Das Entsperren konnte nicht abgeschlossen werden. Versuchen Sie es erneut.",
                   "Erneut versuchen", "Abbrechen"},
         }) {
        SCOPED_TRACE(texts.locale);
        // Returns the stage by value. That matters below, where steps run on a temporary
        // Unlocking: the activity is gone after the statement, the view stays.
        const auto stage = [&](const Unlocking& steps) {
            return authenticated::locked::locked_activity_view_model(steps.activity, texts.locale)
                .stage;
        };
        const Verdict wrong{Verdict::WrongPassphrase{}};

        // One wrong passphrase brings the entry back emptied, and with nothing typed the submit is
        // disabled again; the old text is not offered for correction.
        const auto once = stage(Unlocking{}.submit("a").checked(wrong));
        const auto& retyping = orvella::get<UnlockStageViewModel::EnterPassphrase>(once.value);
        EXPECT_EQ(retyping.error, texts.wrong);
        EXPECT_TRUE(retyping.passphrase.content.value.empty());
        EXPECT_FALSE(retyping.submit.enabled);

        // The three attempts go to one activity, as the count is carried from one to the next.
        // After "a", "b" and "c" are refused the text changes from the wrong-passphrase one to the
        // exhausted one, still on the entry stage.
        Unlocking exhausting;
        exhausting.submit("a").checked(wrong).submit("b").checked(wrong).submit("c").checked(wrong);
        const auto thrice = stage(exhausting);
        EXPECT_EQ(orvella::get<UnlockStageViewModel::EnterPassphrase>(thrice.value).error,
                  texts.exhausted);

        // Without a verdict the activity stays in its checking stage.
        EXPECT_EQ(stage(Unlocking{}.submit("a")),
                  (UnlockStageViewModel{UnlockStageViewModel::Validating{texts.validating}}));
        // A valid passphrase does not end the unlocking at once: it is still to be saved, and the
        // view says so.
        EXPECT_EQ(stage(Unlocking{}.submit("a").checked({Verdict::Valid{}})),
                  (UnlockStageViewModel{UnlockStageViewModel::Persisting{texts.persisting}}));

        // A check that broke off is not a wrong passphrase: it has a stage of its own with retry
        // and cancel in place of the entry. The cause, "stopped", must not reach the text, which
        // is a fixed sentence for the person.
        const auto broken = stage(Unlocking{}.submit("a").checked({Verdict::Failed{"stopped"}}));
        const auto& failed = orvella::get<UnlockStageViewModel::Failed>(broken.value);
        EXPECT_EQ(failed.error, texts.failed);
        EXPECT_EQ(failed.retry.label, texts.retry);
        EXPECT_EQ(failed.retry.action, CommandAction::Retry);
        EXPECT_TRUE(failed.retry.enabled);
        EXPECT_EQ(failed.cancel.label, texts.cancel);
        EXPECT_EQ(failed.cancel.action, CommandAction::Cancel);
        EXPECT_TRUE(failed.cancel.enabled);
    }
}

// A label is given for the three states other than Online, where the empty optional means that
// there is nothing to show.
TEST(SignedInRecord, SessionLabelsAndSignOut) {
    using authenticated::cloud_session::ConnectionStatusViewModel;
    EXPECT_EQ(authenticated::session_label("en", ConnectionStatusViewModel::Connecting),
              "Connecting…");
    EXPECT_EQ(authenticated::session_label("en", ConnectionStatusViewModel::Online), std::nullopt);
    EXPECT_EQ(authenticated::session_label("de", ConnectionStatusViewModel::Reconnecting),
              "Verbindung wird wiederhergestellt…");
    EXPECT_EQ(authenticated::session_label("en", ConnectionStatusViewModel::Offline), "Offline");
    const auto logout = authenticated::logout_command("de");
    EXPECT_EQ(logout.label, "Abmelden");
    EXPECT_EQ(logout.action, CommandAction::Logout);
    EXPECT_TRUE(logout.enabled);
}

// A stopped workspace says what stopped it and what the person can do, in their words; the
// model's message stays in the log.
TEST(SignedInRecord, ANewerWorkspaceShowsTheUpdateNoticeAndAStoppedOneSaysWhatStoppedIt) {
    using model::initialized::authenticated::failed::FailureReason;
    using model::initialized::authenticated::failed::StoppedCause;
    struct Row {
        StoppedCause cause;
        const char* words;
    };
    // The advice differs with what a person can do: the first two causes can be cleared up on the
    // computer before a restart, the other three ask for a restart first. UnreadableData, Server
    // and Unexplained then name signing out and in again as the next resort. The words also serve
    // as the trace, as no two rows share them.
    const Row rows[] = {
        {StoppedCause::DiskFull,
         "Orvella stopped because the disk of this computer is full. Free some disk space, then "
         "restart."},
        {StoppedCause::NotWritable,
         "Orvella stopped because it cannot save to its folder on this computer. Make sure the "
         "folder can be written to, then restart."},
        {StoppedCause::UnreadableData,
         "Orvella stopped because some of your workspace's data could not be read. Restart to try "
         "again. If it stops again, sign out and sign in to download your workspace again."},
        {StoppedCause::Server,
         "Orvella stopped because the server refused a change from this device. Restart to try "
         "again in a moment. If it stops again, sign out and sign in again."},
        {StoppedCause::Unexplained,
         "Orvella stopped unexpectedly. Restart to try again. If it stops again, sign out and sign "
         "in again."},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.words);
        // The message speaks of a full disk for each cause, even for Server. The words must
        // therefore come from the cause, and a view that went by the message would fail on four of
        // the five rows.
        const auto stopped = authenticated::failed_view_model(
            FailureReason::from("ring file write failed: No space left on device", row.cause),
            Locale::English);
        EXPECT_EQ(orvella::get<authenticated::AuthenticatedViewModelKind::Failed>(stopped.value)
                      .activity.reason,
                  row.words);
    }
    // A workspace of an unsupported schema is a failure in the model but not on the screen: it
    // comes out as an active, ready session that shows the update notice, not as the Failed
    // alternative.
    const auto newer = authenticated::failed_view_model(
        FailureReason{FailureReason::UnsupportedSchema{}}, Locale::English);
    const auto& active =
        orvella::get<authenticated::AuthenticatedViewModelKind::Active>(newer.value).active;
    const auto& ready =
        *orvella::get<authenticated::active::ActiveViewModel::Ready>(active.value).ready;
    // Equality with the ready view's own factory keeps this way to the notice on the same content
    // as the factory gives.
    EXPECT_EQ(ready,
              authenticated::active::ready::ReadyActiveViewModel::update_required(Locale::English));
}

}  // namespace
}  // namespace orvella::view
