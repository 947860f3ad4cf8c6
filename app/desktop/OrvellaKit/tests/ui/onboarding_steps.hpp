// Steps of a new account's onboarding that more than one window scenario takes.
#pragma once

#include <QString>
#include <functional>
#include <string>

#include "app/desktop/OrvellaKit/tests/ui/contact_form_steps.hpp"

namespace orvella::kit::ui_testing {

// Adds a contact through the people step's contact form; the form closes once saved.
void add_onboarding_contact(const ContactEntry& contact, const std::string& screen);

// From the user step to the people step: the context given, the first goal card chosen.
void reach_people_step(const QString& context);
// From the user step to the active workspace by the shortest way: a context, the first goal
// card, one contact, then finish.
void onboard_with_one_contact(const QString& first, const QString& last, const QString& group);
// From the people step, once it can continue, to the active workspace, with today's check-in;
// `at_review` is what the person does first on the review step.
void finish_with_todays_check_in(const std::function<void()>& at_review = {});
// From the user step to the active workspace with Grace Hopper (partner) and Alan Turing
// (guide), and today's check-in, so their tasks are due when the workspace opens.
void onboard_with_two_contacts();

}  // namespace orvella::kit::ui_testing
