// What the shell sends into an opened workspace: the onboarding's steps, the active workspace's
// add-contact form, a contact's deletion, the changes made without a form and a picture picked
// for the user or a contact, each through the ready event's activity case, as the windows send
// them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/core/documents/people/group.hpp"
#include "app/core/documents/work/reaction.hpp"
#include "app/core/domain_identifiers/id_value.hpp"
#include "lib/temporal/date.hpp"
#include "tests/e2e/session_events.hpp"

namespace orvella::e2e::send {

// The user step's context as a person types it.
Event user_context(const std::string& text);

// The onboarding as a person goes through it: the user's context, a goal, a first contact (filled
// as the add-contact form below) and finish.
std::vector<Event> onboarding_with_contact(const std::string& first_name,
                                           const std::string& last_name);
// Its parts: up to the people step; a contact added there, with `picture` (a PNG's bytes) chosen
// in its form unless empty; on to the review step and finish.
std::vector<Event> onboarding_to_people();
std::vector<Event> onboarding_contact(const std::string& first_name, const std::string& last_name,
                                      std::vector<std::uint8_t> picture = {});
std::vector<Event> onboarding_finish();

// The active workspace's add-contact form opened, named, given a context, placed in a group, its
// next step deferred by the form's default, and saved.
std::vector<Event> add_contact(const std::string& first_name, const std::string& last_name);

// The contact's edit form opened from the active workspace and its first name typed, not saved.
std::vector<Event> start_contact_edit(const domain_identifiers::ContactIdValue& contact,
                                      const std::string& first_name);
// The open contact form saved.
Event save_contact_form();
// The contact's deletion opened from the active workspace and confirmed.
std::vector<Event> delete_contact(const domain_identifiers::ContactIdValue& contact);

// Text typed into the observations or comments of the journal form attached as `attachment`.
Event journal_observations(std::uint64_t attachment, const std::string& text);
Event journal_comments(std::uint64_t attachment, const std::string& text);
// A sentiment picked for the entry.
Event journal_sentiment(const std::string& entry_id,
                        documents::work::reaction::Sentiment sentiment);

// Changes made on the screens without a form: a contact dropped on a group, a task deferred
// or an occurrence moved to a day picked in its date menu.
Event move_contact(const domain_identifiers::ContactIdValue& contact,
                   documents::people::group::ContactGroup group);
Event defer_task(const domain_identifiers::TaskIdValue& task, temporal::date::Date date);
Event reschedule_occurrence(const domain_identifiers::OccurrenceIdValue& occurrence,
                            temporal::date::Date date);

// The contact's screen, or the group's, brought in front from the sidebar.
Event show_contact(const domain_identifiers::ContactIdValue& contact);
Event show_group(documents::people::group::ContactGroup group);

// A picture for the user, as the picture picker hands over its bytes and extension.
Event user_avatar(std::vector<std::uint8_t> bytes, const std::string& extension);
// The same for a contact.
Event contact_avatar(const domain_identifiers::ContactIdValue& contact,
                     std::vector<std::uint8_t> bytes, const std::string& extension);
// A contact's picture removed on its screen.
Event remove_contact_avatar(const domain_identifiers::ContactIdValue& contact);

}  // namespace orvella::e2e::send
