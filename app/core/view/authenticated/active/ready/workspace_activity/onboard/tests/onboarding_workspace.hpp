// A new user's workspace for the onboarding steps' view tests, with contacts stored straight
// into the document.
#pragma once

#include <optional>
#include <string>

#include "app/core/documents/people/contact.hpp"
#include "app/core/documents/work/occurrence.hpp"
#include "app/core/documents/work/task.hpp"
#include "app/core/documents/workspace/workspace_document.hpp"
#include "lib/temporal/date.hpp"
#include "lib/temporal/time.hpp"

namespace orvella::view::authenticated::active::ready::workspace_activity::onboard::testing {

using documents::people::group::ContactGroup;

// Ada Lovelace's workspace, onboarding, with the group contexts "a", "p", "g", "n".
inline documents::workspace::WorkspaceDocument new_workspace() {
    return documents::workspace::WorkspaceDocument::for_new_user("Ada", "Lovelace",
                                                                 {std::string("a"), "p", "g", "n"});
}

inline documents::id::ContactId add_contact(documents::workspace::WorkspaceDocument& document,
                                            std::string first_name, std::string last_name,
                                            ContactGroup group, std::string context = "") {
    const auto id = documents::id::ContactId::generate();
    document.insert_contact(id, {std::move(first_name), std::move(last_name), group,
                                 documents::people::contact::ContactLifecycle::Active,
                                 std::move(context), std::nullopt});
    return id;
}

// One meeting with the contact and its journal task; once completed, it is the contact's history,
// which refuses the contact's deletion.
inline void add_meeting(documents::workspace::WorkspaceDocument& document,
                        const documents::id::ContactId& contact, bool completed) {
    const auto day = temporal::date::Date::from_str_unchecked("2026-03-02");
    const auto occurrence = documents::id::OccurrenceId::generate();
    document.insert_occurrence(
        occurrence, {.action_id = documents::id::ActionId::generate(),
                     .target = documents::people::individual::IndividualId::contact(contact),
                     .name = "Coffee",
                     .date = day});
    document.insert_task(
        documents::id::TaskId::generate(),
        {{documents::work::task::TaskReference::Journal{occurrence}},
         day,
         day,
         completed
             ? std::optional(temporal::time::Instant::from_rfc3339("2026-03-02T12:00:00Z").value())
             : std::nullopt});
}

}  // namespace orvella::view::authenticated::active::ready::workspace_activity::onboard::testing
