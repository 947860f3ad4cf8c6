#include "app/core/model/initialized/authenticating/verify/verify_email_screen.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/core/effects/http/http.hpp"
#include "app/core/model/testing/contexts.hpp"
#include "app/core/model/testing/request_text.hpp"
#include "app/core/model/testing/stepper.hpp"
#include "lib/log/record_capture.hpp"

namespace orvella::model::initialized::authenticating::verify {
namespace {

using effects::http::types::CloudError;
using enter_email::EnterEmailEvent;
using enter_email::EnterEmailScreen;
using enter_email::EnterEmailWarning;
using forms::forms::text::content::ContentSource;
using log::Level;
using log::testing::RecordCapture;
using model::testing::request_texts;
using model::testing::sample_system;
using runtime::Command;
using runtime::testing::Probe;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using verify_code::VerifyCodeEvent;
using verify_code::VerifyCodeScreen;
using verify_code::VerifyCodeSource;

const std::string address = "ada@example.com";

VerifyEvent typed_email(const std::string& text) {
    return {VerifyEvent::EnterEmail{{EnterEmailEvent::Email{{text, ContentSource::User}}}}};
}
VerifyEvent login() {
    return {VerifyEvent::EnterEmail{{EnterEmailEvent::Login{}}}};
}
VerifyEvent recover() {
    return {VerifyEvent::EnterEmail{{EnterEmailEvent::Recover{}}}};
}
VerifyEvent typed_code(const std::string& text) {
    return {VerifyEvent::VerifyCode{{VerifyCodeEvent::Code{{text, ContentSource::User}}}}};
}
VerifyEvent code_event(VerifyCodeEvent event) {
    return {VerifyEvent::VerifyCode{std::move(event)}};
}
VerifyEvent code_requested(effects::http::types::EmptyCloudResponse response = {}) {
    return {VerifyEvent::RequestingVerificationCode{std::move(response)}};
}
VerifyEvent verify_reply(effects::http::types::VerifyCloudResponse response) {
    return {VerifyEvent::VerifyingCodeWithCloud{std::move(response)}};
}
Unexpected<CloudError> failure(CloudError error) {
    return Unexpected<CloudError>(std::move(error));
}

std::string body_of(const Probe<VerifyEvent>& probe, std::size_t index) {
    const auto& body = probe.request<effects::http::HttpEffect>(index).request.body;
    return {body.begin(), body.end()};
}

// One screen driven step by step.
struct Driver : model::testing::Stepper<VerifyEmailScreen, VerifyEmailTransition, VerifyEvent> {
    explicit Driver(bool local_client_is_new = true)
        : Stepper(VerifyEmailScreen::start(local_client_is_new)) {}

    Driver& step(VerifyEvent event) {
        apply([&event](VerifyEmailScreen screen) {
            return VerifyEmailScreen::update(std::move(screen), std::move(event), sample_system());
        });
        return *this;
    }

    std::string stage() const { return to_string(*state); }
    const EnterEmailScreen& email_entry() const {
        return orvella::get<EnterEmailScreen>(state->stage().value);
    }
    const VerifyCodeScreen& code_entry() const {
        return orvella::get<VerifyCodeScreen>(state->stage().value);
    }
};

// At the code entry for the address.
Driver at_code_entry(bool local_client_is_new = true) {
    Driver driver(local_client_is_new);
    driver.step(typed_email(address)).step(login()).step(code_requested());
    return driver;
}

TEST(VerifyEmail, StartsAtAnEmptyEmailEntry) {
    RecordCapture capture;
    const Driver driver;
    EXPECT_THAT(driver.requests(), ElementsAre("render"));
    EXPECT_EQ(driver.stage(), "enter email");
    EXPECT_EQ(driver.email_entry().email.content().value, "");
    EXPECT_EQ(driver.email_entry().warning, EnterEmailWarning{EnterEmailWarning::None{}});
    EXPECT_FALSE(driver.email_entry().can_submit());
    EXPECT_THAT(capture.messages(Level::info), ElementsAre("starting email verification"));
}

TEST(VerifyEmail, SigningInRequestsACodeForTheAddress) {
    RecordCapture capture;
    Driver driver;
    driver.step(typed_email(address));
    EXPECT_THAT(driver.requests(), ElementsAre("render"));
    EXPECT_TRUE(driver.email_entry().can_submit());

    driver.step(login());
    EXPECT_EQ(driver.stage(), "requesting verification code");
    EXPECT_THAT(driver.requests(), ElementsAre("POST v2/auth/request-verification", "render"));
    EXPECT_EQ(body_of(*driver.probe, 0), R"({"email":"ada@example.com"})");
    EXPECT_THAT(capture.messages(Level::info),
                ElementsAre("starting email verification", "submitting email",
                            "requesting verification code"));

    // The reply comes back through the request's own continuation.
    ASSERT_TRUE(
        driver.probe
            ->answer(0, effects::http::HttpResult{effects::http::HttpResult::Ok{{204, {}, {}}}})
            .has_value());
    ASSERT_EQ(driver.probe->events().size(), 1U);
    driver.step(driver.probe->events()[0]);
    EXPECT_EQ(driver.stage(), "verify code");
    EXPECT_EQ(driver.code_entry().email.as_str(), address);
    EXPECT_EQ(driver.code_entry().source, VerifyCodeSource::EnterEmail);
    EXPECT_EQ(driver.code_entry().code.content().value, "");
}

TEST(VerifyEmail, RecoverHandsTheAddressOverWithoutARequest) {
    Driver driver;
    driver.step(typed_email(" " + address)).step(recover());
    ASSERT_TRUE(driver.finished.has_value());
    const auto& chosen = orvella::get<VerifyEmailTransition::Recover>(driver.finished->value);
    EXPECT_EQ(chosen.email.as_str(), address);
    EXPECT_THAT(driver.requests(), ElementsAre("render"));
}

TEST(VerifyEmail, AnInvalidAddressIsNotSubmitted) {
    for (auto& submit : {login(), recover()}) {
        RecordCapture capture;
        Driver driver;
        driver.step(typed_email("ada@")).step(submit);
        ASSERT_FALSE(driver.finished.has_value());
        EXPECT_EQ(driver.stage(), "enter email");
        EXPECT_THAT(driver.requests(), ElementsAre("render"));
        EXPECT_THAT(capture.messages(Level::warn),
                    ElementsAre("submit called with invalid email, ignoring; submit should be "
                                "gated by can_submit"));
    }
}

TEST(VerifyEmail, TheCodeRequestsFailuresAreReported) {
    RecordCapture capture;
    Driver limited;
    limited.step(typed_email(address))
        .step(login())
        .step(code_requested(failure({CloudError::TooManyRequests{60}})));
    EXPECT_EQ(limited.stage(), "enter email");
    EXPECT_EQ(limited.email_entry().email.content().value, address);
    EXPECT_EQ(limited.email_entry().warning, EnterEmailWarning{EnterEmailWarning::RateLimited{60}});
    EXPECT_THAT(capture.messages(Level::warn), ElementsAre("rate limited on request verification"));
    EXPECT_EQ(capture.records(Level::warn)[0].fields.at(0).value, "60");

    Driver failed;
    failed.step(typed_email(address))
        .step(login())
        .step(code_requested(failure({CloudError::BadRequest{}})));
    ASSERT_TRUE(failed.finished.has_value());
    const auto& message =
        orvella::get<VerifyEmailTransition::Failed>(failed.finished->value).message;
    EXPECT_EQ(message, effects::http::types::to_string(CloudError{CloudError::BadRequest{}}));
    EXPECT_THAT(capture.messages(Level::error),
                ElementsAre("unexpected error on request verification: " + message));
}

TEST(VerifyEmail, TheSixthDigitSubmitsTheCode) {
    RecordCapture capture;
    auto driver = at_code_entry();
    driver.step(typed_code("12345"));
    EXPECT_EQ(driver.stage(), "verify code");
    EXPECT_THAT(driver.requests(), ElementsAre("render"));

    driver.step(typed_code("123456"));
    EXPECT_EQ(driver.stage(), "verifying code with cloud");
    EXPECT_THAT(driver.requests(), ElementsAre("POST v2/auth/verify", "render"));
    const auto body = body_of(*driver.probe, 0);
    EXPECT_THAT(body, ::testing::HasSubstr(R"("email":"ada@example.com","code":"123456")"));
    EXPECT_THAT(body, ::testing::HasSubstr(R"("shellType":"linux","localClient":"new")"));
    EXPECT_THAT(capture.messages(Level::info), ::testing::Contains("submitting verification code"));

    // A device with an encrypted context resumes its client.
    auto existing = at_code_entry(false);
    existing.step(typed_code("654321"));
    EXPECT_THAT(body_of(*existing.probe, 0), ::testing::HasSubstr(R"("localClient":"existing")"));
}

TEST(VerifyEmail, AMalformedCodeIsNeverSent) {
    for (const std::string text : {"12345", "12345a", "１２３４５６"}) {
        SCOPED_TRACE(text);
        RecordCapture capture;
        auto driver = at_code_entry();
        driver.step(typed_code(text)).step(code_event({VerifyCodeEvent::Submit{}}));
        EXPECT_EQ(driver.stage(), "verify code");
        EXPECT_THAT(driver.requests(), ElementsAre("render"));
        EXPECT_EQ(driver.code_entry().code.content().value, "");
        EXPECT_EQ(driver.code_entry().source, VerifyCodeSource::WrongCode);
        EXPECT_THAT(
            capture.messages(Level::info),
            ::testing::Contains("invalid verification code format, showing wrong code warning"));
    }
}

TEST(VerifyEmail, ResendAndDismissLeaveTheCodeEntry) {
    auto resent = at_code_entry();
    resent.step(code_event({VerifyCodeEvent::Resend{}}));
    EXPECT_EQ(resent.stage(), "requesting verification code");
    EXPECT_THAT(resent.requests(), ElementsAre("POST v2/auth/request-verification", "render"));
    EXPECT_EQ(body_of(*resent.probe, 0), R"({"email":"ada@example.com"})");

    auto dismissed = at_code_entry();
    dismissed.step(code_event({VerifyCodeEvent::Dismiss{}}));
    EXPECT_EQ(dismissed.stage(), "enter email");
    EXPECT_THAT(dismissed.requests(), ElementsAre("render"));
    EXPECT_EQ(dismissed.email_entry().email.content().value, address);
    EXPECT_EQ(dismissed.email_entry().warning, EnterEmailWarning{EnterEmailWarning::None{}});
}

// Each refusal of the code, by its class: where the user goes next and what is logged.
TEST(VerifyEmail, TheVerifyReplyDecidesTheNextStage) {
    struct Case {
        std::string name;
        CloudError error;
        std::string stage;
        std::optional<EnterEmailWarning> warning;
        Level level;
        std::string record;
    };
    const std::vector<Case> cases = {
        {"unauthorized",
         {CloudError::Unauthorized{}},
         "verify code",
         std::nullopt,
         Level::warn,
         "wrong code, returning to verify code screen"},
        {"gone",
         {CloudError::Gone{}},
         "enter email",
         {{EnterEmailWarning::TokenExpired{}}},
         Level::warn,
         "verification token expired"},
        {"forbidden",
         {CloudError::Forbidden{}},
         "enter email",
         {{EnterEmailWarning::Exhausted{}}},
         Level::warn,
         "verification token exhausted after too many failed attempts"},
        {"too many requests",
         {CloudError::TooManyRequests{90}},
         "enter email",
         {{EnterEmailWarning::RateLimited{90}}},
         Level::warn,
         "rate limited on verify"},
        {"network error",
         {CloudError::NetworkError{"connection reset"}},
         "",
         std::nullopt,
         Level::error,
         "unexpected error on verify: an unexpected network error occurred"},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.name);
        RecordCapture capture;
        auto driver = at_code_entry();
        driver.step(typed_code("123456")).step(verify_reply(failure(item.error)));
        EXPECT_THAT(capture.messages(item.level), ElementsAre(item.record));
        if (item.stage.empty()) {
            ASSERT_TRUE(driver.finished.has_value());
            EXPECT_EQ(orvella::get<VerifyEmailTransition::Failed>(driver.finished->value).message,
                      "an unexpected network error occurred");
            continue;
        }
        ASSERT_FALSE(driver.finished.has_value());
        EXPECT_EQ(driver.stage(), item.stage);
        EXPECT_THAT(driver.requests(), ElementsAre("render"));
        if (item.warning) {
            EXPECT_EQ(driver.email_entry().email.content().value, address);
            EXPECT_EQ(driver.email_entry().warning, *item.warning);
        } else {
            EXPECT_EQ(driver.code_entry().email.as_str(), address);
            EXPECT_EQ(driver.code_entry().code.content().value, "");
            EXPECT_EQ(driver.code_entry().source, VerifyCodeSource::WrongCode);
        }
    }
}

TEST(VerifyEmail, EventsForAnotherStageAreIgnored) {
    RecordCapture capture;
    Driver driver;
    driver.step(typed_email(address)).step(login()).step(code_event({VerifyCodeEvent::Submit{}}));
    EXPECT_EQ(driver.stage(), "requesting verification code");
    EXPECT_THAT(driver.requests(), IsEmpty());
    driver.step(typed_email("other@example.com"));
    driver.step(verify_reply(failure({CloudError::Gone{}})));
    EXPECT_EQ(driver.stage(), "requesting verification code");
    EXPECT_THAT(
        capture.messages(Level::warn),
        ElementsAre("verify code event but stage is requesting verification code, ignoring event",
                    "enter email event but stage is requesting verification code, ignoring event",
                    "verifying code with cloud event but stage is requesting verification code, "
                    "ignoring event"));

    auto waiting = at_code_entry();
    waiting.step(code_requested());
    EXPECT_EQ(waiting.stage(), "verify code");
    EXPECT_THAT(capture.messages(Level::warn).back(),
                "requesting verification code event but stage is verify code, ignoring event");
}

}  // namespace
}  // namespace orvella::model::initialized::authenticating::verify
