// A new account's first run, in the real application against the local server: the user's
// context, a goal picked on the shelf with its arrows and by clicking its card, three contacts
// added through the contact form (one with a next action on a day picked in its calendar), one
// edited and one deleted through its confirmation, the review's group outcomes and check-in, and
// the active workspace at the end. There the sidebar shows the user, the tiles with their figures,
// the contacts under their groups and the sync status, and the application's badge the due next
// action; the list follows a group filter and a search, choosing a contact or a group opens its
// screen, a contact is added from the toolbar; and started again, the application opens on the
// same sidebar. A screenshot of every step. Run through tests/support/private_desktop_session.sh,
// which starts the display, the session bus and the Secret Service.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <algorithm>
#include <utility>

#include "app/capabilities/desktop/OrvellaCapabilitiesKit/testing/qt_test_support.hpp"
#include "app/desktop/OrvellaKit/tests/ui/badge_monitor.hpp"
#include "app/desktop/OrvellaKit/tests/ui/onboarding_steps.hpp"
#include "app/desktop/OrvellaKit/tests/ui/sidebar_steps.hpp"
#include "app/desktop/OrvellaKit/tests/ui/ui_session.hpp"

namespace orvella::kit::ui_testing {
namespace {

using capabilities::testing::run_until;
using Onboarding = AppSession;

// The goal cards in the order the shelf shows them, left to right.
std::vector<QWidget*> goal_cards() {
    auto* first = wait_for(QRegularExpression(QStringLiteral("^onboarding\\.goal\\.page\\.")));
    if (first == nullptr) {
        return {};
    }
    std::vector<QWidget*> cards;
    for (auto* card : first->parentWidget()->findChildren<QWidget*>(
             QRegularExpression(QStringLiteral("^onboarding\\.goal\\.page\\.")),
             Qt::FindDirectChildrenOnly)) {
        cards.push_back(card);
    }
    std::sort(cards.begin(), cards.end(),
              [](const QWidget* a, const QWidget* b) { return a->x() < b->x(); });
    return cards;
}

// Whether the card stands whole inside the shelf's visible part.
bool shown_whole(const QWidget& card) {
    const auto* viewport = card.parentWidget()->parentWidget();
    const QRect in_view(card.mapTo(viewport, QPoint(0, 0)), card.size());
    return viewport->rect().contains(in_view);
}

// The identifier of the (first) contact listed under the group.
QString contact_id_in(const QString& group) {
    const QRegularExpression row(
        QStringLiteral("^onboarding\\.people\\.group\\.%1\\.contact\\.(.+)\\.row$").arg(group));
    auto* found = wait_for(row);
    return found == nullptr ? QString() : row.match(found->objectName()).captured(1);
}

// What the sidebar shows a person, to compare across a restart: the user, each tile's title and
// figure, and the listed rows.
QStringList sidebar_snapshot() {
    QStringList shown;
    if (auto* user = visible_widget("sidebar.user.row")) {
        shown << user->accessibleName();
    }
    for (const auto* tile :
         {"tasks", "group.align", "group.partner", "group.guide", "group.network"}) {
        const auto name = QStringLiteral("sidebar.%1.tile").arg(QLatin1String(tile));
        if (auto* found = visible_widget(name)) {
            shown << found->accessibleName() + ": " + found->accessibleDescription();
        }
    }
    return shown + listed_rows();
}

// The sidebar of the onboarded workspace: the user, the tiles of the two groups with a contact
// each, the two contacts under their groups, the due next action and the sync status.
void expect_onboarded_sidebar() {
    auto* user = wait_for("sidebar.user.row");
    ASSERT_NE(user, nullptr) << "the sidebar shows the user";
    EXPECT_EQ(user->accessibleName(), "Ada Lovelace");
    EXPECT_TRUE(run_until([] {
        return listed_contacts() == QStringList{"Grace Hopper", "Alan Turing"};
    })) << listed_rows().join(" | ").toStdString();
    const auto rows = listed_rows();
    for (const auto& [group, contact] :
         {std::pair{"partner", "Grace Hopper"}, std::pair{"guide", "Alan Turing"}}) {
        auto* tile = wait_for(QStringLiteral("sidebar.group.%1.tile").arg(QLatin1String(group)));
        ASSERT_NE(tile, nullptr);
        EXPECT_EQ(tile->accessibleDescription(), "1") << group;
        const auto header = rows.indexOf(tile->accessibleName());
        const auto row = rows.indexOf(QRegularExpression(
            QStringLiteral("%1 \\(%2, .+\\)").arg(QLatin1String(contact), tile->accessibleName())));
        EXPECT_GE(header, 0) << group;
        EXPECT_GT(row, header) << contact << " is listed under its group";
    }
    for (const auto* group : {"align", "network"}) {
        auto* tile = wait_for(QStringLiteral("sidebar.group.%1.tile").arg(QLatin1String(group)));
        ASSERT_NE(tile, nullptr);
        EXPECT_NE(tile->accessibleDescription(), "1") << group << " counts no contact";
    }
    EXPECT_TRUE(run_until([] { return tile_figure("sidebar.tasks.tile") == "1"; }))
        << "the tasks tile counts the due next action";
    auto* status = wait_for(QRegularExpression(QStringLiteral("^sidebar\\.status")));
    ASSERT_NE(status, nullptr) << "the status footer shows";
    EXPECT_TRUE(run_until([status] { return !status->accessibleName().isEmpty(); }))
        << "it says how the workspace syncs";
}

// The title of the menu of the screen on show, as the menu bar reads it; empty while it has none.
QString screen_menu_title() {
    auto* window = front_window();
    auto* menu = window != nullptr ? window->findChild<QMenu*>("app.screen.menu") : nullptr;
    return menu != nullptr && menu->menuAction()->isVisible() ? menu->title() : QString();
}

// Filtering by group and by search text, choosing a contact and a group, adding a contact from
// the toolbar: the list and the detail column follow.
void use_the_sidebar(const QString& alan) {
    choose_from_menu(
        "sidebar.contacts.filter",
        QRegularExpression(QStringLiteral("^sidebar\\.contacts\\.filter\\.group\\.guide$")));
    EXPECT_TRUE(run_until([] { return listed_contacts() == QStringList{"Alan Turing"}; }))
        << "the guide filter lists the guide alone";
    screenshot(*wait_for("sidebar.contacts.list"), "filtered-by-group");
    choose_from_menu(
        "sidebar.contacts.filter",
        QRegularExpression(QStringLiteral("^sidebar\\.contacts\\.filter\\.group\\.all$")));
    EXPECT_TRUE(run_until([] { return listed_contacts().size() == 2; })) << "every group again";

    type_into("sidebar.contacts.search", "Hop");
    EXPECT_TRUE(run_until([] { return listed_contacts() == QStringList{"Grace Hopper"}; }))
        << "the search lists the matching contact alone";
    screenshot(*wait_for("sidebar.contacts.list"), "searched");
    press(Qt::Key_Backspace);
    press(Qt::Key_Backspace);
    press(Qt::Key_Backspace);
    EXPECT_TRUE(run_until([] { return listed_contacts().size() == 2; }))
        << "an empty search lists all";

    // The menu bar names what the screen on show is about, next to the application's menu.
    const auto tasks_menu = screen_menu_title();
    ASSERT_NO_FATAL_FAILURE(choose_contact_row(alan));
    EXPECT_NE(wait_for("profile.individual.screen"), nullptr) << "the contact's screen opens";
    QString contact_menu;
    EXPECT_TRUE(run_until([&] {
        contact_menu = screen_menu_title();
        return !contact_menu.isEmpty() && contact_menu != tasks_menu;
    })) << "the screen's menu follows to the contact";
    screenshot(*wait_for("sidebar.contacts.list"), "contact-chosen");

    click("sidebar.group.partner.tile");
    auto* partner = wait_for("sidebar.group.partner.tile");
    ASSERT_NE(partner, nullptr);
    auto* title = qobject_cast<QLabel*>(wait_for("profile.group.partner.name"));
    ASSERT_NE(title, nullptr) << "the group's screen opens";
    EXPECT_EQ(title->text(), partner->accessibleName()) << "titled with the group's name";
    EXPECT_EQ(visible_widget("profile.individual.screen"), nullptr);
    EXPECT_TRUE(run_until([&] {
        const auto group_menu = screen_menu_title();
        return !group_menu.isEmpty() && group_menu != contact_menu;
    })) << "and to the group";
    screenshot(*title, "group-chosen");

    ASSERT_NO_FATAL_FAILURE(
        add_from_sidebar({"Barbara", "Liskov", "Introduced by a colleague.", "align", std::nullopt},
                         "sidebar-contact-form"));
    EXPECT_TRUE(lists("Barbara Liskov", std::chrono::seconds(10)))
        << "the sidebar lists the new contact";
    EXPECT_TRUE(run_until([] { return tile_figure("sidebar.group.align.tile") == "1"; }))
        << "its group's tile counts it";
}

TEST_F(Onboarding, ANewAccountOnboardsStepByStepThenUsesItsSidebarAcrossARestart) {
    BadgeMonitor badge;
    auto application = launch("device");
    ASSERT_FALSE(sign_up().isEmpty());
    expect_ready(*application, "onboarding");

    // The user step: the context field has the focus; continue waits for it.
    auto* context = wait_for("onboarding.user.context.input");
    ASSERT_NE(context, nullptr);
    EXPECT_TRUE(run_until([context] { return context->hasFocus(); }))
        << "the context field takes the focus";
    type_into("onboarding.user.context.input", "Open a small design studio by spring.");
    screenshot(*context, "user-step");
    click("onboarding.user.continue.button");

    // The goal step: the arrows show while the pointer is over the shelf.
    ASSERT_NE(wait_for("onboarding.goal.heading.text"), nullptr) << "the goal step follows";
    auto cards = goal_cards();
    ASSERT_GE(cards.size(), 4U);
    auto* heading = visible_widget("onboarding.goal.heading.text");
    ASSERT_NE(heading, nullptr);
    QTest::mouseMove(heading, heading->rect().center());
    EXPECT_TRUE(run_until([] { return visible_widget("onboarding.goal.next.button") == nullptr; }))
        << "no arrow while the pointer is off the shelf";
    QTest::mouseMove(cards[0], cards[0]->rect().center());
    ASSERT_NE(wait_for_enabled("onboarding.goal.next.button"), nullptr)
        << "the next arrow shows under the pointer";
    EXPECT_EQ(visible_widget("onboarding.goal.previous.button"), nullptr);
    screenshot(*cards[0], "goal-step");
    click("onboarding.goal.next.button");
    ASSERT_TRUE(run_until([&] { return shown_whole(*cards[2]) && shown_whole(*cards[3]); }))
        << "the next arrow brings the third card to the leading edge";
    click("onboarding.goal.next.button");
    ASSERT_TRUE(run_until([&] { return shown_whole(*cards.back()); }));
    click("onboarding.goal.previous.button");
    ASSERT_TRUE(run_until([&] { return shown_whole(*cards[2]) && !shown_whole(*cards[0]); }))
        << "the previous arrow moves two cards back";
    screenshot(*cards[2], "goal-step-moved");

    // Picking the third card: the core marks it, and continue follows.
    const auto picked_name = cards[2]->objectName();
    click(picked_name);
    auto* picked = qobject_cast<QAbstractButton*>(cards[2]);
    ASSERT_NE(picked, nullptr);
    EXPECT_TRUE(run_until([picked] { return picked->isChecked(); })) << "the core selects it";
    ASSERT_NE(wait_for_enabled("onboarding.goal.continue.button"), nullptr);
    screenshot(*picked, "goal-picked");
    click("onboarding.goal.continue.button");

    // The people step, empty: the add button in the panel that explains it, continue disabled.
    ASSERT_NE(wait_for("onboarding.people.heading.text"), nullptr) << "the people step follows";
    auto* add = wait_for_enabled("onboarding.people.add.button");
    ASSERT_NE(add, nullptr);
    auto* go_on = wait_for("onboarding.people.continue.button");
    ASSERT_NE(go_on, nullptr);
    EXPECT_FALSE(go_on->isEnabled());
    screenshot(*add, "people-step");

    // Back to the goal step and on again: the selection the core kept shows at once.
    click("onboarding.people.back.button");
    ASSERT_NE(wait_for("onboarding.goal.heading.text"), nullptr);
    ASSERT_NE(wait_for_enabled("onboarding.goal.continue.button"), nullptr);
    auto* kept = qobject_cast<QAbstractButton*>(visible_widget(picked_name));
    ASSERT_NE(kept, nullptr);
    EXPECT_TRUE(kept->isChecked());
    EXPECT_TRUE(run_until([kept] { return shown_whole(*kept); }))
        << "the shelf rests on the selected card";
    screenshot(*kept, "goal-step-again");
    click("onboarding.goal.continue.button");
    ASSERT_NE(wait_for("onboarding.people.heading.text"), nullptr);

    // Three contacts through the contact form, in three groups; one with a next action on a
    // day picked in the form's calendar.
    ASSERT_NO_FATAL_FAILURE(add_onboarding_contact(
        {"Grace", "Hopper", "Mentor on compilers.", "partner", std::nullopt}, "contact-form"));
    const auto grace = contact_id_in("partner");
    ASSERT_FALSE(grace.isEmpty());
    ASSERT_NO_FATAL_FAILURE(add_onboarding_contact(
        {"Alan", "Turing", "Reviews my proofs.", "guide", QStringLiteral("Send the proof draft")},
        "second-contact-form"));
    const auto alan = contact_id_in("guide");
    ASSERT_FALSE(alan.isEmpty());
    ASSERT_NO_FATAL_FAILURE(add_onboarding_contact(
        {"Edsger", "Dijkstra", "Knows everyone at the meetup.", "network", std::nullopt},
        "third-contact-form"));
    const auto edsger = contact_id_in("network");
    ASSERT_FALSE(edsger.isEmpty());
    auto* go_on_now = wait_for_enabled("onboarding.people.continue.button");
    ASSERT_NE(go_on_now, nullptr) << "a contact lets the step go on";
    screenshot(*go_on_now, "people-listed");

    // Editing the first: the form opens with what was saved, and the row shows the change.
    click(QStringLiteral("onboarding.people.contact.%1.edit.button").arg(grace));
    auto* first_name = qobject_cast<QLineEdit*>(wait_for("onboarding.people.contact.first.input"));
    ASSERT_NE(first_name, nullptr) << "the contact form opens on the contact";
    EXPECT_EQ(first_name->text(), "Grace");
    type_into("onboarding.people.contact.context.input", "Mentor on compilers and teaching.");
    screenshot(*first_name, "contact-edit");
    click("onboarding.people.contact.save.button");
    EXPECT_TRUE(run_until([&] {
        auto* shown = qobject_cast<QLabel*>(
            visible_widget(QStringLiteral("onboarding.people.contact.%1.context").arg(grace)));
        return visible_widget("onboarding.people.contact.workflow") == nullptr &&
               shown != nullptr && shown->text() == "Mentor on compilers and teaching.";
    })) << "the form closes and the row shows the edited context";

    // Deleting the third through its confirmation.
    click(QStringLiteral("onboarding.people.contact.%1.delete.button").arg(edsger));
    auto* confirm = wait_for_enabled("onboarding.people.delete.confirm.button");
    ASSERT_NE(confirm, nullptr) << "the deletion asks to be confirmed";
    screenshot(*confirm, "delete-confirmation");
    click("onboarding.people.delete.confirm.button");
    EXPECT_TRUE(run_until([&] {
        return visible_widget("onboarding.people.delete.confirm.button") == nullptr &&
               visible_widget(QStringLiteral("onboarding.people.contact.%1.name").arg(edsger)) ==
                   nullptr;
    })) << "the confirmation closes and the contact is gone";
    for (const auto& listed : {grace, alan}) {
        EXPECT_NE(visible_widget(QStringLiteral("onboarding.people.contact.%1.name").arg(listed)),
                  nullptr);
    }
    screenshot(*wait_for("onboarding.people.heading.text"), "people-after-delete");
    click("onboarding.people.continue.button");

    // The review: both groups' outcomes typed, a later check-in picked, then finish.
    ASSERT_NE(wait_for("onboarding.review.heading.text"), nullptr) << "the review follows";
    EXPECT_NE(wait_for(QStringLiteral("onboarding.review.contact.%1.name").arg(grace)), nullptr);
    EXPECT_NE(wait_for(QStringLiteral("onboarding.review.contact.%1.name").arg(alan)), nullptr);
    type_into("onboarding.review.group.partner.context.input", "Learn how peers ship.");
    type_into("onboarding.review.group.guide.context.input", "Get honest reviews early.");
    const auto check_in = choose_from_menu(
        "onboarding.review.checkin.date.menu",
        QRegularExpression(QStringLiteral(
            R"(^onboarding\.review\.checkin\.date\.option\.offset\.in-2-weeks\.button$)")));
    auto* check_in_button =
        qobject_cast<QAbstractButton*>(wait_for("onboarding.review.checkin.date.menu"));
    ASSERT_NE(check_in_button, nullptr);
    EXPECT_TRUE(run_until([&] { return check_in_button->text() == check_in; }))
        << "the picker shows the check-in picked";
    auto* finish = wait_for_enabled("onboarding.review.finish.button");
    ASSERT_NE(finish, nullptr) << "the review can be finished";
    screenshot(*finish, "review");
    click("onboarding.review.finish.button");
    // Quitting at once keeps what was just finished: the restart opens the active workspace.
    application.reset();
    application = launch("device");

    // The active workspace, with no sheet left over: the user, the groups' tiles with their
    // figures, the two contacts under their groups, the sync status, the due next action on the
    // tasks tile and on the application's badge. The start derives the stored identity's key.
    auto* active = wait_for("workspace.active.root", key_derivation_wait);
    ASSERT_NE(active, nullptr) << "finishing opens the active workspace";
    EXPECT_EQ(visible_widget("onboarding.step"), nullptr);
    ASSERT_NO_FATAL_FAILURE(expect_onboarded_sidebar());
    screenshot(*active, "active-workspace");
    EXPECT_TRUE(run_until([&badge] { return badge.last_count() == 1; }))
        << "the badge shows the one due next action";

    ASSERT_NO_FATAL_FAILURE(use_the_sidebar(alan));

    // Quit and start again: the same sidebar, with the contact added since.
    const auto before = sidebar_snapshot();
    application.reset();
    application = launch("device");
    ASSERT_NE(wait_for("workspace.active.root", key_derivation_wait), nullptr)
        << "the stored session opens the workspace";
    EXPECT_TRUE(run_until([&] { return sidebar_snapshot() == before; }))
        << "the same user, tiles and contacts";
    EXPECT_TRUE(run_until([&badge] { return badge.last_count() == 1; }))
        << "the badge shows the due count again";
    screenshot(*wait_for("workspace.active.root"), "restarted");
}

}  // namespace
}  // namespace orvella::kit::ui_testing
