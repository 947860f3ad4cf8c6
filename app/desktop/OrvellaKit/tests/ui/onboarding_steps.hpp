// Steps of a new account's onboarding that more than one window scenario takes.
#pragma once

#include <QString>
#include <string>

namespace orvella::kit::ui_testing {

// Adds a contact through the people step's contact form, with a follow-up as its next action;
// the form closes once saved.
void add_onboarding_contact(const QString& first, const QString& last, const QString& context,
                            const QString& group, const std::string& screen);

// From the user step to the active workspace by the shortest way: a context, the first goal
// card, one contact, then finish.
void onboard_with_one_contact(const QString& first, const QString& last, const QString& group);

}  // namespace orvella::kit::ui_testing
