// The contact rules the operations and the invariant repair share: closing out a contact's open
// work, moving it between active and inactive, planning its next step, and the deletion plan.
// Close-out may refuse after it has begun: the repair runs it on a copy of the document, an
// operation undoes it from the edit log.
#pragma once

#include <cstdint>
#include <vector>

#include "app/core/documents/id.hpp"
#include "app/core/documents/workspace/workspace_document.hpp"
#include "app/core/domain/error/error.hpp"
#include "app/core/domain/people/contact/next_step.hpp"
#include "app/core/domain/work/current_links.hpp"
#include "app/core/domain/work/work_links.hpp"
#include "lib/result/result.hpp"
#include "lib/temporal/date.hpp"

namespace orvella::domain::people::contact {

using documents::id::ContactId;
using documents::workspace::WorkspaceDocument;

// Counters add with saturation.
struct ContactDeactivateImpact {
    std::uint64_t deleted_actions = 0;
    std::uint64_t ended_actions = 0;
    std::uint64_t occurrences = 0;
    std::uint64_t tasks = 0;
    std::uint64_t entries = 0;
    std::uint64_t completed_entries_preserved = 0;
    friend bool operator==(const ContactDeactivateImpact&,
                           const ContactDeactivateImpact&) = default;
};

struct ContactActivateImpact {
    std::uint64_t tasks = 0;
    friend bool operator==(const ContactActivateImpact&, const ContactActivateImpact&) = default;
};

// Each list sorted by id.
struct ContactDeletePlan {
    std::vector<documents::id::ActionId> actions;
    std::vector<documents::id::OccurrenceId> occurrences;
    std::vector<documents::id::TaskId> tasks;
    std::vector<documents::id::EntryId> entries;
};

struct ContactDeleteImpact {
    std::uint64_t actions = 0;
    std::uint64_t occurrences = 0;
    std::uint64_t tasks = 0;
    std::uint64_t entries = 0;
    friend bool operator==(const ContactDeleteImpact&, const ContactDeleteImpact&) = default;
};
ContactDeleteImpact delete_impact(const ContactDeletePlan& plan);

// Over links gathered from the document before any close-out changed it (close-outs only remove
// records, skip occurrences and bound recurrences, so the links still tell the rest), reading
// only the contact's work and the entries that name it; and over the document alone, which
// gathers the links first.
Result<ContactDeactivateImpact, error::Error> close_out_contact_work(WorkspaceDocument& document,
                                                                     const work::WorkLinks& links,
                                                                     const ContactId& contact_id);
Result<ContactDeactivateImpact, error::Error> close_out_contact_work(WorkspaceDocument& document,
                                                                     const ContactId& contact_id);
// The links as for the close-out: gathered from the document before the change.
Result<ContactDeactivateImpact, error::Error> deactivate_contact(WorkspaceDocument& document,
                                                                 const work::WorkLinks& links,
                                                                 const ContactId& contact_id);
Result<ContactDeactivateImpact, error::Error> deactivate_contact(WorkspaceDocument& document,
                                                                 const ContactId& contact_id);
Result<ContactActivateImpact, error::Error> activate_contact(WorkspaceDocument& document,
                                                             const work::WorkLinks& links,
                                                             const ContactId& contact_id,
                                                             const ContactNextStep& next_step,
                                                             temporal::date::Date today);
// Reads the document through `work`, else by walking its records.
Result<CreatedNextArtifact, error::Error> create_next_artifact(
    WorkspaceDocument& document, const ContactId& contact_id, const ContactNextStep& next_step,
    temporal::date::Date today, const work::CurrentLinks* work = nullptr);
// Over links gathered from the document, reading only the contact's work and the entries that name
// it (and, for drafts, which the links do not hold, every entry with a next action); and over the
// document alone, which gathers the links first.
Result<ContactDeletePlan, error::Error> contact_delete_plan(const WorkspaceDocument& document,
                                                            const work::WorkLinks& links,
                                                            const ContactId& contact_id);
Result<ContactDeletePlan, error::Error> contact_delete_plan(const WorkspaceDocument& document,
                                                            const ContactId& contact_id);
// Removes tasks, entries, occurrences and actions, then the contact when asked to.
void apply_contact_delete_plan(WorkspaceDocument& document, const ContactId& contact_id,
                               const ContactDeletePlan& plan, bool remove_contact);

}  // namespace orvella::domain::people::contact
