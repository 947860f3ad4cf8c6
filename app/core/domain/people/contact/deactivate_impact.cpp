/*
 * Works out what deactivating a contact would do by running the real deactivation on a small copy.
 * The links lead from the contact to the records around it, Neighbourhood copies those out of the
 * document, and `deactivate_contact` then changes the copy alone. Its result is only as good as
 * the gathering: a record that the deactivation reads but that is not collected here would be
 * missing from the answer.
 */
#include "app/core/domain/people/contact/deactivate_impact.hpp"

#include <span>
#include <vector>

namespace orvella::domain::people::contact {

namespace {

using documents::id::ActionId;
using documents::id::EntryId;
using documents::id::OccurrenceId;
using documents::id::TaskId;
using documents::people::individual::IndividualId;

// Copies records out of `document` by identifier, passing over those it does not hold.
class Neighbourhood {
  public:
    // Keeps references to both arguments, so they must outlive this object.
    explicit Neighbourhood(const WorkspaceDocument& document, const work::WorkLinks& links)
        : document_(document), links_(links) {}

    void add_contact(const ContactId& id) {
        copy_found(document_.contacts, id, &WorkspaceDocument::insert_contact);
    }

    void add_action(const ActionId& id) {
        copy_found(document_.actions, id, &WorkspaceDocument::insert_action);
    }

    void add_tasks(std::span<const TaskId> ids) {
        for (const TaskId& id : ids) {
            copy_found(document_.tasks, id, &WorkspaceDocument::insert_task);
        }
    }

    // With its journal tasks, which tell whether it is completed.
    void add_occurrence(const OccurrenceId& id) {
        copy_found(document_.occurrences, id, &WorkspaceDocument::insert_occurrence);
        add_tasks(links_.journal_tasks_of(id));
    }

    // With the occurrence each entry belongs to.
    void add_entries(std::span<const EntryId> ids) {
        for (const EntryId& id : ids) {
            // The returned pointer leads to the record in the source document, not in the copy, so
            // it stays valid while further records are inserted into the copy.
            if (const auto* entry =
                    copy_found(document_.entries, id, &WorkspaceDocument::insert_entry)) {
                add_occurrence(entry->occurrence_id);
            }
        }
    }

    // Gives the copy itself for changing, so it is to be called once everything has been added.
    WorkspaceDocument& copy() { return copy_; }

  private:
    // The record copied, or null when the document does not hold it.
    template <class Records, class Id, class Insert>
    const typename Records::mapped_type* copy_found(const Records& records, const Id& id,
                                                    Insert insert) {
        // A link to a record the document lacks is passed over rather than treated as an error.
        const auto found = records.find(id);
        if (found == records.end()) {
            return nullptr;
        }
        (copy_.*insert)(id, found->second);
        return &found->second;
    }

    const WorkspaceDocument& document_;
    const work::WorkLinks& links_;
    WorkspaceDocument copy_;
};

}  // namespace

Result<ContactDeactivateImpact, error::Error> contact_deactivate_impact(
    const WorkspaceDocument& document, const work::WorkLinks& links, const ContactId& contact_id) {
    const IndividualId individual = IndividualId::contact(contact_id);
    Neighbourhood neighbourhood(document, links);
    neighbourhood.add_contact(contact_id);
    neighbourhood.add_tasks(links.schedule_tasks_of(individual));
    const auto targeting = links.occurrences_of_target(individual);
    // Copied into a vector of its own because the occurrences of each action are appended below.
    std::vector<OccurrenceId> occurrences(targeting.begin(), targeting.end());
    for (const ActionId& action_id : links.actions_of_target(individual)) {
        neighbourhood.add_action(action_id);
        neighbourhood.add_entries(links.entries_naming_action(action_id));
        const auto of_action = links.occurrences_of_action(action_id);
        // An occurrence that belongs to one of these actions and also targets the contact is
        // listed twice; its records are then simply read again from the same source.
        occurrences.insert(occurrences.end(), of_action.begin(), of_action.end());
    }
    for (const OccurrenceId& occurrence_id : occurrences) {
        neighbourhood.add_occurrence(occurrence_id);
        neighbourhood.add_entries(links.entries_of(occurrence_id));
        neighbourhood.add_entries(links.entries_naming_occurrence(occurrence_id));
    }
    // An unknown contact was passed over above, so it is this call, on a copy without it, that
    // decides the outcome.
    return deactivate_contact(neighbourhood.copy(), contact_id);
}

}  // namespace orvella::domain::people::contact
