// Sheets that hold still and windows that fit their longest name, in the real application against
// the local server, under a window manager. The onboarding's first question shows whole with its
// text box at 1366×768 and 1200×720. Each sheet that grows while it shows (the contact form's next
// step, the action form's commitment and custom repetition, making a contact active with a follow
// up) opens centred over its window, the same sheet shown again as well, then keeps its top edge,
// title bar included, and grows down on the screen; the display is asked where the windows stand.
// A contact whose name is 300 characters long shows it ending in "…" with the whole name on hover
// and for assistive technology, in the task's details and in the action form, and no control
// leaves its window at 1366×768 and 1200×720. The lock and passphrase sheets open centred and hold
// their content whole. A whole-screen screenshot of every step. Run through
// tests/support/private_desktop_session.sh --display --window-manager.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLayout>
#include <QScreen>
#include <QTest>
#include <cstdlib>

#include "app/capabilities/desktop/OrvellaCapabilitiesKit/testing/qt_test_support.hpp"
#include "app/desktop/OrvellaKit/tests/ui/action_steps.hpp"
#include "app/desktop/OrvellaKit/tests/ui/contact_form_steps.hpp"
#include "app/desktop/OrvellaKit/tests/ui/fit_checks.hpp"
#include "app/desktop/OrvellaKit/tests/ui/intents_client_steps.hpp"
#include "app/desktop/OrvellaKit/tests/ui/onboarding_steps.hpp"
#include "app/desktop/OrvellaKit/tests/ui/sidebar_steps.hpp"
#include "app/desktop/OrvellaKit/tests/ui/tasks_steps.hpp"
#include "app/desktop/OrvellaKit/tests/ui/ui_session.hpp"

namespace orvella::kit::ui_testing {
namespace {

using capabilities::testing::run_until;
using SheetGeometry = AppSession;
using namespace std::chrono_literals;

// The whole sheet, title bar and borders included, stands centred over its window, as a sheet
// opened for the first time does, and inside the screen.
void expect_opened_centred(const QWidget& sheet, const QWidget& window, const std::string& where) {
    const auto frame = framed(sheet);
    ASSERT_TRUE(frame) << where << ": the sheet shows without a frame";
    const auto under = framed(window);
    ASSERT_TRUE(under);
    // Qt centres a sheet before the window manager tells it how tall the title bar is.
    constexpr int slack = 24;
    EXPECT_LE(std::abs(frame->center().x() - under->center().x()), slack)
        << where << ": not over its window " << frame_name(*frame);
    EXPECT_LE(std::abs(frame->center().y() - under->center().y()), slack)
        << where << ": not over its window " << frame_name(*frame);
    EXPECT_TRUE(sheet.screen()->availableGeometry().contains(*frame))
        << where << ": the sheet opened off the screen " << frame_name(*frame);
}

// The whole sheet stands where it opened, only its bottom edge moved, and it stays on the screen.
void expect_grown_down(const QWidget& sheet, const QRect& opened, const std::string& where) {
    const auto frame = framed(sheet);
    ASSERT_TRUE(frame) << where << ": the sheet lost its frame";
    EXPECT_EQ(frame->top(), opened.top()) << where << ": the top edge moved " << frame_name(*frame);
    EXPECT_EQ(frame->left(), opened.left()) << where << ": the sheet moved " << frame_name(*frame);
    EXPECT_TRUE(sheet.screen()->availableGeometry().contains(*frame))
        << where << ": the sheet leaves the screen " << frame_name(*frame);
}

// The layout of the sheet fits in it, and the sheet takes its content's size: a sheet that can
// be resized gets the window manager's resize strip along its bottom edge.
void expect_unclipped(const QWidget& sheet, const std::string& where) {
    ASSERT_NE(sheet.layout(), nullptr);
    const auto needed = sheet.layout()->minimumSize();
    EXPECT_GE(sheet.height(), needed.height()) << where << ": the bottom is cut";
    EXPECT_GE(sheet.width(), needed.width()) << where << ": the side is cut";
    EXPECT_EQ(sheet.minimumSize(), sheet.maximumSize()) << where << ": it can be resized";
    expect_all_inside(sheet, where);
}

struct Growth {
    std::string name;
    // Opens the sheet.
    std::function<void()> open;
    // The steps that change its height, each a control clicked or a pop-up entry chosen.
    std::vector<std::function<void()>> steps;
    // The button that closes it unchanged.
    QString cancel;
};

void clicking(std::vector<std::function<void()>>& steps, const QString& name) {
    steps.emplace_back([name] { click(name); });
}

}  // namespace

TEST_F(SheetGeometry, GrowingSheetsStayWhereTheyStandAndLongNamesFitTheirWindows) {
    auto application = launch("device");
    ASSERT_FALSE(sign_up().isEmpty());
    expect_ready(*application, "onboarding");
    auto& window = application->scene().active();

    // The first question and its text box, whole at both sizes.
    for (const auto size : {QSize(1366, 768), QSize(1200, 720)}) {
        give_size(window, size);
        ASSERT_NE(wait_for("onboarding.user.context.input"), nullptr);
        screenshot("user-step-" + size_name(size));
        expect_all_inside(window, "user step " + size_name(size));
    }
    ASSERT_NO_FATAL_FAILURE(reach_people_step("Keep in touch with the people who matter."));

    const auto people = QStringLiteral("onboarding.people.contact.nextaction.choice.");
    const auto contact = QStringLiteral("workspace.contact.nextaction.choice.");
    const auto lifecycle = QStringLiteral("contact.lifecycle.nextaction.choice.");
    std::vector<Growth> growths;
    growths.push_back({"onboarding add contact",
                       [] {
                           click("onboarding.people.add.button");
                           ASSERT_NE(wait_for("onboarding.people.contact.first.input"), nullptr);
                       },
                       {},
                       "onboarding.people.contact.cancel.button"});
    for (const auto* choice : {"event", "deferred", "event"}) {
        clicking(growths.back().steps, people + QLatin1String(choice));
    }
    growths.push_back({"add contact",
                       [] {
                           click("sidebar.add-contact.button");
                           ASSERT_NE(wait_for("workspace.contact.first.input"), nullptr);
                       },
                       {},
                       "workspace.contact.cancel.button"});
    for (const auto* choice : {"deferred", "event", "deferred"}) {
        clicking(growths.back().steps, contact + QLatin1String(choice));
    }
    growths.push_back({"add action",
                       [] {
                           click("sidebar.tasks.tile");
                           click("workspace.action.add.button");
                           ASSERT_NE(wait_for("workspace.action.workflow"), nullptr);
                       },
                       {},
                       "workspace.action.cancel.button"});
    clicking(growths.back().steps, "workspace.action.kind.choice.commitment");
    growths.back().steps.emplace_back(
        [] { choose_in_picker("workspace.action.recurrence.choice", "Custom"); });
    QString long_contact;
    growths.push_back(
        {"make active",
         [&long_contact] {
             ASSERT_EQ(client({QStringLiteral("deactivate-contact"), QStringLiteral("--contact"),
                               long_contact, QStringLiteral("--yes")})
                           .exit_code,
                       0);
             ASSERT_EQ(
                 client({QStringLiteral("open-contact"), QStringLiteral("--target"), long_contact})
                     .exit_code,
                 0);
             ASSERT_NE(wait_for_enabled("profile.contact.lifecycle.button", 30s), nullptr);
             click("profile.contact.lifecycle.button");
             ASSERT_NE(wait_for("contact.lifecycle.workflow"), nullptr);
         },
         {},
         "workspace.confirmation.cancel.button"});
    for (const auto* choice : {"deferred", "event", "deferred"}) {
        clicking(growths.back().steps, lifecycle + QLatin1String(choice));
    }

    const auto grow = [&](const Growth& growth) {
        SCOPED_TRACE(growth.name);
        ASSERT_NO_FATAL_FAILURE(growth.open());
        QTest::qWait(400);
        auto* sheet = front_window();
        ASSERT_NE(sheet, &window) << "a sheet opens";
        ASSERT_NO_FATAL_FAILURE(expect_opened_centred(*sheet, window, growth.name));
        const auto opened = framed(*sheet);
        ASSERT_TRUE(opened);
        auto height = sheet->height();
        int grown = 0;
        for (std::size_t step = 0; step < growth.steps.size(); ++step) {
            const auto where = growth.name + " step " + std::to_string(step + 1);
            ASSERT_NO_FATAL_FAILURE(growth.steps[step]());
            if (run_until([&] { return sheet->height() != height; }, 3s)) {
                ++grown;
            }
            QTest::qWait(400);
            height = sheet->height();
            screenshot(growth.name + "-" + std::to_string(step + 1));
            expect_grown_down(*sheet, *opened, where);
        }
        EXPECT_GT(grown, 0) << "the sheet changed its height";
        click(growth.cancel);
        expect_flow_ended();
    };

    ASSERT_NO_FATAL_FAILURE(grow(growths[0]));
    ASSERT_NO_FATAL_FAILURE(add_onboarding_contact(
        {long_first_name, long_last_name, "Met at the conference.", "partner", std::nullopt},
        "long-name"));
    ASSERT_NO_FATAL_FAILURE(finish_with_todays_check_in());
    long_contact = listed_contact_id(long_contact_name);
    ASSERT_FALSE(long_contact.isEmpty());
    give_size(window, {1200, 720});
    // The contact and action forms grow; making the long-named contact active comes last, since
    // it makes the contact inactive first.
    ASSERT_NO_FATAL_FAILURE(grow(growths[1]));
    ASSERT_NO_FATAL_FAILURE(grow(growths[2]));

    // At both sizes, the smallest last.
    for (const auto size : {QSize(1366, 768), QSize(1200, 720)}) {
        SCOPED_TRACE(size_name(size));
        give_size(window, size);
        // The long name in the task's details: shortened with "…", whole on hover and when read
        // out.
        click("sidebar.tasks.tile");
        ASSERT_NE(wait_for("tasks.task.list"), nullptr);
        choose_task_row(task_row_named(long_contact_name));
        auto* target = wait_for("tasks.details.target.button");
        ASSERT_NE(target, nullptr);
        QTest::qWait(400);
        screenshot("task-details-long-name-" + size_name(size));
        const QLabel* shown_name = nullptr;
        for (const auto* label : target->findChildren<QLabel*>()) {
            if (label->accessibleName() == long_contact_name) {
                shown_name = label;
            }
        }
        ASSERT_NE(shown_name, nullptr) << "the name is read out whole";
        EXPECT_TRUE(shown_name->text().endsWith(QChar(0x2026))) << shown_name->text().toStdString();
        EXPECT_EQ(shown_name->toolTip(), long_contact_name);
        expect_all_inside(window, "task details " + size_name(size));

        // The long name chosen in the action form: every field stays inside the sheet.
        click("workspace.action.add.button");
        ASSERT_NE(wait_for("workspace.action.workflow"), nullptr);
        ASSERT_NO_FATAL_FAILURE(
            choose_in_picker("workspace.action.target.choice", long_contact_name));
        type_into("workspace.action.title.input", QStringLiteral("Coffee"));
        QTest::qWait(400);
        screenshot("action-form-long-name-" + size_name(size));
        auto* action_sheet = front_window();
        ASSERT_NE(action_sheet, &window);
        auto* recipient =
            qobject_cast<QComboBox*>(visible_widget("workspace.action.target.choice"));
        ASSERT_NE(recipient, nullptr);
        EXPECT_EQ(recipient->toolTip(), long_contact_name) << "the whole name on hover";
        EXPECT_EQ(recipient->currentText(), long_contact_name)
            << "the whole name read out as its value";
        EXPECT_LE(action_sheet->frameGeometry().width(), window.frameGeometry().width());
        expect_all_inside(*action_sheet, "action form " + size_name(size));
        click("workspace.action.cancel.button");
        expect_flow_ended();
    }

    ASSERT_NO_FATAL_FAILURE(grow(growths[3]));

    // The lock and passphrase sheets hold their content whole.
    const QString passphrase = QStringLiteral("copper kettle morning");
    choose_menu_item(window, "app.application.menu", "app.privacy.lock.menu.button");
    ASSERT_NE(wait_for("auth.lock.passphrase.input"), nullptr);
    QTest::qWait(400);
    screenshot("lock");
    expect_opened_centred(*front_window(), window, "lock");
    expect_unclipped(*front_window(), "lock");
    type_into("auth.lock.passphrase.input", passphrase);
    type_into("auth.lock.confirmation.input", passphrase);
    press_return_for("auth.lock.submit.button");
    ASSERT_NE(wait_for("auth.locked.passphrase.input", 60s), nullptr);
    type_into("auth.locked.passphrase.input", passphrase);
    press_return_for("auth.locked.submit.button");
    ASSERT_NE(wait_for("workspace.active.root", 60s), nullptr);
    expect_flow_ended();
    choose_menu_item(window, "app.application.menu", "app.privacy.change-passphrase.menu.button");
    ASSERT_NE(wait_for("auth.change-passphrase.old.input"), nullptr);
    QTest::qWait(400);
    screenshot("change-passphrase");
    expect_opened_centred(*front_window(), window, "change passphrase");
    expect_unclipped(*front_window(), "change passphrase");
    click("auth.change-passphrase.dismiss.button");
    expect_flow_ended();
}

}  // namespace orvella::kit::ui_testing
