// The main window stays where the person put it, in the real application against the local
// server, under a window manager: at 1200×720, at the smallest size the window allows and
// maximised, the user's own profile with a context of two lines and a contact with a long name show
// every text whole (a name too long ends in "…"), the sidebar's title stands clear of its add
// command, and the tasks' dates and the journal form stand inside the window; nothing a person is
// about to click moves because text appears (the contact form's missing fields, "Reconnecting…" and
// "Offline", Text Only), and the sync status says one thing at a time. Brought forward from the
// command line, the window keeps its size, place and maximised state, and only a minimised one
// comes back. A whole-screen screenshot of every step. Run through
// tests/support/private_desktop_session.sh --display --window-manager.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QLabel>
#include <QMainWindow>
#include <QScreen>
#include <QScrollArea>
#include <QTest>

#include "app/capabilities/desktop/OrvellaCapabilitiesKit/testing/qt_test_support.hpp"
#include "app/desktop/OrvellaKit/tests/ui/contact_form_steps.hpp"
#include "app/desktop/OrvellaKit/tests/ui/intents_client_steps.hpp"
#include "app/desktop/OrvellaKit/tests/ui/onboarding_steps.hpp"
#include "app/desktop/OrvellaKit/tests/ui/sidebar_steps.hpp"
#include "app/desktop/OrvellaKit/tests/ui/tasks_steps.hpp"
#include "app/desktop/OrvellaKit/tests/ui/ui_session.hpp"
#include "app/desktop/OrvellaKit/tests/ui/window_on_screen.hpp"

namespace orvella::kit::ui_testing {
namespace {

using capabilities::testing::run_until;
using WindowSteadiness = AppSession;
using namespace std::chrono_literals;

const QString long_first = QStringLiteral("Maximiliana-Theodora-Josephine");
const QString long_last = QStringLiteral("Wolfeschlegelsteinhausenbergerdorff-Vorderstrasse");

// The text's whole height fits the widget, and the widget lies inside each of its ancestors up to
// the window: nothing clips its last line or its descenders.
void expect_whole(const QWidget& widget, const QString& text, const std::string& where) {
    const auto metrics = widget.fontMetrics();
    int needed = 0;
    if (const auto* label = qobject_cast<const QLabel*>(&widget);
        label != nullptr && label->wordWrap()) {
        needed = label->heightForWidth(label->width());
    } else {
        needed = metrics.size(0, text).height();
    }
    EXPECT_GE(widget.height(), needed) << where << ": \"" << text.toStdString() << "\" is cut";
    for (const QWidget* child = &widget; child->parentWidget() != nullptr && !child->isWindow();
         child = child->parentWidget()) {
        const auto* parent = child->parentWidget();
        if (qobject_cast<const QScrollArea*>(parent->parentWidget()) != nullptr) {
            break;  // the page of a scrolling area: scrolled to, not clipped
        }
        EXPECT_TRUE(parent->rect().contains(child->geometry()))
            << where << ": \"" << text.toStdString() << "\" runs out of "
            << parent->objectName().toStdString();
    }
}

// Every text of the profile's upcoming columns shows whole, and the columns stand clear of the
// history heading under them.
void expect_upcoming_whole(const std::string& size) {
    auto* history = visible_widget("profile.history.button");
    ASSERT_NE(history, nullptr);
    for (const auto* name : {"profile.events", "profile.commitments", "profile.schedule"}) {
        auto* column = visible_widget(QString::fromLatin1(name));
        ASSERT_NE(column, nullptr) << name;
        EXPECT_LE(placed(*column).bottom(), placed(*history).top()) << size << ": " << name;
        for (auto* label : column->findChildren<QLabel*>()) {
            if (label->isVisible() && !label->text().isEmpty()) {
                expect_whole(*label, label->text(), size + " " + name);
            }
        }
        for (auto* row : column->findChildren<QAbstractButton*>()) {
            if (row->isVisible()) {
                expect_whole(*row, row->text(), size + " " + name);
                EXPECT_LE(placed(*row).bottom(), placed(*history).top()) << size << ": " << name;
            }
        }
    }
}

// The label shows its text whole, or ends it in "…" where it holds only part.
void expect_whole_or_elided(const QString& name, const QString& whole, const std::string& size) {
    auto* label = qobject_cast<QLabel*>(visible_widget(name));
    ASSERT_NE(label, nullptr) << name.toStdString();
    const auto shown = label->text();
    if (shown == whole) {
        EXPECT_LE(label->fontMetrics().horizontalAdvance(shown), label->contentsRect().width())
            << size << ": " << whole.toStdString() << " is cut without an ellipsis";
    } else {
        EXPECT_TRUE(shown.endsWith(QChar(0x2026))) << size << ": " << shown.toStdString();
        EXPECT_EQ(label->toolTip(), whole) << size << ": the whole name on hover";
    }
    expect_whole(*label, shown, size);
}

// The sidebar's title and its add command stand apart.
void expect_sidebar_title_clear(const std::string& size) {
    auto* add = visible_widget("sidebar.add-contact.button");
    ASSERT_NE(add, nullptr);
    for (auto* label : add->parentWidget()->findChildren<QLabel*>()) {
        if (label->isVisible() && !label->text().isEmpty()) {
            const int drawn = label->fontMetrics().horizontalAdvance(label->text());
            EXPECT_LE(placed(*label).left() + drawn + 8, placed(*add).left())
                << size << ": \"" << label->text().toStdString() << "\" touches the add command";
        }
    }
}

// Everything the chosen journal task offers stands inside the window: its dates column and the
// entry form's labels.
void expect_tasks_inside(QWidget& window, const std::string& size) {
    auto* list = qobject_cast<QAbstractItemView*>(visible_widget("tasks.task.list"));
    ASSERT_NE(list, nullptr);
    EXPECT_LE(placed(*list).right(), window.width()) << size << ": the task list runs out";
    auto* scroll = qobject_cast<QScrollArea*>(visible_widget("tasks.journal.scroll"));
    ASSERT_NE(scroll, nullptr);
    for (auto* label : scroll->widget()->findChildren<QLabel*>()) {
        if (label->isVisible() && !label->text().isEmpty() && !label->wordWrap()) {
            EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()),
                      label->contentsRect().width())
                << size << ": \"" << label->text().toStdString() << "\" is cut";
        }
    }
    EXPECT_LE(placed(*scroll).right(), window.width()) << size << ": the entry runs out";
}

// The whole window's frame as the window manager placed it, asked of the X server: Qt's idea of
// it follows the window manager's news with a delay, and after a restore from the minimised state
// kept the frame unframed for seconds.
QRect frame_of(const QWidget& window) {
    const auto on_screen = window_on_screen(window);
    return on_screen ? on_screen->frame : window.frameGeometry();
}

}  // namespace

TEST_F(WindowSteadiness, NothingMovesOrIsCutAtItsSizesAndARaisedWindowKeepsItsState) {
    auto application = launch("device");
    ASSERT_FALSE(sign_up().isEmpty());
    expect_ready(*application, "onboarding");
    auto& window = application->scene().active();
    ASSERT_NO_FATAL_FAILURE(reach_people_step(
        "Keep in touch with the people who matter, answer within a week, and see each of them at "
        "least once a season, in person where the distance allows."));
    ASSERT_NO_FATAL_FAILURE(add_onboarding_contact(
        {long_first, long_last, "Met at the conference.", "partner", std::nullopt}, "long-name"));
    ASSERT_NO_FATAL_FAILURE(finish_with_todays_check_in());
    const auto contact = listed_contact_id(long_first + " " + long_last);
    ASSERT_FALSE(contact.isEmpty());

    for (const auto& [name, asked] : {std::pair{std::string("1200x720"), QSize(1200, 720)},
                                      std::pair{std::string("smallest"), QSize()}}) {
        const auto size = give_size(window, asked);
        SCOPED_TRACE(name + " " + std::to_string(size.width()) + "x" +
                     std::to_string(size.height()));
        click("sidebar.user.row");
        ASSERT_NE(wait_for("profile.individual.name.user"), nullptr);
        QTest::qWait(300);
        screenshot("user-profile-" + name);
        expect_upcoming_whole(name);
        expect_sidebar_title_clear(name);

        // The smallest window's list may show no whole row: the contact is opened from the
        // command line.
        ASSERT_EQ(
            client({QStringLiteral("open-contact"), QStringLiteral("--target"), contact}).exit_code,
            0);
        const auto contact_name = QStringLiteral("profile.individual.name.") + contact;
        ASSERT_NE(wait_for(contact_name), nullptr);
        QTest::qWait(300);
        screenshot("long-name-" + name);
        expect_whole_or_elided(contact_name, long_first + " " + long_last, name);

        click("sidebar.tasks.tile");
        ASSERT_NE(wait_for("tasks.task.list"), nullptr);
        choose_task_row(task_row_named("Check-in"));
        ASSERT_NE(wait_for("tasks.journal.scroll"), nullptr);
        QTest::qWait(300);
        screenshot("journal-" + name);
        expect_tasks_inside(window, name);

        // Text Only moves nothing under the toolbar up or down. (At the smallest size the
        // sidebar is as narrow as its toolbar's labels allow, which each style sets.)
        auto* list = visible_widget("sidebar.contacts.list");
        ASSERT_NE(list, nullptr);
        const auto list_top = placed(*list).top();
        const auto style = window.toolButtonStyle();
        window.setToolButtonStyle(Qt::ToolButtonTextOnly);
        QTest::qWait(300);
        screenshot("text-only-" + name);
        EXPECT_EQ(placed(*list).top(), list_top) << name << ": Text Only moves the sidebar";
        window.setToolButtonStyle(style);
        QTest::qWait(300);
        EXPECT_EQ(placed(*list).top(), list_top);

        // The contact form's missing fields come and go without moving the sheet.
        click("sidebar.add-contact.button");
        ASSERT_NE(wait_for("workspace.contact.first.input"), nullptr);
        QTest::qWait(300);
        auto* sheet = front_window();
        ASSERT_NE(sheet, &window);
        // "Follow up" brings a field of its own: chosen first, only the line changes after it.
        click("workspace.contact.nextaction.choice.deferred");
        QTest::qWait(300);
        const auto sheet_place = frame_of(*sheet);
        auto* follow_up = visible_widget("workspace.contact.nextaction.choice.deferred");
        ASSERT_NE(follow_up, nullptr);
        const auto follow_up_place = follow_up->mapToGlobal(QPoint(0, 0));
        // Each step changes what the form lacks: the line comes, shrinks and goes.
        const std::vector<std::pair<QString, QString>> steps = {
            {"workspace.contact.first.input", "Ada"},
            {"workspace.contact.last.input", "Byron"},
            {"workspace.contact.group.choice.partner", ""},
            {"workspace.contact.context.input", "Met at the conference."},
            {"workspace.contact.first.input", ""}};
        for (const auto& [field, text] : steps) {
            if (field.endsWith(".input")) {
                type_into(field, text);
            } else {
                click(field);
            }
            QTest::qWait(300);
            EXPECT_EQ(frame_of(*sheet), sheet_place)
                << name << ": the sheet moved at " << field.toStdString();
            EXPECT_EQ(follow_up->mapToGlobal(QPoint(0, 0)), follow_up_place)
                << name << ": \"Follow up\" moved at " << field.toStdString();
        }
        screenshot("contact-form-" + name);
        press(Qt::Key_Escape);
        expect_flow_ended();

        // The server goes away and comes back: the window's content stays, one status shows.
        click("sidebar.user.row");
        auto* root = wait_for("workspace.active.root");
        ASSERT_NE(root, nullptr);
        const auto root_place = placed(*root);
        server_.stop();
        auto* status = wait_for(QRegularExpression(QStringLiteral("^sidebar\\.status")));
        ASSERT_NE(status, nullptr);
        EXPECT_TRUE(run_until(
            [&] {
                auto* shown =
                    visible_widget(QRegularExpression(QStringLiteral("^sidebar\\.status")));
                return shown != nullptr && (shown->accessibleName().startsWith("Offline") ||
                                            shown->accessibleName().startsWith("Reconnecting"));
            },
            60s))
            << "the server's absence shows";
        screenshot("offline-" + name);
        EXPECT_EQ(placed(*root), root_place) << name << ": the connection label moved the window";
        auto* shown = visible_widget(QRegularExpression(QStringLiteral("^sidebar\\.status")));
        ASSERT_NE(shown, nullptr);
        EXPECT_FALSE(shown->accessibleName().contains(", "))
            << name << ": one status at a time, not \"" << shown->accessibleName().toStdString()
            << "\"";
        server_.resume();
        EXPECT_TRUE(run_until(
            [&] {
                auto* back =
                    visible_widget(QRegularExpression(QStringLiteral("^sidebar\\.status")));
                return back != nullptr && !back->accessibleName().startsWith("Offline") &&
                       !back->accessibleName().startsWith("Reconnecting");
            },
            60s))
            << "the server is back";
        EXPECT_EQ(placed(*root), root_place) << name;

        // Brought forward from the command line, the window stays as the person left it.
        window.move(window.pos() + QPoint(37, 23));
        QTest::qWait(400);
        const auto before = frame_of(window);
        EXPECT_EQ(client({QStringLiteral("my-tasks")}).exit_code, 0);
        QTest::qWait(400);
        screenshot("raised-" + name);
        EXPECT_EQ(frame_of(window), before) << name << ": raising moved or resized the window";
    }

    window.showMaximized();
    ASSERT_TRUE(run_until([&] { return window.isMaximized(); }, 5s))
        << "the window manager maximises the window";
    // As wide as the screen, the context wraps at its own width and squeezes nothing under it.
    click("sidebar.user.row");
    ASSERT_NE(wait_for("profile.individual.name.user"), nullptr);
    QTest::qWait(400);
    screenshot("user-profile-maximised");
    expect_upcoming_whole("maximised");
    const auto maximised = frame_of(window);
    EXPECT_EQ(client({QStringLiteral("my-tasks")}).exit_code, 0);
    QTest::qWait(400);
    screenshot("raised-maximised");
    EXPECT_TRUE(window.isMaximized()) << "raising un-maximised the window";
    EXPECT_EQ(frame_of(window), maximised);

    window.showMinimized();
    ASSERT_TRUE(run_until([&] { return window.isMinimized(); }, 5s));
    EXPECT_EQ(client({QStringLiteral("my-tasks")}).exit_code, 0);
    EXPECT_TRUE(run_until([&] { return !window.isMinimized() && window.isMaximized(); }, 5s))
        << "a minimised window comes back maximised, as it was";
    // The window manager frames the restored window a moment after mapping it, later on a busy
    // machine: a person looks once it has settled.
    EXPECT_TRUE(run_until([&] { return frame_of(window) == maximised; }, 5s))
        << "back from the minimised state the window fills the screen as before";
    screenshot("raised-from-minimised");
}

}  // namespace orvella::kit::ui_testing
