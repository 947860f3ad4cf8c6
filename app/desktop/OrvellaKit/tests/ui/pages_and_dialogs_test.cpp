// Every page and dialog stays on the screen, in the real application against the local server,
// under a window manager, with the main window at 1200×720 (and 1366×768 for the user step and
// Manage Account): an account whose user's first name is 300 characters long, with three other
// devices signed in, and a contact whose name is 300 characters long and whose context holds a
// word as long. The onboarding's user step (its question names the user), people and review
// steps, the review of another device's request, Manage Account, the Task menu, the contact's
// screen, the custom repetition of the action form (inside the window it opened over), and the
// reviews before deleting a task, deleting the contact and making the contact inactive keep every
// button inside its window and every window inside the screen; a long page scrolls inside the
// window, whose size no page changes; the long name, and prose quoting a long word someone typed,
// end in "…" with the whole text on hover and for assistive technology. What a person is about
// to click stays under the pointer as a line appears: the code field when a code is refused, the
// action form's Name when a custom repetition is applied, Complete when a recording is refused.
// A whole-screen screenshot of every step. Run through tests/support/private_desktop_session.sh
// --display --window-manager.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QScreen>
#include <QScrollArea>
#include <QTest>

#include "app/capabilities/desktop/OrvellaCapabilitiesKit/testing/qt_test_support.hpp"
#include "app/desktop/OrvellaKit/tests/ui/action_steps.hpp"
#include "app/desktop/OrvellaKit/tests/ui/fit_checks.hpp"
#include "app/desktop/OrvellaKit/tests/ui/onboarding_steps.hpp"
#include "app/desktop/OrvellaKit/tests/ui/sidebar_steps.hpp"
#include "app/desktop/OrvellaKit/tests/ui/tasks_steps.hpp"
#include "app/desktop/OrvellaKit/tests/ui/ui_session.hpp"

namespace orvella::kit::ui_testing {
namespace {

using capabilities::testing::run_until;
using PagesAndDialogs = AppSession;
using namespace std::chrono_literals;

const QSize window_size(1200, 720);

// Where the widget stands on the screen.
QRect screen_place(const QWidget& widget) {
    return QRect(widget.mapToGlobal(QPoint(0, 0)), widget.size());
}

// The window, frame included, stands inside the screen, and everything it shows inside it; the
// buttons named show inside the window, once scrolled to where a page holds them.
void expect_fits(QWidget& window, const std::string& where, const QStringList& buttons = {}) {
    QTest::qWait(400);
    screenshot(where);
    const auto frame = framed(window);
    ASSERT_TRUE(frame) << where << ": the window shows without a frame";
    EXPECT_TRUE(window.screen()->availableGeometry().contains(*frame))
        << where << ": the window leaves the screen " << frame_name(*frame);
    expect_all_inside(window, where);
    for (const auto& name : buttons) {
        auto* button = visible_widget(name);
        ASSERT_NE(button, nullptr) << where << ": " << name.toStdString() << " is shown";
        for (auto* parent = button->parentWidget(); parent != nullptr && parent != &window;
             parent = parent->parentWidget()) {
            if (auto* scroll = qobject_cast<QScrollArea*>(parent)) {
                scroll->ensureWidgetVisible(button);
            }
        }
        QTest::qWait(100);
        const auto place = screen_place(*button);
        EXPECT_TRUE(screen_place(window).contains(place))
            << where << ": " << name.toStdString() << " is outside its window";
        // No scrolling area or panel between the button and its window hides it.
        for (auto* parent = button->parentWidget(); parent != nullptr && parent != &window;
             parent = parent->parentWidget()) {
            EXPECT_TRUE(screen_place(*parent).contains(place))
                << where << ": " << name.toStdString() << " is hidden by "
                << parent->metaObject()->className() << " " << parent->objectName().toStdString();
        }
    }
}

// A sheet stays within the window it was opened over, frames included, as it must where that
// window fills a screen of its size.
void expect_within(const QWidget& sheet, const QWidget& window, const std::string& where) {
    const auto frame = framed(sheet);
    const auto under = framed(window);
    ASSERT_TRUE(frame && under) << where;
    EXPECT_TRUE(under->contains(*frame)) << where << ": the sheet " << frame_name(*frame)
                                         << " reaches out of its window " << frame_name(*under);
}

// A review over the main window fits the screen with its buttons, and shows the long name
// shortened, whole on hover and when read out.
void expect_review_fits(QWidget& main_window, const std::string& where) {
    auto* review = front_window();
    ASSERT_NE(review, &main_window) << where << ": the review opens";
    ASSERT_NO_FATAL_FAILURE(expect_fits(*review, where,
                                        {QStringLiteral("workspace.confirmation.cancel.button"),
                                         QStringLiteral("workspace.confirmation.confirm.button")}));
    const QLabel* name = nullptr;
    for (const auto* label : review->findChildren<QLabel*>()) {
        if (label->isVisible() && label->accessibleName() == long_contact_name) {
            name = label;
        }
    }
    ASSERT_NE(name, nullptr) << where << ": the name is read out whole";
    EXPECT_TRUE(name->text().contains(QChar(0x2026))) << where << ": the name is shortened";
    EXPECT_EQ(name->toolTip(), long_contact_name) << where << ": the whole name on hover";
}

// A window whose prose quotes what a person typed fits with its buttons, the long word ending in
// "…" and the whole prose on hover and when read out.
void expect_quote_fits(QWidget& window, const std::string& where, const QString& quoted,
                       const QStringList& buttons = {}) {
    ASSERT_NO_FATAL_FAILURE(expect_fits(window, where, buttons));
    const QLabel* prose = nullptr;
    for (const auto* label : window.findChildren<QLabel*>()) {
        if (label->isVisible() && label->accessibleName().contains(quoted)) {
            prose = label;
        }
    }
    ASSERT_NE(prose, nullptr) << where << ": the prose is read out whole";
    EXPECT_TRUE(prose->text().contains(QChar(0x2026))) << where << ": the long word is shortened";
    EXPECT_EQ(prose->toolTip(), prose->accessibleName()) << where << ": the whole prose on hover";
}

// A context of one word too long for any line.
const QString long_context = QStringLiteral("Met at ") + long_last_name;

}  // namespace

TEST_F(PagesAndDialogs, StayOnTheScreenWithThreeOtherDevicesAndALongName) {
    auto application = launch("device");
    ASSERT_FALSE(sign_up(long_given_name).isEmpty());
    expect_ready(*application, "onboarding");
    auto& window = application->scene().active();

    // The user step's question names the person's 300-character first name.
    for (const auto size : {QSize(1366, 768), window_size}) {
        ASSERT_EQ(give_size(window, size), size);
        ASSERT_NE(wait_for("onboarding.user.context.input"), nullptr);
        ASSERT_NO_FATAL_FAILURE(
            expect_quote_fits(window, "user-step-" + size_name(size), long_given_name,
                              {QStringLiteral("onboarding.user.continue.button")}));
    }

    // The onboarding's people and review steps with the long names and context.
    ASSERT_NO_FATAL_FAILURE(reach_people_step("Keep in touch with the people who matter."));
    ASSERT_NO_FATAL_FAILURE(add_onboarding_contact(
        {long_first_name, long_last_name, long_context, "partner", std::nullopt}, "long-name"));
    QStringList people_buttons{QStringLiteral("onboarding.people.add.button")};
    for (const auto* button : window.findChildren<QAbstractButton*>(QRegularExpression(
             QStringLiteral(R"(^onboarding\.people\.contact\.[^.]+\.(edit|delete)\.button$)")))) {
        if (button->isVisible()) {
            people_buttons << button->objectName();
        }
    }
    EXPECT_EQ(people_buttons.size(), 3) << "the row's Edit and Delete, and Add Contact";
    ASSERT_NO_FATAL_FAILURE(expect_fits(window, "people-step", people_buttons));
    ASSERT_NO_FATAL_FAILURE(finish_with_todays_check_in([&window] {
        expect_quote_fits(window, "review-step", long_context,
                          {QStringLiteral("onboarding.review.finish.button")});
    }));
    const auto contact = listed_contact_id(long_contact_name);
    ASSERT_FALSE(contact.isEmpty());
    EXPECT_EQ(window.size(), window_size) << "onboarding changed the window's size";

    // Three other devices sign in and are admitted; the first has its code refused once.
    for (int device = 0; device < 3; ++device) {
        SCOPED_TRACE("device " + std::to_string(device + 1));
        auto other = launch("other-" + std::to_string(device));
        {
            const Within on_other(windows_of(*other));
            // A new code for the address may be asked for only some time after the last one.
            server_.advance(devserver::Policy{}.code_interval);
            ASSERT_NO_FATAL_FAILURE(ask_for_code("auth.email.submit.button", "sign-in"));
            const auto code = QString::fromStdString(server_.code("sign-in", email));
            if (device == 0) {
                auto* field = visible_widget(code_input);
                ASSERT_NE(field, nullptr);
                const auto before = screen_place(*field);
                auto wrong = code;
                wrong[0] = wrong[0] == QLatin1Char('1') ? QLatin1Char('2') : QLatin1Char('1');
                type_into(code_input, wrong);
                ASSERT_NE(wait_for("auth.verify.warning"), nullptr) << "the wrong code is refused";
                QTest::qWait(400);
                screenshot("code-refused");
                field = visible_widget(code_input);
                ASSERT_NE(field, nullptr);
                EXPECT_EQ(screen_place(*field).topLeft(), before.topLeft())
                    << "the code field moved as the refusal appeared";
            }
            type_into(code_input, code);
            ASSERT_NE(wait_for("admission.waiting", key_derivation_wait), nullptr)
                << "the device waits for admission";
        }
        {
            const Within on_first(windows_of(*application));
            auto* approve =
                wait_for(QRegularExpression(R"(^admission\.client\..+\.admit\.button$)"), 60s);
            ASSERT_NE(approve, nullptr) << "the first device reviews the request";
            if (device == 0) {
                const auto reject = approve->objectName().replace(".admit.", ".reject.");
                ASSERT_NO_FATAL_FAILURE(expect_fits(
                    *front_window(), "admission-review",
                    {QStringLiteral("admission.cancel.button"), reject, approve->objectName()}));
            }
            click(approve->objectName());
            ASSERT_NE(wait_for("admission.completion.button", 60s), nullptr);
            click("admission.completion.button");
            expect_flow_ended();
        }
        const Within on_other(windows_of(*other));
        expect_ready(*other, "device-" + std::to_string(device + 1) + "-admitted");
    }

    // Manage Account lists the three: the page scrolls in the window, which keeps its size.
    choose_menu_item(window, "app.application.menu", "app.manage-account.menu.button");
    ASSERT_NE(wait_for("account.root"), nullptr) << "Manage Account opens";
    const QRegularExpression device_row(QStringLiteral(R"(^account\.device\.[^.]+$)"));
    EXPECT_TRUE(
        run_until([&] { return window.findChildren<QWidget*>(device_row).size() == 4; }, 30s))
        << "this device and the three others are listed";
    for (const auto size : {QSize(1366, 768), window_size}) {
        ASSERT_EQ(give_size(window, size), size);
        ASSERT_NO_FATAL_FAILURE(expect_fits(
            window, "manage-account-" + size_name(size),
            {QStringLiteral("account.logout.button"), QStringLiteral("account.delete.button")}));
        EXPECT_EQ(window.size(), size) << "Manage Account changed the window's size";
    }
    click("sidebar.tasks.tile");
    ASSERT_NE(wait_for("tasks.task.list"), nullptr);
    QTest::qWait(400);
    EXPECT_EQ(window.size(), window_size) << "the window stays as Manage Account left it";

    // The Task menu names the long-named contact's task target within the screen.
    choose_task_row(task_row_named(long_contact_name));
    ASSERT_NE(wait_for("tasks.details.target.button"), nullptr);
    QAction* navigate = nullptr;
    for (auto* action : window.findChildren<QAction*>("tasks.details.target.menu.button")) {
        navigate = action;
    }
    ASSERT_NE(navigate, nullptr) << "the Task menu offers to go to the contact";
    EXPECT_EQ(navigate->text(), QStringLiteral("Navigate to ") + long_contact_name)
        << "the item holds the whole name, which assistive technology reads";
    EXPECT_EQ(navigate->toolTip(), navigate->text()) << "the whole name on hover";
    QMenu* task_menu = nullptr;
    for (auto* shown : navigate->associatedObjects()) {
        if (auto* menu = qobject_cast<QMenu*>(shown); menu != nullptr) {
            task_menu = menu;
        }
    }
    ASSERT_NE(task_menu, nullptr);
    task_menu->popup(window.mapToGlobal(QPoint(40, 40)));
    ASSERT_TRUE(run_until([&] { return task_menu->isVisible(); }));
    QTest::qWait(300);
    screenshot("task-menu");
    EXPECT_LE(task_menu->width(), window.width()) << "the menu spans the screen";
    EXPECT_TRUE(window.screen()->availableGeometry().contains(task_menu->frameGeometry()));
    task_menu->hide();
    expect_flow_ended();

    // A custom repetition: its own button applies it, Save names what is missing meanwhile, and
    // applying it leaves Name where it was.
    click("workspace.action.add.button");
    ASSERT_NE(wait_for("workspace.action.workflow"), nullptr);
    ASSERT_NO_FATAL_FAILURE(choose_in_picker("workspace.action.target.choice", long_contact_name));
    type_into("workspace.action.title.input", QStringLiteral("Coffee"));
    click("workspace.action.kind.choice.commitment");
    ASSERT_NO_FATAL_FAILURE(pick_day_in_calendar("workspace.action.date", 3));
    ASSERT_NO_FATAL_FAILURE(choose_in_picker("workspace.action.recurrence.choice", "Custom"));
    const QString apply_button = QStringLiteral("workspace.action.recurrence.choice.submit");
    auto* apply = qobject_cast<QAbstractButton*>(wait_for_enabled(apply_button));
    ASSERT_NE(apply, nullptr) << "the custom repetition opens";
    EXPECT_EQ(apply->text(), QStringLiteral("Done")) << "it applies the rule; Save saves";
    auto* save = visible_widget("workspace.action.save.button");
    ASSERT_NE(save, nullptr);
    EXPECT_FALSE(save->isEnabled());
    EXPECT_EQ(save->toolTip(), QStringLiteral("Repeats")) << "Save says what it waits for";
    ASSERT_NO_FATAL_FAILURE(
        expect_fits(*front_window(), "custom-repetition",
                    {apply_button, QStringLiteral("workspace.action.save.button")}));
    ASSERT_NO_FATAL_FAILURE(expect_within(*front_window(), window, "custom-repetition"));
    auto* name = visible_widget("workspace.action.title.input");
    ASSERT_NE(name, nullptr);
    const auto name_place = screen_place(*name);
    click(apply_button);
    ASSERT_TRUE(run_until([&] { return visible_widget(apply_button) == nullptr; }))
        << "the rule is applied";
    QTest::qWait(400);
    screenshot("custom-repetition-applied");
    EXPECT_EQ(screen_place(*name).topLeft(), name_place.topLeft())
        << "Name moved as the repetition was applied";
    ASSERT_NO_FATAL_FAILURE(expect_within(*front_window(), window, "custom-repetition-applied"));
    ASSERT_NO_FATAL_FAILURE(save_action());
    expect_flow_ended();

    // The reviews before deleting the task, deleting the contact and making it inactive.
    ASSERT_NO_FATAL_FAILURE(open_confirmation_from_details("Coffee", "tasks.action.delete.button"));
    ASSERT_NO_FATAL_FAILURE(expect_review_fits(window, "delete-task"));
    click("workspace.confirmation.cancel.button");
    expect_flow_ended();
    ASSERT_NO_FATAL_FAILURE(choose_contact_row(contact));
    ASSERT_NE(wait_for_enabled("profile.contact.delete.button", 30s), nullptr);
    ASSERT_NO_FATAL_FAILURE(expect_quote_fits(window, "contact-screen", long_context));
    click("profile.contact.delete.button");
    ASSERT_NE(wait_for("workspace.confirmation.confirm.button"), nullptr);
    ASSERT_NO_FATAL_FAILURE(expect_review_fits(window, "delete-contact"));
    click("workspace.confirmation.cancel.button");
    expect_flow_ended();
    click("profile.contact.lifecycle.button");
    ASSERT_NE(wait_for_enabled("workspace.confirmation.confirm.button"), nullptr);
    ASSERT_NO_FATAL_FAILURE(expect_review_fits(window, "make-inactive"));
    click("workspace.confirmation.confirm.button");
    expect_flow_ended();

    // Recording an interaction with the inactive contact is refused: Complete stays put.
    ASSERT_NE(wait_for_enabled("workspace.entry.capture.add.button", 30s), nullptr);
    click("workspace.entry.capture.add.button");
    ASSERT_NE(wait_for("workspace.entry.capture"), nullptr) << "Record Interaction opens";
    type_into("workspace.action.title.input.capture", QStringLiteral("Lunch"));
    type_into("workspace.entry.capture.observations", QStringLiteral("Liked the draft."));
    click("workspace.entry.capture.sentiment.positive");
    type_into("workspace.entry.capture.comments", QStringLiteral("Glad we met."));
    auto* complete = wait_for_enabled("workspace.entry.capture.save");
    ASSERT_NE(complete, nullptr);
    QTest::qWait(400);
    const auto complete_place = screen_place(*complete);
    click("workspace.entry.capture.save");
    ASSERT_NE(wait_for("workspace.entry.capture.failure"), nullptr) << "the recording is refused";
    QTest::qWait(400);
    EXPECT_EQ(screen_place(*complete).topLeft(), complete_place.topLeft())
        << "Complete moved as the refusal appeared";
    ASSERT_NO_FATAL_FAILURE(expect_fits(*front_window(), "recording-refused",
                                        {QStringLiteral("workspace.entry.capture.save"),
                                         QStringLiteral("workspace.entry.capture.cancel")}));
    click("workspace.entry.capture.cancel");
    expect_flow_ended();
    EXPECT_EQ(window.size(), window_size) << "a page changed the window's size";
}

}  // namespace orvella::kit::ui_testing
