/*
 * Drives the onboarding screens by widget object name, one wait and one click at a time. The two
 * full runs start with reach_people_step, add their contacts, then continue to the review and
 * finish, either inline or through finish_with_todays_check_in. A failed ASSERT returns only from
 * the function it stands in, so calls between helpers are wrapped in ASSERT_NO_FATAL_FAILURE to
 * stop the caller too.
 */
#include "app/desktop/OrvellaKit/tests/ui/onboarding_steps.hpp"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QWidget>

#include "app/desktop/OrvellaKit/tests/ui/ui_driver.hpp"

namespace orvella::kit::ui_testing {

void add_onboarding_contact(const ContactEntry& contact, const std::string& screen) {
    add_contact("onboarding.people.add.button", "onboarding.people.contact", contact, screen);
}

void reach_people_step(const QString& context) {
    ASSERT_NE(wait_for("onboarding.user.context.input"), nullptr);
    type_into("onboarding.user.context.input", context);
    click("onboarding.user.continue.button");
    // The goal identifiers end in a varying part, so the card is found by prefix and then clicked
    // by its own full name.
    auto* card = wait_for(QRegularExpression(QStringLiteral("^onboarding\\.goal\\.page\\.")));
    ASSERT_NE(card, nullptr) << "the goal step follows";
    click(card->objectName());
    // Continue depends on the chosen goal, so the click waits until the button is enabled.
    ASSERT_NE(wait_for_enabled("onboarding.goal.continue.button"), nullptr);
    click("onboarding.goal.continue.button");
    ASSERT_NE(wait_for("onboarding.people.heading.text"), nullptr) << "the people step follows";
}

void onboard_with_one_contact(const QString& first, const QString& last, const QString& group) {
    ASSERT_NO_FATAL_FAILURE(reach_people_step("Ship a calmer release process."));
    ASSERT_NO_FATAL_FAILURE(add_onboarding_contact(
        {first, last, "Met at the conference.", group, std::nullopt}, "contact-form"));
    ASSERT_NE(wait_for_enabled("onboarding.people.continue.button"), nullptr);
    click("onboarding.people.continue.button");
    // The check-in date is left untouched here, unlike in finish_with_todays_check_in.
    ASSERT_NE(wait_for_enabled("onboarding.review.finish.button"), nullptr)
        << "the review can be finished";
    click("onboarding.review.finish.button");
    ASSERT_NE(wait_for("workspace.active.root", std::chrono::seconds(60)), nullptr)
        << "finishing opens the active workspace";
}

void onboard_with_two_contacts() {
    ASSERT_NO_FATAL_FAILURE(reach_people_step("Keep in touch with the people who matter."));
    ASSERT_NO_FATAL_FAILURE(add_onboarding_contact(
        {"Grace", "Hopper", "Met at the conference.", "partner", std::nullopt}, "grace"));
    ASSERT_NO_FATAL_FAILURE(add_onboarding_contact(
        {"Alan", "Turing", "Reviews my drafts.", "guide", std::nullopt}, "alan"));
    ASSERT_NO_FATAL_FAILURE(finish_with_todays_check_in());
}

void finish_with_todays_check_in(const std::function<void()>& at_review) {
    ASSERT_NE(wait_for_enabled("onboarding.people.continue.button"), nullptr);
    click("onboarding.people.continue.button");
    // The heading must show first, so that at_review finds the review step's widgets.
    ASSERT_NE(wait_for("onboarding.review.heading.text"), nullptr);
    // The default argument is an empty function, which would throw std::bad_function_call if
    // called.
    if (at_review) {
        ASSERT_NO_FATAL_FAILURE(at_review());
    }
    // Today's check-in: the tasks are due when the workspace opens.
    choose_from_menu("onboarding.review.checkin.date.menu",
                     QRegularExpression(QStringLiteral(R"(\.option\.date\.[0-9-]+\.button$)")));
    ASSERT_NE(wait_for_enabled("onboarding.review.finish.button"), nullptr);
    click("onboarding.review.finish.button");
    // Opening the workspace gets up to 60 seconds.
    ASSERT_NE(wait_for("workspace.active.root", std::chrono::seconds(60)), nullptr);
}

}  // namespace orvella::kit::ui_testing
