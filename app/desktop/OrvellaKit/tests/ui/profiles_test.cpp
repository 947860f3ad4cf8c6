// The profiles a person reads, in the real application against the local server: an account
// onboarded with two contacts plans a coffee with Grace for today from her next step and
// completes it with a positive reaction and a next event, then opens Grace's screen from the
// sidebar and reads the context, the next event among the upcoming work, the day of the entry on
// the heat-map and the entry among the recent ones; the day opens the entry among the completed
// tasks. Back on Grace's screen the header's menu moves her to the first other group (align): the
// sidebar lists her there and her screen links to it. Alan's sidebar row is then dragged with the
// display's real pointer onto the align group's tile, which shows it takes him, and dropped: the
// sidebar lists him there too. The align group's screen shows both their tiles and the Partner
// group's screen its empty state. Grace is then made inactive from her screen's toolbar after
// its confirmation, shows inactive on her screen and among the inactive contacts, and is made
// active again from her sidebar row's menu with a next step; Alan, without completed history, is
// deleted from his screen after the review. Last, the user's form renames her and a group's form
// renames the group and gives it a context, which the sidebar and their screens show. A
// screenshot of every step; at the end every screen again, in the light theme and then in a dark
// one the desktop switches to while the application runs. Run through
// tests/support/private_desktop_session.sh.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QScrollArea>

#include "app/capabilities/desktop/OrvellaCapabilitiesKit/testing/dark_palette.hpp"
#include "app/capabilities/desktop/OrvellaCapabilitiesKit/testing/qt_test_support.hpp"
#include "app/desktop/OrvellaKit/Style/colors.hpp"
#include "app/desktop/OrvellaKit/tests/ui/action_steps.hpp"
#include "app/desktop/OrvellaKit/tests/ui/onboarding_steps.hpp"
#include "app/desktop/OrvellaKit/tests/ui/sidebar_steps.hpp"
#include "app/desktop/OrvellaKit/tests/ui/tasks_steps.hpp"
#include "app/desktop/OrvellaKit/tests/ui/ui_session.hpp"

namespace orvella::kit::ui_testing {
namespace {

using capabilities::testing::run_until;
using Profiles = AppSession;

const QRegularExpression entry_day(
    QStringLiteral(R"(^profile\.history\.day\.[0-9]{4}-[0-9]{2}-[0-9]{2}\.entry\.)"));
const QRegularExpression recent_entry_open(QStringLiteral(R"(^profile\.recent-entry\..+\.open$)"));
const QRegularExpression recent_entry_sentiment(
    QStringLiteral(R"(^profile\.recent-entry\..+\.sentiment$)"));

const QString lifecycle_button = QStringLiteral("profile.contact.lifecycle.button");
const QString delete_button = QStringLiteral("profile.contact.delete.button");
const QString confirm_button = QStringLiteral("workspace.confirmation.confirm.button");

// Confirms the open contact confirmation once it can be confirmed; the sheet closes.
void confirm_lifecycle_change(const std::string& shot) {
    ASSERT_NE(wait_for_enabled(confirm_button), nullptr) << "the change can be confirmed";
    screenshot(shot);
    click(confirm_button);
    expect_flow_ended();
}

// Saves the open form once it can be saved; the sheet closes.
void save_form(const QString& save_button, const std::string& shot) {
    ASSERT_NE(wait_for_enabled(save_button), nullptr) << "the form can be saved";
    screenshot(shot);
    click(save_button);
    expect_flow_ended();
}

// Grace's screen with its heat-map and its recent entries, the user's screen, the align group's
// screen, the empty partner group's, the tasks screen with a task's details and the contact form,
// each kept as a screenshot named after the theme.
void revisit_screens(const QString& grace, const std::string& theme) {
    ASSERT_NO_FATAL_FAILURE(choose_contact_row(grace));
    ASSERT_NE(wait_for("profile.heatmap"), nullptr);
    auto* card = wait_for(recent_entry_open);
    ASSERT_NE(card, nullptr) << "the entry is among the recent ones";
    auto* sentiment = qobject_cast<QLabel*>(wait_for(recent_entry_sentiment));
    ASSERT_NE(sentiment, nullptr);
    EXPECT_EQ(sentiment->palette().color(QPalette::WindowText),
              style::color(view::color::AppColor::SentimentPositive, QApplication::palette()))
        << "the reaction is in the positive colour of the theme in force";
    screenshot(theme + "-contact-profile");
    if (auto* scroll = qobject_cast<QScrollArea*>(visible_widget("profile.individual.scroll"))) {
        scroll->ensureWidgetVisible(card);
    }
    screenshot(theme + "-recent-entries");
    click("sidebar.user.row");
    ASSERT_NE(wait_for("profile.individual.name.user"), nullptr);
    screenshot(theme + "-user");
    click("sidebar.group.align.tile");
    ASSERT_NE(wait_for(QStringLiteral("profile.group.member.%1.button").arg(grace)), nullptr);
    screenshot(theme + "-group");
    click("sidebar.group.partner.tile");
    ASSERT_NE(wait_for("profile.group.empty"), nullptr);
    screenshot(theme + "-empty-group");
    click("sidebar.tasks.tile");
    ASSERT_NE(wait_for("workspace.tasks.screen"), nullptr);
    QString task;
    ASSERT_TRUE(run_until([&task] {
        task = task_row_named(QStringLiteral("Grace"));
        return !task.isEmpty();
    })) << "Grace's work is listed";
    ASSERT_NO_FATAL_FAILURE(choose_task_row(task));
    screenshot(theme + "-task-details");
    click("sidebar.add-contact.button");
    ASSERT_NE(wait_for("workspace.contact.first.input"), nullptr) << "the contact form opens";
    screenshot(theme + "-contact-form");
    click("workspace.contact.cancel.button");
    expect_flow_ended();
}

// The application's palette for the rest of a scope, as when the desktop switches its theme; the
// one before it when the scope ends.
class AppPalette {
  public:
    explicit AppPalette(const QPalette& palette) : before_(QApplication::palette()) {
        QApplication::setPalette(palette);
    }
    ~AppPalette() { QApplication::setPalette(before_); }
    AppPalette(const AppPalette&) = delete;
    AppPalette& operator=(const AppPalette&) = delete;

  private:
    QPalette before_;
};

TEST_F(Profiles, ACompletedEntryShowsOnTheContactsProfileAndTheContactMovesToAnotherGroup) {
    auto application = launch("device");
    ASSERT_FALSE(sign_up().isEmpty());
    expect_ready(*application, "onboarding");
    ASSERT_NO_FATAL_FAILURE(onboard_with_two_contacts());
    QString coffee;
    ASSERT_NO_FATAL_FAILURE(plan_coffee_with_grace(coffee));
    ASSERT_NO_FATAL_FAILURE(complete_entry(coffee));

    // Grace's screen from the sidebar: her context, the next event, the day and the entry.
    QString grace;
    ASSERT_TRUE(run_until([&grace] {
        grace = listed_contact_id(QStringLiteral("Grace Hopper"));
        return !grace.isEmpty();
    })) << "the sidebar lists Grace";
    ASSERT_NO_FATAL_FAILURE(choose_contact_row(grace));
    auto* screen = wait_for("profile.individual.screen");
    ASSERT_NE(screen, nullptr) << "Grace's screen opens";
    auto* name =
        qobject_cast<QLabel*>(wait_for(QStringLiteral("profile.individual.name.") + grace));
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->text(), "Grace Hopper");
    auto* context = qobject_cast<QLabel*>(wait_for("profile.context.disclosure.button.text"));
    ASSERT_NE(context, nullptr) << "the context she was added with";
    EXPECT_EQ(context->text(), "Met at the conference.");
    EXPECT_TRUE(run_until([] {
        auto* events = visible_widget("profile.events");
        if (events == nullptr) {
            return false;
        }
        for (const auto* row : events->findChildren<QAbstractButton*>()) {
            if (row->isVisible() && row->text().startsWith(QStringLiteral("Lunch"))) {
                return true;
            }
        }
        return false;
    })) << "the next event is upcoming";
    ASSERT_NE(wait_for("profile.heatmap"), nullptr);
    auto* day = wait_for(entry_day);
    ASSERT_NE(day, nullptr) << "the day of the entry is on the heat-map";
    EXPECT_FALSE(day->toolTip().isEmpty());
    ASSERT_NE(wait_for("profile.recent-entries"), nullptr);
    auto* card = wait_for(recent_entry_open);
    ASSERT_NE(card, nullptr) << "the entry is among the recent ones";
    screenshot(*screen, "contact-profile");
    if (auto* scroll = qobject_cast<QScrollArea*>(visible_widget("profile.individual.scroll"))) {
        scroll->ensureWidgetVisible(card);
    }
    screenshot("recent-entries");

    // The day opens its entry among the completed tasks.
    click(day->objectName());
    auto* observations = qobject_cast<QLabel*>(wait_for("tasks.journal.completed.observations"));
    ASSERT_NE(observations, nullptr) << "the day opens the entry";
    EXPECT_EQ(observations->text(), "We talked about the conference talk.");
    screenshot("day-opened");

    // The header's menu moves Grace to the align group.
    ASSERT_NO_FATAL_FAILURE(choose_contact_row(grace));
    ASSERT_NE(wait_for("profile.individual.screen"), nullptr);
    const auto moved = choose_from_context_menu(
        "profile.individual.screen",
        QRegularExpression(
            QStringLiteral(R"(^profile\.individual\.screen\.move-group\.0\.button$)")));
    // "Move to Customers": the first group other than hers, by the name the goal gave it.
    const auto group = moved.section(QLatin1Char(' '), 2);
    ASSERT_FALSE(group.isEmpty()) << moved.toStdString();
    expect_flow_ended();
    EXPECT_TRUE(run_until([&group] {
        return listed_rows().contains(QStringLiteral("Grace Hopper (%1, Active)").arg(group));
    })) << "the sidebar lists Grace under "
        << group.toStdString() << ": " << listed_rows().join(' ').toStdString();
    EXPECT_TRUE(run_until([&group] {
        auto* link =
            qobject_cast<QAbstractButton*>(visible_widget("profile.individual.group.button"));
        return link != nullptr && link->text().startsWith(group);
    })) << "her screen links to "
        << group.toStdString();
    screenshot("moved");

    // Alan's row is dragged onto the align group's tile, which shows it takes him: dropped there,
    // the sidebar lists him in that group.
    QString alan;
    ASSERT_TRUE(run_until([&alan] {
        alan = listed_contact_id(QStringLiteral("Alan Turing"));
        return !alan.isEmpty();
    })) << "the sidebar lists Alan";
    ASSERT_NO_FATAL_FAILURE(drag_contact_row_onto(alan, "sidebar.group.align.tile", "dragging"));
    EXPECT_TRUE(run_until([&group] {
        return listed_rows().contains(QStringLiteral("Alan Turing (%1, Active)").arg(group));
    })) << "the sidebar lists Alan under "
        << group.toStdString() << ": " << listed_rows().join(' ').toStdString();
    expect_flow_ended();
    screenshot("dropped");

    // The align group's screen shows their tiles; the partner group's is empty now.
    click("sidebar.group.align.tile");
    ASSERT_NE(wait_for("profile.group.align.name"), nullptr);
    EXPECT_NE(wait_for(QStringLiteral("profile.group.member.%1.button").arg(grace)), nullptr)
        << "Grace is a member of the align group";
    EXPECT_NE(wait_for(QStringLiteral("profile.group.member.%1.button").arg(alan)), nullptr)
        << "Alan is a member of the align group";
    screenshot("align-group");
    click("sidebar.group.partner.tile");
    ASSERT_NE(wait_for("profile.group.partner.name"), nullptr);
    EXPECT_NE(wait_for("profile.group.empty"), nullptr) << "Partner has nobody left";
    screenshot("empty-group");

    // Grace is made inactive from her screen after the confirmation says what goes and what
    // stays; her screen and the sidebar's inactive contacts show her inactive.
    ASSERT_NO_FATAL_FAILURE(choose_contact_row(grace));
    ASSERT_NE(wait_for("profile.individual.screen"), nullptr);
    ASSERT_NE(wait_for_enabled(lifecycle_button), nullptr) << "her screen offers the change";
    click(lifecycle_button);
    ASSERT_NE(wait_for("contact.lifecycle.workflow"), nullptr) << "the confirmation opens";
    EXPECT_EQ(front_window()->windowTitle(), "Make contact inactive?");
    EXPECT_FALSE(shown_text_starting(QStringLiteral("Actions to delete: ")).isEmpty())
        << "the review lists what the change removes and keeps";
    ASSERT_NO_FATAL_FAILURE(confirm_lifecycle_change("deactivate-confirmation"));
    EXPECT_TRUE(run_until([] {
        auto* header = visible_widget("profile.individual.screen");
        return header != nullptr && header->accessibleDescription() == "Inactive";
    })) << "her screen reads her inactive";
    choose_from_menu(
        "sidebar.contacts.filter",
        QRegularExpression(QStringLiteral(R"(^sidebar\.contacts\.filter\.lifecycle\.inactive$)")));
    EXPECT_TRUE(run_until([&group] {
        return listed_rows().contains(QStringLiteral("Grace Hopper (%1, Inactive)").arg(group));
    })) << "the inactive contacts list Grace: "
        << listed_rows().join(' ').toStdString();
    screenshot("inactive");

    // Made active again from her row's context menu, with a next step.
    EXPECT_FALSE(
        choose_from_contact_row_menu(
            grace, QRegularExpression(QStringLiteral(R"(^sidebar\.contact\..+\.lifecycle\.menu$)")))
            .isEmpty());
    ASSERT_NE(wait_for("contact.lifecycle.workflow"), nullptr) << "the confirmation opens";
    EXPECT_EQ(front_window()->windowTitle(), "Make contact active?");
    EXPECT_FALSE(shown_text_starting(QStringLiteral("Tasks to create: ")).isEmpty());
    click("contact.lifecycle.nextaction.choice.deferred");
    ASSERT_NO_FATAL_FAILURE(confirm_lifecycle_change("activate-confirmation"));
    EXPECT_TRUE(run_until([] { return !listed_contacts().contains("Grace Hopper"); }))
        << "Grace leaves the inactive contacts";
    choose_from_menu(
        "sidebar.contacts.filter",
        QRegularExpression(QStringLiteral(R"(^sidebar\.contacts\.filter\.lifecycle\.active$)")));
    EXPECT_TRUE(run_until([&group] {
        return listed_rows().contains(QStringLiteral("Grace Hopper (%1, Active)").arg(group));
    })) << "the active contacts list Grace again: "
        << listed_rows().join(' ').toStdString();
    screenshot("active-again");

    // Alan, who has no completed history, is deleted after the review says what goes.
    ASSERT_NO_FATAL_FAILURE(choose_contact_row(alan));
    ASSERT_NE(wait_for(QStringLiteral("profile.individual.name.") + alan), nullptr);
    ASSERT_NE(wait_for_enabled(delete_button), nullptr) << "his screen offers the deletion";
    click(delete_button);
    ASSERT_NE(wait_for(confirm_button), nullptr) << "the review opens";
    EXPECT_EQ(front_window()->windowTitle(), "Delete contact?");
    EXPECT_FALSE(shown_text_starting(QStringLiteral("To remove: actions: ")).isEmpty());
    ASSERT_NO_FATAL_FAILURE(confirm_lifecycle_change("delete-confirmation"));
    EXPECT_TRUE(run_until([] { return !listed_contacts().contains("Alan Turing"); }))
        << "the sidebar no longer lists Alan: " << listed_rows().join(' ').toStdString();
    EXPECT_TRUE(listed_contacts().contains("Grace Hopper"));
    screenshot("deleted");

    // The user's own form, from her screen, saves a new first name: the sidebar and her screen
    // show it.
    click("sidebar.user.row");
    ASSERT_NE(wait_for("profile.individual.name.user"), nullptr) << "the user's screen opens";
    click("app.screen.command.primary.toolbar.button");
    ASSERT_NE(wait_for("workspace.user.workflow"), nullptr) << "the user's form opens";
    type_into("workspace.user.first.input", "Augusta");
    ASSERT_NO_FATAL_FAILURE(save_form("workspace.user.save.button", "user-form"));
    EXPECT_TRUE(run_until([] {
        auto* row = visible_widget("sidebar.user.row");
        return row != nullptr && row->accessibleName() == "Augusta Lovelace";
    })) << "the sidebar names the user anew";
    EXPECT_TRUE(run_until([] {
        auto* shown = qobject_cast<QLabel*>(visible_widget("profile.individual.name.user"));
        return shown != nullptr && shown->text() == "Augusta Lovelace";
    })) << "her screen names her anew";

    // A group's form, from its screen, saves a new name and context: its tile and its screen
    // show them.
    click("sidebar.group.align.tile");
    ASSERT_NE(wait_for("profile.group.align.name"), nullptr);
    click("profile.group.edit.button");
    ASSERT_NE(wait_for("workspace.group.workflow"), nullptr) << "the group's form opens";
    type_into("workspace.group.name.input", "Mentors");
    type_into("workspace.group.context.input", "People I learn from.");
    ASSERT_NO_FATAL_FAILURE(save_form("workspace.group.save.button", "group-form"));
    EXPECT_TRUE(run_until([] {
        auto* tile = visible_widget("sidebar.group.align.tile");
        return tile != nullptr && tile->accessibleName() == "Mentors";
    })) << "the tile names the group anew";
    EXPECT_TRUE(run_until([] {
        auto* shown = qobject_cast<QLabel*>(visible_widget("profile.group.align.name"));
        return shown != nullptr && shown->text() == "Mentors";
    })) << "its screen names the group anew";
    screenshot("group-renamed");

    // Every screen in the light theme, then in a dark one while the application runs.
    ASSERT_NO_FATAL_FAILURE(revisit_screens(grace, "light"));
    const AppPalette dark(capabilities::testing::dark_palette());
    ASSERT_NO_FATAL_FAILURE(revisit_screens(grace, "dark"));
}

}  // namespace
}  // namespace orvella::kit::ui_testing
