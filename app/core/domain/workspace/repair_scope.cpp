/*
 * Answers whether an edit left the repair's rules standing, by looking at the records the edit
 * could have affected instead of walking the whole document. ChangedScope reads the edit log and
 * follows links, in the state before the edit and the state now, to build lists of occurrences,
 * actions and contacts. Each list then goes to one check, which reads the current document through
 * the same CurrentLinks. Nothing here changes the document: the result is a yes or a no.
 */
#include "app/core/domain/workspace/repair_scope.hpp"

#include <algorithm>
#include <vector>

#include "app/core/domain/workspace/reader.hpp"

namespace orvella::domain::workspace {

namespace {

using documents::people::contact::ContactLifecycle;
using documents::work::occurrence::OccurrenceState;
using documents::work::schedule::Schedule;
using documents::work::task::TaskReference;
using documents::workspace::WorkspaceEditLog;

// The records a rule reads that the edit touched.
class ChangedScope {
  public:
    // The steps feed one another, so their order matters: tasks and entries yield occurrences,
    // occurrences yield actions and contacts, and actions yield contacts. The change log is
    // dereferenced here, so it must be present, and the links must outlive this object because it
    // keeps pointers into them.
    explicit ChangedScope(const work::CurrentLinks& links)
        : links_(&links), document_(&links.document()), changes_(&*links.changes()) {
        for (const auto& [task_id, was] : changes_->tasks) {
            // The earlier state matters as much as the current one: when a contact's last open
            // schedule task is deleted, only the logged state still names that contact.
            each_state(was, document_->tasks, task_id, [&](const auto& task) { add_task(task); });
        }
        for (const auto& [entry_id, was] : changes_->entries) {
            each_state(was, document_->entries, entry_id,
                       [&](const auto& entry) { occurrences.push_back(entry.occurrence_id); });
        }
        for (const auto& [occurrence_id, was] : changes_->occurrences) {
            // The id is enough at this point; add_occurrence_owners later finds the action and
            // target on both sides of the edit.
            occurrences.push_back(occurrence_id);
        }
        for (const auto& [action_id, was] : changes_->actions) {
            actions.push_back(action_id);
        }
        for (const auto& [contact_id, was] : changes_->contacts) {
            contacts.push_back(contact_id);
        }
        // Has to come before the walks below, so each occurrence is followed once. Those walks
        // append to actions and contacts but not to occurrences, which keeps the loop over
        // occurrences valid.
        deduplicate(occurrences);
        add_entries_named_work();
        for (const OccurrenceId& occurrence_id : occurrences) {
            add_occurrence_owners(occurrence_id);
        }
        deduplicate(actions);
        for (const ActionId& action_id : actions) {
            add_action_target(action_id);
        }
        // Contacts come last because each step above may still add to them.
        deduplicate(contacts);
    }

    // Each once, in id order.
    std::vector<OccurrenceId> occurrences;
    std::vector<ActionId> actions;
    // An id may belong to a record the edit removed, here and in the other two lists, so a reader
    // must not assume the record is still in the document.
    std::vector<ContactId> contacts;

  private:
    // Calls `visit` with the record as it was before the edit and as it is now, where present.
    template <class Record, class Records, class Id, class Visit>
    static void each_state(const std::optional<Record>& was, const Records& records, const Id& id,
                           const Visit& visit) {
        // A created record is visited once as it is now, a deleted one once as it was, and a
        // changed one twice.
        if (was) {
            visit(*was);
        }
        if (const auto now = records.find(id); now != records.end()) {
            visit(now->second);
        }
    }

    template <class Id>
    static void deduplicate(std::vector<Id>& ids) {
        // Sorting is what makes unique work, since it drops only neighbouring equals: 3, 1, 3
        // becomes 1, 3, 3 and then 1, 3.
        std::sort(ids.begin(), ids.end());
        ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    }

    void add_individual(const IndividualId& individual) {
        // Individuals of other kinds are passed over, because the rules checked from this list
        // concern contacts alone.
        if (const auto* contact = orvella::get_if<IndividualId::Contact>(&individual.value)) {
            contacts.push_back(contact->id);
        }
    }

    void add_task(const documents::work::task::TaskDocument& task) {
        if (const auto* journal = orvella::get_if<TaskReference::Journal>(&task.kind.value)) {
            occurrences.push_back(journal->occurrence_id);
        } else {
            add_individual(orvella::get<TaskReference::Schedule>(task.kind.value).individual);
        }
    }

    // A contact's close-out reads the entries naming its work and whether their occurrences
    // are completed: the targets of what the entries of touched occurrences name, before and
    // now, are touched too.
    void add_entries_named_work() {
        std::vector<work::NamedWork> named;
        for (const auto& [entry_id, was] : changes_->entries) {
            // Covers work an entry has stopped naming. If an entry named action A and now names B,
            // A comes from here and B from the loop below, which reaches the entry through its
            // occurrence.
            if (was) {
                named.push_back(work::NamedWork::of(*was));
            }
        }
        for (const OccurrenceId& occurrence_id : occurrences) {
            for (const EntryId& entry_id : links_->entries_of(occurrence_id)) {
                named.push_back(work::NamedWork::of(document_->entries.at(entry_id)));
            }
        }
        for (const work::NamedWork& work : named) {
            if (work.action) {
                // Adds the action's target to contacts, not the action itself to actions: being
                // named bears on a close-out but not on which occurrences share a day.
                add_action_target(*work.action);
            }
            if (work.occurrence) {
                each_occurrence_state(*work.occurrence, [&](const auto& occurrence) {
                    add_individual(occurrence.target);
                });
            }
        }
    }

    template <class Visit>
    void each_occurrence_state(const OccurrenceId& occurrence_id, const Visit& visit) const {
        const auto logged = changes_->occurrences.find(occurrence_id);
        // An occurrence missing from the log was not edited, so its current state is the only one
        // to visit; if it is not in the document either, nothing is visited.
        if (logged == changes_->occurrences.end()) {
            if (const auto now = document_->occurrences.find(occurrence_id);
                now != document_->occurrences.end()) {
                visit(now->second);
            }
            return;
        }
        each_state(logged->second, document_->occurrences, occurrence_id, visit);
    }

    void add_occurrence_owners(const OccurrenceId& occurrence_id) {
        each_occurrence_state(occurrence_id, [&](const auto& occurrence) {
            // With both states visited, an occurrence moved from one action to another puts both
            // actions in the list, and likewise both targets.
            actions.push_back(occurrence.action_id);
            add_individual(occurrence.target);
        });
    }

    void add_action_target(const ActionId& action_id) {
        const auto logged = changes_->actions.find(action_id);
        const auto visit = [&](const auto& action) { add_individual(action.target); };
        if (logged != changes_->actions.end()) {
            each_state(logged->second, document_->actions, action_id, visit);
        } else if (const auto now = document_->actions.find(action_id);
                   now != document_->actions.end()) {
            visit(now->second);
        }
    }

    const work::CurrentLinks* links_;
    const WorkspaceDocument* document_;
    const WorkspaceEditLog* changes_;
};

bool any_open(const WorkspaceDocument& document, const std::vector<TaskId>& tasks) {
    return std::any_of(tasks.begin(), tasks.end(), [&](const TaskId& task_id) {
        // Each listed task must be in the document. An empty list gives false.
        return !document.tasks.at(task_id).completed_at.has_value();
    });
}

bool is_open(const work::CurrentLinks& links, const OccurrenceId& occurrence_id) {
    // Both tests are needed, since the Scheduled state alone does not rule out completion, which
    // the links tell separately. The occurrence must exist, so pass ids taken from the links
    // rather than from the touched list.
    return links.document().occurrences.at(occurrence_id).state == OccurrenceState::Scheduled &&
           !links.is_completed(occurrence_id);
}

// No entry of a completed occurrence keeps a next action.
bool follow_ups_cleared(const work::CurrentLinks& links, const std::vector<OccurrenceId>& touched) {
    const auto& document = links.document();
    return std::none_of(touched.begin(), touched.end(), [&](const OccurrenceId& occurrence_id) {
        // Touched occurrences may have been removed, so the check goes by the links and does not
        // look the occurrence up in the document.
        if (!links.is_completed(occurrence_id)) {
            return false;
        }
        const auto entries = links.entries_of(occurrence_id);
        return std::any_of(entries.begin(), entries.end(), [&](const EntryId& entry_id) {
            return document.entries.at(entry_id).next_action.has_value();
        });
    });
}

// An active contact has an open schedule task or an open occurrence.
bool has_next_step(const work::CurrentLinks& links, const IndividualId& individual) {
    if (any_open(links.document(), links.schedule_tasks_of(individual))) {
        return true;
    }
    // An open occurrence counts here even without an open journal task, unlike in no_shared_days,
    // which asks for both.
    const auto occurrences = links.occurrences_of_target(individual);
    return std::any_of(
        occurrences.begin(), occurrences.end(),
        [&](const OccurrenceId& occurrence_id) { return is_open(links, occurrence_id); });
}

// Whether a completed occurrence's entry names this work as its next step.
template <class EntryIds>
bool named_by_completed_entry(const work::CurrentLinks& links, const EntryIds& entries) {
    return std::any_of(entries.begin(), entries.end(), [&](const EntryId& entry_id) {
        // The occurrence tested is the one the entry belongs to, not the one it names. With no
        // entries the answer is false.
        return links.is_completed(links.document().entries.at(entry_id).occurrence_id);
    });
}

// The close-out of an inactive contact would change nothing: no entry of an occurrence not
// completed, no open task, and every action kept for its history, with no open occurrence and
// a recurrence already ending at its last occurrence.
bool closed_out(const work::CurrentLinks& links, const IndividualId& individual) {
    const auto& document = links.document();
    if (any_open(document, links.schedule_tasks_of(individual))) {
        return false;
    }
    for (const OccurrenceId& occurrence_id : links.occurrences_of_target(individual)) {
        // An open journal task fails the contact even on a completed occurrence. An occurrence
        // neither completed nor written about passes here; whether it is still open is tested
        // below, among the occurrences of the contact's actions.
        if ((!links.is_completed(occurrence_id) && !links.entries_of(occurrence_id).empty()) ||
            any_open(document, links.journal_tasks_of(occurrence_id))) {
            return false;
        }
    }
    for (const ActionId& action_id : links.actions_of_target(individual)) {
        const auto occurrences = links.occurrences_of_action(action_id);
        // History comes in three ways: a completed occurrence's entry names the action, one of the
        // action's occurrences is completed, or a completed occurrence's entry names one of them.
        const bool has_history =
            named_by_completed_entry(links, links.entries_naming_action(action_id)) ||
            std::any_of(occurrences.begin(), occurrences.end(), [&](const OccurrenceId& id) {
                return links.is_completed(id) ||
                       named_by_completed_entry(links, links.entries_naming_occurrence(id));
            });
        if (!has_history ||
            std::any_of(occurrences.begin(), occurrences.end(),
                        [&](const OccurrenceId& id) { return is_open(links, id); })) {
            return false;
        }
        const auto* repeating =
            orvella::get_if<Schedule::Repeating>(&document.actions.at(action_id).schedule.value);
        // A one-time action has no recurrence to end, so history and no open occurrence are enough
        // for it.
        if (repeating == nullptr) {
            continue;
        }
        // Stays empty when the action has no occurrences, which can happen here only if its
        // history comes from an entry naming the action.
        std::optional<temporal::date::Date> latest;
        for (const OccurrenceId& id : occurrences) {
            const auto date = document.occurrences.at(id).date;
            if (!latest || date > *latest) {
                latest = date;
            }
        }
        // With occurrences on the 8th and the 15th, the recurrence must end on the 15th; ending on
        // the 22nd gives false. With no occurrences it must end on its own starting date.
        if (repeating->recurrence.ending != (latest ? latest : repeating->recurrence.starting)) {
            return false;
        }
    }
    return true;
}

bool contacts_kept(const work::CurrentLinks& links, const std::vector<ContactId>& touched) {
    const auto& document = links.document();
    return std::all_of(touched.begin(), touched.end(), [&](const ContactId& contact_id) {
        const auto contact = document.contacts.find(contact_id);
        // A removed contact is bound by neither rule, though it can still be listed through its
        // earlier state or through work that named it.
        if (contact == document.contacts.end()) {
            return true;
        }
        const IndividualId individual = IndividualId::contact(contact_id);
        return contact->second.lifecycle == ContactLifecycle::Active
                   ? has_next_step(links, individual)
                   : closed_out(links, individual);
    });
}

// No recurring action has two open occurrences with an open journal task on one day. Where one
// has, the whole repair chooses which to keep, or leaves both when both have entry content.
bool no_shared_days(const work::CurrentLinks& links, const std::vector<ActionId>& touched) {
    const auto& document = links.document();
    return std::all_of(touched.begin(), touched.end(), [&](const ActionId& action_id) {
        const auto action = document.actions.find(action_id);
        if (action == document.actions.end() ||
            !orvella::holds_alternative<Schedule::Repeating>(action->second.schedule.value)) {
            return true;
        }
        std::vector<temporal::date::Date> days;
        for (const OccurrenceId& id : links.occurrences_of_action(action_id)) {
            // Both conditions match what the repair's duplicate check collects, so an open
            // occurrence without an open journal task does not count towards a shared day.
            if (is_open(links, id) && any_open(document, links.journal_tasks_of(id))) {
                days.push_back(document.occurrences.at(id).date);
            }
        }
        // Sorting brings equal dates together for adjacent_find: the 3rd, 5th and 3rd become 3rd,
        // 3rd, 5th, and the answer is false.
        std::sort(days.begin(), days.end());
        return std::adjacent_find(days.begin(), days.end()) == days.end();
    });
}

}  // namespace

// A true answer speaks for the touched records only, so it holds for the whole document just when
// the rules held before the edit. Stage and group names are not part of it.
bool changes_keep_invariants(const work::CurrentLinks& links) {
    // Without a log there is nothing to narrow the check by, so false here means not known rather
    // than broken. The test must stay ahead of ChangedScope, which dereferences the log.
    if (links.changes() == nullptr) {
        return false;
    }
    const ChangedScope scope(links);
    return follow_ups_cleared(links, scope.occurrences) && contacts_kept(links, scope.contacts) &&
           no_shared_days(links, scope.actions);
}

}  // namespace orvella::domain::workspace
