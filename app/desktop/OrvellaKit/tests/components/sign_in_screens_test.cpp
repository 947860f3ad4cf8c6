// The sign-in screens as a person uses them: typing reaches the core before the command that
// follows it, Return runs the screen's primary command only while the core enables it, and the
// recovery key prompt hides the key and shows the core's warning.
#include "app/desktop/OrvellaKit/Views/Session/sign_in_screens.hpp"

#include <gtest/gtest.h>

#include <QFontInfo>
#include <QLineEdit>
#include <QTest>
#include <vector>

#include "app/capabilities/desktop/OrvellaCapabilitiesKit/testing/qt_test_support.hpp"
#include "app/core/model/initialized/authenticating/recovery/recovery_stage.hpp"
#include "app/desktop/OrvellaKit/Views/Session/recovery_views.hpp"

namespace orvella::kit::session {
namespace {

using capabilities::testing::run_for;
using forms::forms::text::content::ContentSource;
using Email = model::initialized::authenticating::verify::enter_email::EnterEmailEvent;
using Recovery = model::initialized::authenticating::recovery::RecoveryEvent;
using model::initialized::authenticating::recovery::RecoveryKeyWarning;
using namespace std::chrono_literals;

view::authenticating::verify::EnterEmailScreenViewModel email_screen(bool can_submit) {
    return view::authenticating::verify::EnterEmailScreenViewModel::make(
        "en", {"", ContentSource::System}, std::nullopt, can_submit);
}

class SignInScreens : public ::testing::Test {
  protected:
    const bool qt_ready = (capabilities::testing::ensure_qt_application(), true);
    std::vector<app::Event> sent;
    CoreUpdater front{[this](const app::Event& event) { sent.push_back(event); }};
};

TEST_F(SignInScreens, ReturnSendsTheTypedAddressThenSignsInOnlyWhenEnabled) {
    EnterEmailScreenView screen(front);
    screen.apply(email_screen(false));
    auto* email = screen.findChild<QLineEdit*>("auth.email.input");
    ASSERT_NE(email, nullptr);
    QTest::keyClicks(email, "ada@example.com");
    QTest::keyClick(email, Qt::Key_Return);
    run_for(30ms);
    const auto typed = into(Email{Email::Email{{"ada@example.com", ContentSource::User}}});
    EXPECT_EQ(sent, std::vector<app::Event>{typed}) << "a disabled sign-in sends nothing";

    sent.clear();
    screen.apply(email_screen(true));
    QTest::keyClicks(email, "m");
    QTest::keyClick(email, Qt::Key_Return);
    const auto retyped = into(Email{Email::Email{{"ada@example.comm", ContentSource::User}}});
    EXPECT_EQ(sent, (std::vector<app::Event>{retyped, into(Email{Email::Login{}})}))
        << "the latest text first, then the command";
}

TEST_F(SignInScreens, TheCodeFieldIsLargerThanTheFieldsAroundIt) {
    VerifyCodeScreenView screen(front);
    auto* code = screen.findChild<QLineEdit*>("auth.verify.code.input");
    ASSERT_NE(code, nullptr);
    const QLineEdit standard;
    EXPECT_GT(QFontInfo(code->font()).pixelSize(), QFontInfo(standard.font()).pixelSize());
    EXPECT_TRUE(QFontInfo(code->font()).fixedPitch());
    EXPECT_EQ(code->alignment() & Qt::AlignHCenter, Qt::AlignHCenter);
}

TEST_F(SignInScreens, TheRecoveryKeyPromptMasksTheKeyAndShowsTheWarning) {
    RecoveryKeyPromptView prompt(front);
    const auto dismiss = email_screen(true).recover;
    prompt.apply(view::authenticating::recovery::recovery_key_prompt_view_model(
        "en", RecoveryKeyWarning::InvalidKey, {"", ContentSource::System}, dismiss));
    auto* key = prompt.findChild<QLineEdit*>("auth.recovery.prompt.input");
    ASSERT_NE(key, nullptr);
    EXPECT_EQ(key->echoMode(), QLineEdit::Password);
    auto* warning = prompt.findChild<QLabel*>("auth.recovery.warning");
    ASSERT_NE(warning, nullptr);
    EXPECT_FALSE(warning->isHidden());
    EXPECT_FALSE(warning->text().isEmpty());

    QTest::keyClicks(key, "AGE-SECRET-KEY-1");
    prompt.apply(view::authenticating::recovery::recovery_key_prompt_view_model(
        "en", RecoveryKeyWarning::None, {"AGE-SECRET-KEY-1", ContentSource::User}, dismiss));
    EXPECT_TRUE(warning->isHidden());
    QTest::keyClick(key, Qt::Key_Return);
    EXPECT_EQ(sent,
              (std::vector<app::Event>{
                  into(Recovery{Recovery::RecoveryKey{{"AGE-SECRET-KEY-1", ContentSource::User}}}),
                  into(Recovery{Recovery::SubmitRecoveryKey{}})}));
}

}  // namespace
}  // namespace orvella::kit::session
