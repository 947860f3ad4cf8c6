// Filling the contact form, as the onboarding people step and the workspace both open it: the
// same fields under the form's own prefix ("onboarding.people.contact", "workspace.contact").
#pragma once

#include <QString>
#include <optional>
#include <string>

namespace orvella::kit::ui_testing {

struct ContactEntry {
    QString first;
    QString last;
    QString context;
    // The group's segment: "align", "partner", "guide" or "network".
    QString group;
    // A next action of that name on a day picked in the form's calendar, today; without one the
    // next step is left for later.
    std::optional<QString> next_action;
};

// Opens the contact form with `open_button` (its fields named after `form`) and fills it as a
// person does, leaving it unsaved with its save enabled.
void fill_contact_form(const QString& open_button, const QString& form,
                       const ContactEntry& contact);

// Opens the form with the button, fills it, keeps a screenshot and saves; the form closes once
// saved.
void add_contact(const QString& open_button, const QString& form, const ContactEntry& contact,
                 const std::string& screen);

// Picks today in the form's date picker through its custom date's calendar: the menu's custom
// entry, then the arrow keys in the calendar until today is selected, then Return.
void pick_today_in_calendar(const QString& date_picker);

}  // namespace orvella::kit::ui_testing
