#include "app/desktop/OrvellaKit/tests/ui/onboarding_steps.hpp"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QWidget>

#include "app/capabilities/desktop/OrvellaCapabilitiesKit/testing/qt_test_support.hpp"
#include "app/desktop/OrvellaKit/tests/ui/ui_driver.hpp"

namespace orvella::kit::ui_testing {

using capabilities::testing::run_until;

void add_onboarding_contact(const QString& first, const QString& last, const QString& context,
                            const QString& group, const std::string& screen) {
    click("onboarding.people.add.button");
    auto* field = wait_for("onboarding.people.contact.first.input");
    ASSERT_NE(field, nullptr) << "the contact form opens";
    type_into("onboarding.people.contact.first.input", first);
    type_into("onboarding.people.contact.last.input", last);
    type_into("onboarding.people.contact.context.input", context);
    click("onboarding.people.contact.group.choice." + group);
    click("onboarding.people.contact.nextaction.choice.deferred");
    ASSERT_NE(wait_for_enabled("onboarding.people.contact.save.button"), nullptr)
        << "the filled form can be saved";
    screenshot(*field, screen);
    click("onboarding.people.contact.save.button");
    EXPECT_TRUE(run_until([] {
        return visible_widget("onboarding.people.contact.workflow") == nullptr;
    })) << "the form closes once saved";
    expect_flow_ended();
}

void onboard_with_one_contact(const QString& first, const QString& last, const QString& group) {
    ASSERT_NE(wait_for("onboarding.user.context.input"), nullptr);
    type_into("onboarding.user.context.input", "Ship a calmer release process.");
    click("onboarding.user.continue.button");
    auto* card = wait_for(QRegularExpression(QStringLiteral("^onboarding\\.goal\\.page\\.")));
    ASSERT_NE(card, nullptr) << "the goal step follows";
    click(card->objectName());
    ASSERT_NE(wait_for_enabled("onboarding.goal.continue.button"), nullptr);
    click("onboarding.goal.continue.button");
    ASSERT_NE(wait_for("onboarding.people.heading.text"), nullptr) << "the people step follows";
    ASSERT_NO_FATAL_FAILURE(
        add_onboarding_contact(first, last, "Met at the conference.", group, "contact-form"));
    ASSERT_NE(wait_for_enabled("onboarding.people.continue.button"), nullptr);
    click("onboarding.people.continue.button");
    ASSERT_NE(wait_for_enabled("onboarding.review.finish.button"), nullptr)
        << "the review can be finished";
    click("onboarding.review.finish.button");
    ASSERT_NE(wait_for("workspace.active.root", std::chrono::seconds(60)), nullptr)
        << "finishing opens the active workspace";
}

}  // namespace orvella::kit::ui_testing
