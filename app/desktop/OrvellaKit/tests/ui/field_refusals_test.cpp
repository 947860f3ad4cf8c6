// A text the person's profile cannot hold says why under its field while signing up and
// onboarding, in the real application against the local server and under a window manager: the
// first name with a direction override, then 301 characters; notes of 10,001 characters pasted as
// the direction and as a group's outcome on the review, where Back keeps the review and its text.
// Each time the submit stays unavailable and the field keeps what was typed; once mended, the way
// on is open again. Whole-screen screenshots, the main window at 1200×720 and 1366×768 (the
// sign-in window keeps its own size). Run through
// tests/support/private_desktop_session.sh --window-manager.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include "app/capabilities/desktop/OrvellaCapabilitiesKit/testing/qt_test_support.hpp"
#include "app/desktop/OrvellaKit/tests/ui/contact_form_steps.hpp"
#include "app/desktop/OrvellaKit/tests/ui/onboarding_steps.hpp"
#include "app/desktop/OrvellaKit/tests/ui/ui_driver.hpp"
#include "app/desktop/OrvellaKit/tests/ui/ui_session.hpp"

namespace orvella::kit::ui_testing {
namespace {

using capabilities::testing::run_until;
using FieldRefusals = AppSession;

const QString hidden =
    QStringLiteral("Contains a hidden or control character that can\u2019t be saved. Remove it.");
const QString direction_override = QStringLiteral("\u202E");

// Types `text` into the field `field` and then a direction override, as an input method gives it:
// one key carrying the character.
void type_with_override(const QString& field, const QString& text) {
    type_into(field, text);
    QTest::sendKeyEvent(QTest::Click, visible_widget(field), Qt::Key_unknown, direction_override,
                        Qt::NoModifier);
}

// The text the field `field` holds, one line or several.
QString text_of(const QString& field) {
    auto* widget = visible_widget(field);
    if (auto* line = qobject_cast<QLineEdit*>(widget)) {
        return line->text();
    }
    auto* prose = qobject_cast<QPlainTextEdit*>(widget);
    return prose != nullptr ? prose->toPlainText() : QString();
}

// Pastes `text` over what the field `field` holds, as a person pastes notes.
void paste_into(const QString& field, const QString& text) {
    ASSERT_NO_FATAL_FAILURE(click(field));
    auto* widget = visible_widget(field);
    ASSERT_NE(widget, nullptr) << field.toStdString();
    QGuiApplication::clipboard()->setText(text);
    QTest::keyClick(widget, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(widget, Qt::Key_V, Qt::ControlModifier);
}

// The line under `field` comes to read `why`, the button `submit` is unavailable, and the field
// still holds `typed`.
void expect_refused(const QString& field, const QString& why, const QString& submit,
                    const QString& typed) {
    SCOPED_TRACE(field.toStdString());
    QString shown;
    EXPECT_TRUE(run_until([&] {
        auto* line = qobject_cast<QLabel*>(visible_widget(field + ".error"));
        shown = line != nullptr ? line->text() : QString();
        return shown == why;
    })) << "the field says why: "
        << shown.toStdString();
    auto* button = visible_widget(submit);
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(button->isEnabled());
    EXPECT_EQ(text_of(field), typed) << "the field keeps what was typed";
    EXPECT_EQ(visible_widget(field)->accessibleDescription(), why);
}

// The line under `field` is gone and `submit` is available again.
void expect_accepted(const QString& field, const QString& submit) {
    SCOPED_TRACE(field.toStdString());
    EXPECT_NE(wait_for_enabled(submit), nullptr);
    EXPECT_TRUE(run_until([&field] { return visible_widget(field + ".error") == nullptr; }))
        << "the line under the field goes";
}

TEST_F(FieldRefusals, EachProfileFieldSaysWhyUnderItselfAndKeepsWhatWasTyped) {
    auto application = launch("device");
    ASSERT_NO_FATAL_FAILURE(verify_email("auth.email.submit.button", "sign-in"));
    ASSERT_NE(wait_for("auth.name.first.input"), nullptr) << "a new address is asked for a name";

    // The first name (the sign-in window keeps its own size): a direction override, then one
    // character past the limit.
    type_into("auth.name.last.input", "Lovelace");
    ASSERT_NO_FATAL_FAILURE(type_with_override("auth.name.first.input", "Ada"));
    ASSERT_NO_FATAL_FAILURE(expect_refused("auth.name.first.input", hidden,
                                           "auth.name.submit.button",
                                           QStringLiteral("Ada") + direction_override));
    screenshot("name-hidden-character");
    const QString too_long(301, QLatin1Char('a'));
    type_into("auth.name.first.input", too_long);
    ASSERT_NO_FATAL_FAILURE(expect_refused("auth.name.first.input",
                                           QStringLiteral("Too long: at most 300 characters."),
                                           "auth.name.submit.button", too_long));
    screenshot("name-too-long");
    type_into("auth.name.first.input", "Ada");
    ASSERT_NO_FATAL_FAILURE(expect_accepted("auth.name.first.input", "auth.name.submit.button"));
    click("auth.name.submit.button");
    ASSERT_NE(wait_for("auth.recovery.key.text", std::chrono::seconds(60)), nullptr)
        << "the recovery key is shown";
    click("auth.recovery.continue.button");
    expect_ready(*application, "onboarding");

    // The direction: notes one character past the limit.
    ASSERT_NO_FATAL_FAILURE(size_main_window({1200, 720}));
    const QString notes(10'001, QLatin1Char('n'));
    const auto too_long_notes = QStringLiteral("Too long: at most 10000 characters.");
    ASSERT_NO_FATAL_FAILURE(paste_into("onboarding.user.context.input", notes));
    ASSERT_NO_FATAL_FAILURE(expect_refused("onboarding.user.context.input", too_long_notes,
                                           "onboarding.user.continue.button", notes));
    screenshot("direction-too-long-1200x720");
    ASSERT_NO_FATAL_FAILURE(size_main_window({1366, 768}));
    screenshot("direction-too-long-1366x768");
    ASSERT_NO_FATAL_FAILURE(reach_people_step("Ship a calmer release process."));
    ASSERT_NO_FATAL_FAILURE(add_onboarding_contact(
        {"Grace", "Hopper", "Met at the conference.", "partner", std::nullopt}, "grace"));
    ASSERT_NE(wait_for_enabled("onboarding.people.continue.button"), nullptr);
    click("onboarding.people.continue.button");

    // A group's outcome on the review: Back keeps the review and its words.
    const QString outcome = "onboarding.review.group.partner.context.input";
    ASSERT_NE(wait_for(outcome), nullptr);
    ASSERT_NO_FATAL_FAILURE(paste_into(outcome, notes));
    ASSERT_NO_FATAL_FAILURE(
        expect_refused(outcome, too_long_notes, "onboarding.review.finish.button", notes));
    click("onboarding.review.back.button");
    ASSERT_NO_FATAL_FAILURE(
        expect_refused(outcome, too_long_notes, "onboarding.review.finish.button", notes));
    EXPECT_NE(visible_widget("onboarding.review.heading.text"), nullptr) << "the review stays";
    screenshot("review-outcome-refused-1366x768");
    ASSERT_NO_FATAL_FAILURE(size_main_window({1200, 720}));
    screenshot("review-outcome-refused-1200x720");
    type_into(outcome, "Peers who ship");
    ASSERT_NO_FATAL_FAILURE(expect_accepted(outcome, "onboarding.review.finish.button"));
    click("onboarding.review.finish.button");
    EXPECT_NE(wait_for("workspace.active.root", std::chrono::seconds(60)), nullptr)
        << "finishing opens the active workspace";
}

}  // namespace
}  // namespace orvella::kit::ui_testing
