// The sign-in screens as a person uses them: typing reaches the core before the command that
// follows it, Return runs the screen's primary command only while the core enables it, and the
// recovery key prompt hides the key and shows the core's warning. Failure pages carry the warning
// mark, the code field is sized to its large font, and a screen's parts stand as one column,
// centred across the window, from its top to its buttons at the bottom. On the recovery key screen,
// which has no field, the first Return confirms wherever the focus stands.
#include "app/desktop/OrvellaKit/Views/Session/sign_in_screens.hpp"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <algorithm>
#include <utility>
#include <vector>

#include "app/capabilities/desktop/OrvellaCapabilitiesKit/testing/qt_test_support.hpp"
#include "app/core/model/initialized/authenticating/recovery/recovery_stage.hpp"
#include "app/desktop/OrvellaKit/Components/command_event.hpp"
#include "app/desktop/OrvellaKit/Style/layout.hpp"
#include "app/desktop/OrvellaKit/Views/Session/authenticated_view.hpp"
#include "app/desktop/OrvellaKit/Views/Session/authenticating_window_view.hpp"
#include "app/desktop/OrvellaKit/Views/Session/recovery_views.hpp"

namespace orvella::kit::session {
namespace {

using capabilities::testing::run_for;
using forms::forms::text::content::ContentSource;
using Email = model::initialized::authenticating::verify::enter_email::EnterEmailEvent;
using Recovery = model::initialized::authenticating::recovery::RecoveryEvent;
using model::initialized::authenticating::recovery::RecoveryKeyWarning;
using namespace std::chrono_literals;

// The e-mail screen's model with an empty address that came from the system, so nothing counts as
// typed yet. The flag decides whether Return may sign in. Other tests here borrow its login and
// recover commands as ready-made events.
view::authenticating::verify::EnterEmailScreenViewModel email_screen(bool can_submit) {
    return view::authenticating::verify::EnterEmailScreenViewModel::make(
        "en", {"", ContentSource::System}, std::nullopt, can_submit);
}

// Gives each test a started Qt application and a front whose events are appended to a list in the
// order they were sent. The members are built in the order declared: Qt first, then the list, then
// the front whose callback writes to that list.
class SignInScreens : public ::testing::Test {
  protected:
    // The comma expression runs the set-up call as a member initialiser and keeps true as its
    // value. Qt must have an application object before the first widget is made, and this runs
    // before any test body.
    const bool qt_ready = (capabilities::testing::ensure_qt_application(), true);
    std::vector<app::Event> sent;
    CoreUpdater front{[this](const app::Event& event) { sent.push_back(event); }};
};

// The address and the command are checked as one exact list, so an extra event, a missing one or a
// wrong order fails alike.
TEST_F(SignInScreens, ReturnSendsTheTypedAddressThenSignsInOnlyWhenEnabled) {
    EnterEmailScreenView screen(front);
    screen.apply(email_screen(false));
    auto* email = screen.findChild<QLineEdit*>("auth.email.input");
    ASSERT_NE(email, nullptr);
    QTest::keyClicks(email, "ada@example.com");
    QTest::keyClick(email, Qt::Key_Return);
    // Turning the event loop gives a late event time to arrive before the list is compared. The
    // fifteen keystrokes must have come out as one event holding the whole address, with no login
    // after it.
    run_for(30ms);
    const auto typed = into(Email{Email::Email{{"ada@example.com", ContentSource::User}}});
    EXPECT_EQ(sent, std::vector<app::Event>{typed}) << "a disabled sign-in sends nothing";

    // Without this the first half's event would stand at the front of the second list.
    sent.clear();
    // The applied model still holds an empty system text while the field holds what was typed. The
    // event expected below continues the typed address, so applying a model must not wipe the
    // person's text.
    screen.apply(email_screen(true));
    QTest::keyClicks(email, "m");
    QTest::keyClick(email, Qt::Key_Return);
    const auto retyped = into(Email{Email::Email{{"ada@example.comm", ContentSource::User}}});
    // The event loop is not turned between Return and this check, so Return itself must send the
    // pending text and then the command. Were the text left to a later turn, the core would sign
    // in with the old address.
    EXPECT_EQ(sent, (std::vector<app::Event>{retyped, into(Email{Email::Login{}})}))
        << "the latest text first, then the command";
}

// A refused command says which fields are still empty, on hover and to a screen reader; once they
// hold text it reads its own label again.
TEST_F(SignInScreens, ARefusedCommandNamesTheFieldsLeftEmpty) {
    // The button cannot run while the address is empty, so its hint names the field's label
    // instead of the command.
    EnterEmailScreenView email(front);
    email.apply(email_screen(false));
    auto* login = email.findChild<QAbstractButton*>("auth.email.submit.button");
    ASSERT_NE(login, nullptr);
    EXPECT_EQ(login->toolTip(), "Email address");
    EXPECT_EQ(login->accessibleDescription(), "Email address");

    using view::authenticating::registration::EnterNameScreenViewModel;
    // One of the two fields is filled, so the hint must name just the other: "First name", without
    // the last name.
    EnterNameScreenView names(front);
    names.apply(EnterNameScreenViewModel::make(localization::Locale::English,
                                               {"", ContentSource::System},
                                               {"Lovelace", ContentSource::User}, false));
    auto* submit = names.findChild<QAbstractButton*>("auth.name.submit.button");
    ASSERT_NE(submit, nullptr);
    EXPECT_EQ(submit->toolTip(), "First name");
    // The same view takes a second model with both names filled. This shows that the hint is
    // worked out again on each apply and not left over from the refusal.
    names.apply(EnterNameScreenViewModel::make(localization::Locale::English,
                                               {"Ada", ContentSource::User},
                                               {"Lovelace", ContentSource::User}, true));
    EXPECT_EQ(submit->toolTip(), submit->text());
    EXPECT_TRUE(submit->accessibleDescription().isEmpty());
}

TEST_F(SignInScreens, TheCodeFieldIsLargerThanTheFieldsAroundIt) {
    VerifyCodeScreenView screen(front);
    auto* code = screen.findChild<QLineEdit*>("auth.verify.code.input");
    ASSERT_NE(code, nullptr);
    const QLineEdit standard;
    // QFontInfo gives the font that was really matched. QFont's own pixelSize is -1 when a size
    // was set in points, so comparing the fonts directly could mislead.
    EXPECT_GT(QFontInfo(code->font()).pixelSize(), QFontInfo(standard.font()).pixelSize());
    EXPECT_TRUE(QFontInfo(code->font()).fixedPitch());
    // The alignment may also carry a vertical flag, so the horizontal one is masked out before it
    // is compared.
    EXPECT_EQ(code->alignment() & Qt::AlignHCenter, Qt::AlignHCenter);
}

TEST_F(SignInScreens, TheCodeFieldIsSizedToItsFont) {
    VerifyCodeScreenView screen(front);
    auto* code = screen.findChild<QLineEdit*>("auth.verify.code.input");
    ASSERT_NE(code, nullptr);
    const QLineEdit standard;
    // The height a field asks for beyond one line of its own text. A hint of 40 with a line height
    // of 24 leaves a room of 16.
    const auto room = [](const QLineEdit& field) {
        return field.sizeHint().height() - QFontMetrics(field.font()).height();
    };
    // A larger font alone would make the field taller, so this check says little about the space
    // around the text. The next one takes the line height away and compares what remains.
    EXPECT_GT(code->sizeHint().height(), standard.sizeHint().height());
    EXPECT_GT(room(*code), room(standard)) << "the large text needs more room around it";
}

TEST_F(SignInScreens, FailurePagesShowTheWarningMark) {
    using Stage = view::authenticating::recovery::RecoveryStageViewModel;
    // The workflow view holds several pages, so the failure must be applied first and the page
    // then asked for with currentWidget.
    RecoveryWorkflowView recovery(front);
    recovery.apply({Stage{Stage::Failed{"This device is already active", "Go back", {}, {}}}});
    FailedActivityView failed(front);
    failed.apply(view::authenticated::failed::FailedActivityViewModel::make("en", "broken"));
    // The cast gives both list entries the same pointer type, which the braced list needs for its
    // type to be deduced.
    for (QWidget* page : {recovery.currentWidget(), static_cast<QWidget*>(&failed)}) {
        auto* mark = page->findChild<QLabel*>("warning.mark");
        ASSERT_NE(mark, nullptr) << page->metaObject()->className();
        // The pages are not shown in this test, and isVisible is false for a widget in an unshown
        // window. isHidden tells whether the mark itself was hidden, which is what matters here.
        EXPECT_FALSE(mark->isHidden());
        EXPECT_FALSE(mark->pixmap().isNull());
    }
}

// The screen is short: it starts at the top of the window with the brand centred over the column,
// and its buttons stand at the window's bottom. In the square sign-in window the column fills the
// width inside the margins; in the wide main window it keeps that width and stands in the middle.
TEST_F(SignInScreens, AShortScreenStartsAtTheTopWithItsButtonsAtTheBottom) {
    // The width left between the two side margins. A content width of 500 with margins of 20 would
    // give a column of 460. Both windows below must show this same width.
    const int column = style::max_content_width - 2 * style::spacing::margin;
    for (const QSize window : {QSize(style::max_content_width, style::max_content_width),
                               QSize(style::active_width, style::active_height)}) {
        EnterEmailScreenView screen(front);
        screen.apply(email_screen(true));
        screen.resize(window);
        screen.show();
        // Layout and scroll geometry settle through posted events, so positions are measured after
        // the event loop has turned.
        run_for(30ms);
        // Maps the point just below the widget's last row into the screen's coordinates. A button
        // that ends at the bottom margin therefore gives exactly the screen's height less the
        // margin, with no correction by one.
        const auto bottom_of = [&](const QWidget& widget) {
            return widget.mapTo(&screen, QPoint(0, widget.height())).y();
        };
        // The widget's upper edge in the same coordinates, however deeply it is nested.
        const auto top_of = [&](const QWidget& widget) {
            return widget.mapTo(&screen, QPoint()).y();
        };
        auto* brand = screen.findChild<QWidget*>("app.brand");
        auto* email = screen.findChild<QLineEdit*>("auth.email.input");
        ASSERT_NE(brand, nullptr);
        ASSERT_NE(email, nullptr);
        // The lowest edge among the screen's push buttons, whatever their number or order. With no
        // buttons it stays 0 and the check against the window's bottom fails.
        int buttons_bottom = 0;
        for (const auto* button : screen.findChildren<QPushButton*>()) {
            buttons_bottom = std::max(buttons_bottom, bottom_of(*button));
        }
        // Two pixels of slack allow for rounding when odd sizes are halved or shared out. The
        // window's width in the message tells which of the two sizes failed.
        EXPECT_NEAR(top_of(*brand), style::spacing::margin, 2) << window.width();
        EXPECT_NEAR(brand->mapTo(&screen, brand->rect().center()).x(), screen.width() / 2, 2)
            << "the brand is centred over the column";
        EXPECT_NEAR(buttons_bottom, screen.height() - style::spacing::margin, 2) << window.width();
        // The gap to the left of the field is compared with the gap to its right. In a window 1000
        // wide, a field of 460 at 270 leaves 1000 - 270 - 460 = 270. An odd remainder makes the
        // gaps differ by one, hence the tolerance.
        const int left = email->mapTo(&screen, QPoint()).x();
        EXPECT_EQ(email->width(), column) << window.width();
        EXPECT_NEAR(left, screen.width() - left - email->width(), 1) << window.width();
    }
}

// Nothing is squeezed or cut off: the column keeps its size and the window scrolls to its end.
TEST_F(SignInScreens, AScreenTallerThanItsWindowScrolls) {
    FailedActivityView failed(front);
    // The sentence is 35 characters long, so sixty copies make a message of 2100 characters, far
    // more than the square window can show at once.
    failed.apply(view::authenticated::failed::FailedActivityViewModel::make(
        "en",
        QString(QStringLiteral("The workspace could not be opened. ")).repeated(60).toStdString()));
    failed.resize(style::max_content_width, style::max_content_width);
    failed.show();
    run_for(30ms);
    auto* scroll = failed.findChild<QScrollArea*>();
    ASSERT_NE(scroll, nullptr);
    // A scroll bar's maximum is above zero just when the content is taller than the viewport.
    EXPECT_GT(scroll->verticalScrollBar()->maximum(), 0);
    auto* restart = failed.findChild<QPushButton*>("app.restart.button");
    ASSERT_NE(restart, nullptr);
    // A layout short of room could squash the button to fit. Its full hinted height shows that the
    // page grew instead.
    EXPECT_GE(restart->height(), restart->sizeHint().height());
    // The button is the last thing to be reached, so it is scrolled into view first. Its lower
    // edge, mapped into the page's own coordinates, must then lie within the window.
    scroll->ensureWidgetVisible(restart);
    EXPECT_LE(restart->mapTo(&failed, QPoint(0, restart->height())).y(), failed.height());
}

// A device waiting to be admitted shows one centred group: the device symbol, the busy indicator,
// then the core's title and message, each line centred under the other.
TEST_F(SignInScreens, TheAdmissionWaitIsOneCentredGroup) {
    // The factory for the active content gives null, as this test looks at the waiting group
    // alone.
    AuthenticatedView view(front, [](CoreUpdater&) -> ActiveContent* { return nullptr; });
    view::authenticated::AuthenticatedViewModel model;
    model.kind = {view::authenticated::AuthenticatedViewModelKind::Activating{
        {"Waiting for approval", "Approve this device on one already approved.", {}}}};
    view.apply(model);
    view.resize(style::active_width, style::active_height);
    view.show();
    run_for(30ms);
    auto* waiting = view.findChild<QWidget*>("admission.waiting");
    ASSERT_NE(waiting, nullptr);
    ASSERT_TRUE(waiting->isVisible());
    // Centres are compared in the view's coordinates, because the labels may sit in different
    // parents.
    const auto centre_of = [&](const QWidget& widget) {
        return widget.mapTo(&view, widget.rect().center());
    };
    std::vector<const QWidget*> lines;
    // The symbol is a label too, but one without text. Labels with text must also centre it, since
    // a wide label can stand in the middle while its words start at its left edge.
    for (const auto* label : waiting->findChildren<QLabel*>()) {
        if (label->isVisible()) {
            lines.push_back(label);
            if (!label->text().isEmpty()) {
                EXPECT_TRUE(label->alignment() & Qt::AlignHCenter) << label->text().toStdString();
            }
        }
    }
    // The cast back to a label is sound because the loop above put nothing but labels in the list.
    const auto texts = std::count_if(lines.begin(), lines.end(), [](const QWidget* line) {
        return !static_cast<const QLabel*>(line)->text().isEmpty();
    });
    EXPECT_EQ(texts, 2) << "the title and the message";
    // Three visible labels, two of them with text, leave exactly one for the symbol. An extra line
    // in the group would break this count.
    EXPECT_EQ(lines.size(), 3u) << "and the symbol";
    for (const auto* line : lines) {
        // Each label's middle must fall on the view's middle, so the group is centred in the
        // window and not merely aligned within itself.
        EXPECT_NEAR(centre_of(*line).x(), view.width() / 2, 2);
    }
}

TEST_F(SignInScreens, TheRecoveryKeyPromptMasksTheKeyAndShowsTheWarning) {
    RecoveryKeyPromptView prompt(front);
    // The prompt's model needs a command to dismiss it. This test does not press it, so one from
    // the e-mail screen will do.
    const auto dismiss = email_screen(true).recover;
    prompt.apply(view::authenticating::recovery::recovery_key_prompt_view_model(
        "en", RecoveryKeyWarning::InvalidKey, {"", ContentSource::System}, dismiss));
    auto* key = prompt.findChild<QLineEdit*>("auth.recovery.prompt.input");
    ASSERT_NE(key, nullptr);
    // Password mode changes just what is drawn. The field still holds the real key, which the
    // events at the end carry.
    EXPECT_EQ(key->echoMode(), QLineEdit::Password);
    auto* warning = prompt.findChild<QLabel*>("auth.recovery.warning");
    ASSERT_NE(warning, nullptr);
    // The prompt has not been shown yet, so the warning's own hidden flag is read in place of
    // isVisible.
    EXPECT_FALSE(warning->isHidden());
    EXPECT_FALSE(warning->text().isEmpty());

    // Showing the prompt runs its layout. Before that the positions compared below would not be
    // meaningful.
    prompt.show();
    EXPECT_GT(warning->mapTo(&prompt, QPoint()).y(), key->mapTo(&prompt, QPoint()).y())
        << "what the core says of the key stands under it";

    QTest::keyClicks(key, "AGE-SECRET-KEY-1");
    // The new model carries the same text that was typed, as the core would return it, and no
    // warning. The label must then hide and not stay behind as an empty line.
    prompt.apply(view::authenticating::recovery::recovery_key_prompt_view_model(
        "en", RecoveryKeyWarning::None, {"AGE-SECRET-KEY-1", ContentSource::User}, dismiss));
    EXPECT_TRUE(warning->isHidden());
    // Return must give two events in this order: the whole key, then the command to submit it.
    // Sixteen keystrokes make one text event, not sixteen.
    QTest::keyClick(key, Qt::Key_Return);
    EXPECT_EQ(sent,
              (std::vector<app::Event>{
                  into(Recovery{Recovery::RecoveryKey{{"AGE-SECRET-KEY-1", ContentSource::User}}}),
                  into(Recovery{Recovery::SubmitRecoveryKey{}})}));
}

// Any events will do: these screens are only looked at.
view::authenticating::registration::RecoveryKeyScreenViewModel::Events key_events() {
    // The three events are the same here, so a test that must know which command ran has to build
    // its own set.
    const auto some = email_screen(true).login.event;
    return {some, some, some};
}

// Shown labels, by their text.
bool shows_text(const QWidget& screen, const QString& text) {
    // isVisibleTo asks whether the label would show if the screen did, so this also works on a
    // screen that was never shown. The text must match exactly; a label that merely contains it
    // does not count.
    const auto labels = screen.findChildren<QLabel*>();
    return std::any_of(labels.begin(), labels.end(), [&](const QLabel* label) {
        return label->isVisibleTo(&screen) && label->text() == text;
    });
}

TEST_F(SignInScreens, InTheAccountSheetTheCodeAndKeyScreensStandUnderItsTitleWithoutTheBrand) {
    using view::authenticating::registration::KeyCopy;
    using view::authenticating::verify::VerifyCodeEventRoute;
    using view::authenticating::verify::VerifyCodeSource;
    // One model serves both code screens, so the differences checked below come from how the view
    // is made and applied, not from the core's data.
    const auto code = view::authenticating::verify::VerifyCodeScreenViewModel::make(
        localization::Locale::English, {"", ContentSource::System}, std::nullopt,
        VerifyCodeSource::EnterEmail, VerifyCodeEventRoute::RotateRecoveryKey);
    const auto key = view::authenticating::registration::RecoveryKeyScreenViewModel::make(
        "en", "AGE-SECRET-KEY-1ABC", KeyCopy::Ready, key_events(), std::nullopt);
    // The default keeps the brand, while false as the second argument leaves it out, as in the
    // sheet.
    VerifyCodeScreenView signing_in(front);
    VerifyCodeScreenView rotating(front, false);
    RecoveryKeyScreenView new_key(front, false);
    signing_in.apply(code);
    // The second argument of apply is the title to show instead of the model's own heading.
    rotating.apply(code, "Rotate Recovery Key");
    new_key.apply(key, "Rotate Recovery Key");
    // The sign-in screen is the counterpart: it must have the brand and the core's heading, or
    // their absence on the other screens would prove nothing.
    EXPECT_NE(signing_in.findChild<QWidget*>("app.brand"), nullptr);
    EXPECT_TRUE(shows_text(signing_in, QString::fromStdString(code.heading)));
    EXPECT_FALSE(shows_text(signing_in, QString::fromStdString(code.have_code_label)))
        << "the code screen does not draw the have-a-code label";
    for (const QWidget* screen :
         {static_cast<QWidget*>(&rotating), static_cast<QWidget*>(&new_key)}) {
        EXPECT_EQ(screen->findChild<QWidget*>("app.brand"), nullptr);
        EXPECT_TRUE(shows_text(*screen, QStringLiteral("Rotate Recovery Key")));
    }
    // The sheet's title replaces the heading; a screen that showed both would pass the loop above
    // but fail here.
    EXPECT_FALSE(shows_text(rotating, QString::fromStdString(code.heading)));
    EXPECT_FALSE(shows_text(new_key, QString::fromStdString(key.heading)));
}

TEST_F(SignInScreens, CopyingTheKeyShowsAMarkAndTheCoresTextInsteadOfTheButton) {
    using view::authenticating::registration::KeyCopy;
    RecoveryKeyScreenView screen(front);
    // The button is checked with isVisible below, which is true only in a window that is shown.
    screen.show();
    const auto events = key_events();
    // Counts the labels now showing a picture. Other pictures on the screen may be among them, so
    // the number is used just to compare one state with another.
    const auto marks = [&screen] {
        const auto labels = screen.findChildren<QLabel*>();
        return std::count_if(labels.begin(), labels.end(), [&screen](const QLabel* label) {
            return label->isVisibleTo(&screen) && !label->pixmap().isNull();
        });
    };
    std::ptrdiff_t ready_marks = 0;
    // Ready must come first, because it sets the count the other two states are compared with. The
    // same screen goes through all three, so what one state shows must be taken away or replaced
    // by the next.
    for (const auto copy : {KeyCopy::Ready, KeyCopy::Copying, KeyCopy::Copied}) {
        const auto model = view::authenticating::registration::RecoveryKeyScreenViewModel::make(
            "en", "AGE-SECRET-KEY-1ABC", copy, events, std::nullopt);
        screen.apply(model);
        SCOPED_TRACE(static_cast<int>(copy));
        auto* button = screen.findChild<QPushButton*>("auth.recovery.copy.button");
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->isVisible(), copy == KeyCopy::Ready);
        using CopyState = view::authenticating::registration::CopyStateViewModel;
        // The status holds one alternative at a time, so at most one of these pointers is set.
        // With neither set there is no text to look for.
        const auto* copying = orvella::get_if<CopyState::Copying>(&model.copy_status.value);
        const auto* copied = orvella::get_if<CopyState::Copied>(&model.copy_status.value);
        if (copying != nullptr || copied != nullptr) {
            EXPECT_TRUE(shows_text(
                screen,
                QString::fromStdString(copying != nullptr ? copying->label : copied->label)));
        }
        if (copy == KeyCopy::Ready) {
            ready_marks = marks();
        } else {
            // If the ready screen shows one picture, the other two states must show two. A mark
            // left over from copying would make it three once copied.
            EXPECT_EQ(marks(), ready_marks + 1) << "a clipboard or check mark beside the text";
        }
    }
}

TEST_F(SignInScreens, TheFirstReturnOnTheRecoveryKeyScreenConfirms) {
    using view::authenticating::registration::KeyCopy;
    using view::authenticating::registration::RecoveryKeyScreenViewModel;
    // Three events told apart.
    const auto code = view::authenticating::verify::VerifyCodeScreenViewModel::make(
        localization::Locale::English, {"", ContentSource::System}, std::nullopt,
        view::authenticating::verify::VerifyCodeSource::EnterEmail,
        view::authenticating::verify::VerifyCodeEventRoute::RotateRecoveryKey);
    // With one event in every slot, a Return that ran the wrong command would look the same as the
    // right one.
    const RecoveryKeyScreenViewModel::Events events{
        email_screen(true).login.event, email_screen(true).recover.event, code.resend.event};
    const auto model = [&events](KeyCopy copy) {
        return RecoveryKeyScreenViewModel::make("en", "AGE-SECRET-KEY-1ABC", copy, events,
                                                std::nullopt);
    };
    // Where the focus stands when Return is pressed: where the screen puts it when shown, on
    // the key, and on the copy button, which then hides while the key is being copied.
    const std::vector<std::pair<const char*, KeyCopy>> cases{
        {"", KeyCopy::Ready},
        {"auth.recovery.key.text", KeyCopy::Ready},
        {"auth.recovery.copy.button", KeyCopy::Copying}};
    for (const auto& [focused, copy] : cases) {
        SCOPED_TRACE(focused);
        RecoveryKeyScreenView screen(front);
        // The ready state comes first so that the copy button is there to take the focus. The
        // state under test is applied afterwards.
        screen.apply(model(KeyCopy::Ready));
        screen.show();
        screen.activateWindow();
        // The application has no focus widget until one of its windows is active, so the focus
        // steps must wait for this.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&screen));
        // Puts the focus where the screen itself wants it. The case with an empty name stops here;
        // the others move it on to the named widget.
        focus_first_field(screen);
        if (*focused != '\0') {
            screen.findChild<QWidget*>(focused)->setFocus();
        }
        // In the copying case this hides the button that has the focus, and Qt then moves the
        // focus elsewhere. It is therefore read after this line, not before.
        screen.apply(model(copy));
        auto* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        // Drops whatever the earlier steps sent, so the list holds the effect of this one key
        // press.
        sent.clear();
        // The key goes to whichever widget has the focus, as a real key press would, and not to a
        // widget picked by the test.
        QTest::keyClick(focus, Qt::Key_Return);
        const auto confirm = command_event(model(copy).confirm);
        // Exactly one event: Return must not also set off the focused widget's own action.
        EXPECT_EQ(sent, std::vector<app::Event>{*confirm})
            << "focus on " << focus->objectName().toStdString();
    }
}

}  // namespace
}  // namespace orvella::kit::session
