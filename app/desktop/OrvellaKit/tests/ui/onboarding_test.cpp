// A new account's first run, in the real application against the local server: the user's
// context, a goal picked on the shelf with its arrows and by clicking its card, two contacts
// added through the contact form and one deleted through its confirmation, the review's group
// outcome, and the active workspace at the end, with a screenshot of every step. Run through
// tests/support/private_desktop_session.sh, which starts the display and the Secret Service.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QTest>
#include <algorithm>

#include "app/capabilities/desktop/OrvellaCapabilitiesKit/testing/qt_test_support.hpp"
#include "app/desktop/OrvellaKit/tests/ui/onboarding_steps.hpp"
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

TEST_F(Onboarding, ANewAccountOnboardsStepByStepAndReachesTheActiveWorkspace) {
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

    // Two contacts through the contact form, in two groups.
    ASSERT_NO_FATAL_FAILURE(add_onboarding_contact("Grace", "Hopper", "Mentor on compilers.",
                                                   "partner", "contact-form"));
    const auto grace = contact_id_in("partner");
    ASSERT_FALSE(grace.isEmpty());
    ASSERT_NO_FATAL_FAILURE(add_onboarding_contact("Alan", "Turing", "Reviews my proofs.", "guide",
                                                   "second-contact-form"));
    const auto alan = contact_id_in("guide");
    ASSERT_FALSE(alan.isEmpty());
    auto* go_on_now = wait_for_enabled("onboarding.people.continue.button");
    ASSERT_NE(go_on_now, nullptr) << "a contact lets the step go on";
    screenshot(*go_on_now, "people-listed");

    // Deleting the second through its confirmation.
    click(QStringLiteral("onboarding.people.contact.%1.delete.button").arg(alan));
    auto* confirm = wait_for_enabled("onboarding.people.delete.confirm.button");
    ASSERT_NE(confirm, nullptr) << "the deletion asks to be confirmed";
    screenshot(*confirm, "delete-confirmation");
    click("onboarding.people.delete.confirm.button");
    EXPECT_TRUE(run_until([&] {
        return visible_widget("onboarding.people.delete.confirm.button") == nullptr &&
               visible_widget(QStringLiteral("onboarding.people.contact.%1.name").arg(alan)) ==
                   nullptr;
    })) << "the confirmation closes and the contact is gone";
    EXPECT_NE(visible_widget(QStringLiteral("onboarding.people.contact.%1.name").arg(grace)),
              nullptr);
    screenshot(*wait_for("onboarding.people.heading.text"), "people-after-delete");
    click("onboarding.people.continue.button");

    // The review: the group's outcome typed, then finish.
    ASSERT_NE(wait_for("onboarding.review.heading.text"), nullptr) << "the review follows";
    EXPECT_NE(wait_for(QStringLiteral("onboarding.review.contact.%1.name").arg(grace)), nullptr);
    type_into("onboarding.review.group.partner.context.input", "Learn how peers ship.");
    auto* finish = wait_for_enabled("onboarding.review.finish.button");
    ASSERT_NE(finish, nullptr) << "the review can be finished";
    screenshot(*finish, "review");
    click("onboarding.review.finish.button");

    // The active workspace, with no sheet left over.
    auto* active = wait_for("workspace.active.root", std::chrono::seconds(60));
    ASSERT_NE(active, nullptr) << "finishing opens the active workspace";
    EXPECT_EQ(visible_widget("onboarding.step"), nullptr);
    screenshot(*active, "active-workspace");
}

}  // namespace
}  // namespace orvella::kit::ui_testing
