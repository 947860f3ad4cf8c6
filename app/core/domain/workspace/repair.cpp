// The invariant repair: the rules each operation keeps can still be broken by merging edits
// from other devices, so after every operation, and after every merge, the whole document is
// brought back to them. Every choice breaks ties by identifier, so devices that repair the same
// merged document make the same changes.
#include <algorithm>
#include <tuple>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "app/core/domain/people/contact/plans.hpp"
#include "app/core/domain/work/occurrence_work.hpp"
#include "app/core/domain/workspace/reader.hpp"
#include "app/core/domain/workspace/writer.hpp"
#include "lib/log/log.hpp"

namespace orvella::domain::workspace {

namespace {

using documents::people::contact::ContactLifecycle;
using documents::people::individual::IndividualId;
using documents::work::occurrence::OccurrenceState;
using documents::work::schedule::Schedule;
using documents::work::task::TaskReference;
using documents::workspace::Stage;
using operations::TransactionImpact;
using operations::TransactionScope;

constexpr const char* kLogTarget = "domain::workspace";

// What the steps ask about the tasks, gathered in one walk. Before the last step that reads
// them, only the close-outs change tasks, so they are gathered again after a close-out.
struct TaskFacts {
    // Occurrences with a completed journal task.
    work::IdSet<OccurrenceId> completed;
    // Occurrences with an open journal task.
    work::IdSet<OccurrenceId> with_open_task;
    // Contacts with an open schedule task.
    work::IdSet<ContactId> scheduled_contacts;

    static TaskFacts of(const WorkspaceDocument& document) {
        TaskFacts facts;
        facts.completed.reserve(document.tasks.size());
        facts.with_open_task.reserve(document.tasks.size());
        facts.scheduled_contacts.reserve(document.contacts.size());
        for (const auto& [task_id, task] : document.tasks) {
            if (const auto* journal = orvella::get_if<TaskReference::Journal>(&task.kind.value)) {
                (task.completed_at ? facts.completed : facts.with_open_task)
                    .insert(journal->occurrence_id);
                continue;
            }
            const auto& individual =
                orvella::get<TaskReference::Schedule>(task.kind.value).individual;
            const auto* contact = orvella::get_if<IndividualId::Contact>(&individual.value);
            if (contact != nullptr && !task.completed_at) {
                facts.scheduled_contacts.insert(contact->id);
            }
        }
        return facts;
    }
};

// One open occurrence of a recurring action, as the duplicate check sees it.
struct ActiveRecurringOccurrence {
    temporal::date::Date date;
    ActionId action_id;
    OccurrenceId occurrence_id;
    bool has_entry_content = false;
};

// A journal entry of a completed occurrence keeps no next action: the next step already lives
// in the work its completion created. Gives how many entries were rewritten.
std::size_t reconcile_completed_entry_follow_ups(WorkspaceDocument& document,
                                                 const TaskFacts& facts) {
    std::vector<EntryId> rewritten;
    for (const auto& [entry_id, entry] : document.entries) {
        if (entry.next_action && facts.completed.contains(entry.occurrence_id)) {
            rewritten.push_back(entry_id);
        }
    }
    for (const EntryId& entry_id : rewritten) {
        auto entry = document.entries.at(entry_id);
        entry.next_action.reset();
        document.insert_entry(entry_id, std::move(entry));
    }
    return rewritten.size();
}

// The contacts whose close-out may find something to do: targets of an occurrence not completed
// or with an open journal task, of an open schedule task, or of an action that recurs or has no
// completed occurrence. Any other contact's close-out changes nothing: its occurrences are all
// completed, it has no open task, and its actions are one-time with history, which stay.
work::IdSet<ContactId> contacts_with_work_to_close(const WorkspaceDocument& document,
                                                   const TaskFacts& facts) {
    work::IdSet<ContactId> contacts = facts.scheduled_contacts;
    const auto add = [&](const IndividualId& individual) {
        if (const auto* contact = orvella::get_if<IndividualId::Contact>(&individual.value)) {
            contacts.insert(contact->id);
        }
    };
    work::IdSet<ActionId> with_history;
    for (const auto& [occurrence_id, occurrence] : document.occurrences) {
        if (!facts.completed.contains(occurrence_id) ||
            facts.with_open_task.contains(occurrence_id)) {
            add(occurrence.target);
        }
        if (facts.completed.contains(occurrence_id)) {
            with_history.insert(occurrence.action_id);
        }
    }
    for (const auto& [action_id, action] : document.actions) {
        if (orvella::holds_alternative<Schedule::Repeating>(action.schedule.value) ||
            !with_history.contains(action_id)) {
            add(action.target);
        }
    }
    return contacts;
}

// The close-outs run one after another on one working copy, so a refused one leaves no trace:
// the copy then starts again from the document, and the close-outs that succeeded before it are
// redone (they only remove and end work, the same way each time). A single copy per repair,
// rather than one per inactive contact, and none when no inactive contact has work to close.
// Gives whether the document was replaced.
bool reconcile_inactive_contact_work(WorkspaceDocument& document, const TaskFacts& facts) {
    std::vector<ContactId> inactive;
    for (const auto& [contact_id, contact] : document.contacts) {
        if (contact.lifecycle == ContactLifecycle::Inactive) {
            inactive.push_back(contact_id);
        }
    }
    if (!inactive.empty()) {
        const auto with_work = contacts_with_work_to_close(document, facts);
        std::erase_if(inactive, [&](const ContactId& id) { return !with_work.contains(id); });
    }
    if (inactive.empty()) {
        return false;
    }
    std::sort(inactive.begin(), inactive.end());
    // Gathered once: the close-outs change nothing the links tell but which records remain.
    const auto links = work::WorkLinks::of(document);
    WorkspaceDocument working = document;
    std::vector<ContactId> closed;
    for (const ContactId& contact_id : inactive) {
        const auto result = people::contact::close_out_contact_work(working, links, contact_id);
        if (result) {
            closed.push_back(contact_id);
            continue;
        }
        ORVELLA_LOG_WARN(kLogTarget, "preserving refused inactive contact cleanup",
                         {{"contact_id", documents::id::to_string(contact_id)},
                          {"error", error::to_string(result.error())}});
        working = document;
        for (const ContactId& done : closed) {
            (void)people::contact::close_out_contact_work(working, links, done);
        }
    }
    if (working == document) {
        return false;
    }
    document = std::move(working);
    return true;
}

struct StageRepair {
    bool stage_reset = false;
    std::vector<ContactGroup> named_groups;
};

StageRepair reconcile_stage_and_group_names(WorkspaceDocument& document) {
    StageRepair repair;
    if (document.stage != Stage::Active) {
        return repair;
    }
    if (document.contacts.empty()) {
        document.update_stage(Stage::Onboarding);
        repair.stage_reset = true;
        return repair;
    }
    for (const ContactGroup group : kGroupOrder) {
        if (group_name(document, group).empty()) {
            document.update_group_name(group, std::string(default_group_name(group)));
            repair.named_groups.push_back(group);
        }
    }
    return repair;
}

std::size_t plan_missing_next_steps(WorkspaceDocument& document, const TaskFacts& facts,
                                    temporal::date::Date today) {
    const auto missing = WorkspaceReader(document).active_contacts_missing_next_step(
        facts.completed, facts.scheduled_contacts);
    for (const ContactId& contact_id : missing) {
        document.insert_task(TaskId::generate(),
                             {.kind = {TaskReference::Schedule{IndividualId::contact(contact_id)}},
                              .created = today,
                              .due = today,
                              .completed_at = std::nullopt});
    }
    return missing.size();
}

// Entry content is looked up afterwards, and only for occurrences that share their day.
std::vector<ActiveRecurringOccurrence> active_recurring_occurrences(
    const WorkspaceDocument& document, const TaskFacts& facts) {
    std::vector<ActiveRecurringOccurrence> found;
    for (const auto& [occurrence_id, occurrence] : document.occurrences) {
        if (occurrence.state != OccurrenceState::Scheduled ||
            facts.completed.contains(occurrence_id)) {
            continue;
        }
        const auto action = document.actions.find(occurrence.action_id);
        if (action == document.actions.end() ||
            !orvella::holds_alternative<Schedule::Repeating>(action->second.schedule.value) ||
            !facts.with_open_task.contains(occurrence_id)) {
            continue;
        }
        found.push_back({occurrence.date, occurrence.action_id, occurrence_id});
    }
    return found;
}

// Whether the entry that counts for each listed occurrence, the one with the smallest id, has
// content.
void note_entry_content(const WorkspaceDocument& document,
                        std::vector<ActiveRecurringOccurrence>& occurrences) {
    if (occurrences.empty()) {
        return;
    }
    std::unordered_set<OccurrenceId> wanted;
    for (const ActiveRecurringOccurrence& occurrence : occurrences) {
        wanted.insert(occurrence.occurrence_id);
    }
    std::unordered_map<OccurrenceId, EntryId> entry_of;
    for (const auto& [entry_id, entry] : document.entries) {
        if (!wanted.contains(entry.occurrence_id)) {
            continue;
        }
        const auto [slot, inserted] = entry_of.try_emplace(entry.occurrence_id, entry_id);
        if (!inserted && entry_id < slot->second) {
            slot->second = entry_id;
        }
    }
    for (ActiveRecurringOccurrence& occurrence : occurrences) {
        if (const auto found = entry_of.find(occurrence.occurrence_id); found != entry_of.end()) {
            const auto& entry = document.entries.at(found->second);
            occurrence.has_entry_content =
                entry.observations || entry.sentiment || entry.comments || entry.next_action;
        }
    }
}

// Calls `visit` with the bounds of each run of more than one occurrence of one action on one
// date, in a list sorted by action and date.
template <class Visit>
void for_each_shared_day(const std::vector<ActiveRecurringOccurrence>& sorted, Visit visit) {
    for (auto run = sorted.begin(); run != sorted.end();) {
        const auto run_end = std::find_if(run, sorted.end(), [&](const auto& item) {
            return item.action_id != run->action_id || item.date != run->date;
        });
        if (run_end - run > 1) {
            visit(run, run_end);
        }
        run = run_end;
    }
}

// In a run of open occurrences of one recurring action on one date, one is kept: the first
// with entry content, else the first; a run with content in two or more is left to the user.
std::size_t reconcile_duplicate_open_recurring_occurrences(WorkspaceDocument& document,
                                                           const TaskFacts& facts) {
    auto occurrences = active_recurring_occurrences(document, facts);
    std::stable_sort(
        occurrences.begin(), occurrences.end(),
        [](const ActiveRecurringOccurrence& left, const ActiveRecurringOccurrence& right) {
            return std::tie(left.action_id, left.date, left.occurrence_id) <
                   std::tie(right.action_id, right.date, right.occurrence_id);
        });
    // Runs of one are dropped before entry content is looked up.
    std::vector<ActiveRecurringOccurrence> shared_days;
    for_each_shared_day(occurrences, [&](auto run, auto run_end) {
        shared_days.insert(shared_days.end(), run, run_end);
    });
    note_entry_content(document, shared_days);
    std::vector<OccurrenceId> marked;
    for_each_shared_day(shared_days, [&](auto run, auto run_end) {
        const auto with_content =
            std::count_if(run, run_end, [](const auto& item) { return item.has_entry_content; });
        if (with_content >= 2) {
            return;
        }
        const auto keeper =
            with_content == 1
                ? std::find_if(run, run_end,
                               [](const auto& item) { return item.has_entry_content; })
                : run;
        for (auto item = run; item != run_end; ++item) {
            if (item != keeper) {
                marked.push_back(item->occurrence_id);
            }
        }
    });
    for (const OccurrenceId& occurrence_id : marked) {
        work::remove_open_work_for_occurrence(document, occurrence_id);
        document.remove_occurrence(occurrence_id);
    }
    return marked.size();
}

TransactionImpact stage_impact(const StageRepair& stage) {
    TransactionImpact impact;
    if (stage.stage_reset) {
        impact = std::move(impact).merged(TransactionImpact::for_workspace_details());
    }
    for (const ContactGroup group : stage.named_groups) {
        impact = std::move(impact).merged(TransactionImpact::for_group(group));
    }
    return impact;
}

}  // namespace

WorkspaceRepairImpact WorkspaceWriter::reconcile_workspace_details() {
    return WorkspaceRepairImpact(stage_impact(reconcile_stage_and_group_names(*document_)));
}

WorkspaceRepairImpact WorkspaceWriter::reconcile_workspace_invariants(temporal::date::Date today) {
    WorkspaceDocument& document = *document_;
    TaskFacts facts = TaskFacts::of(document);
    const std::size_t rewritten_entries = reconcile_completed_entry_follow_ups(document, facts);
    const bool closed_out = reconcile_inactive_contact_work(document, facts);
    if (closed_out) {
        facts = TaskFacts::of(document);
    }
    const StageRepair stage = reconcile_stage_and_group_names(document);
    const std::size_t added_tasks = plan_missing_next_steps(document, facts, today);
    const std::size_t removed_occurrences =
        reconcile_duplicate_open_recurring_occurrences(document, facts);

    if (rewritten_entries > 0 || closed_out || added_tasks > 0 || removed_occurrences > 0) {
        return WorkspaceRepairImpact(TransactionImpact::everything());
    }
    return WorkspaceRepairImpact(stage_impact(stage));
}

}  // namespace orvella::domain::workspace
