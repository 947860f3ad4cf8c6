/*
 * Turns the generated workload into a document with occurrences and tasks that fit together, plus
 * the ids the benchmarks pick from. It first sorts action and entry ids, then deals the entries
 * out to the actions in turn, giving each entry's occurrence a date and a journal task. Contacts
 * that no action targets get a scheduling task last. All dates count from one fixed day, so they
 * don't depend on the clock.
 */
#include "bench/domain/domain_workspace.hpp"

#include <algorithm>
#include <map>
#include <unordered_set>

#include "bench/documents/typed_workspace.hpp"

namespace orvella::bench::domain {

namespace {

using orvella::documents::id::ActionId;
using orvella::documents::id::TaskId;
using orvella::documents::people::individual::IndividualId;
using orvella::documents::work::occurrence::OccurrenceState;
using orvella::documents::work::task::TaskReference;
using orvella::temporal::date::Date;

}  // namespace

DomainWorkspace domain_workspace(std::size_t scale) {
    const auto workload = workload::make_workload(scale);
    DomainWorkspace workspace{
        documents::typed_workspace(workload), {}, {}, Date::from_str_unchecked("2026-06-01")};
    auto& document = workspace.document;

    std::vector<ActionId> actions;
    for (const auto& [action_id, action] : document.actions) {
        actions.push_back(action_id);
    }
    // Sorting makes the pairing below depend on the ids alone, not on the order in which the
    // document yields them.
    std::sort(actions.begin(), actions.end());
    std::vector<orvella::documents::id::EntryId> entries;
    for (const auto& [entry_id, entry] : document.entries) {
        entries.push_back(entry_id);
    }
    std::sort(entries.begin(), entries.end());

    // Entry i belongs to action i mod the action count, a week apart; the last of each is open.
    std::map<ActionId, std::size_t> seen;
    // Counted in full before the main loop, which must know an action's last entry to date the
    // earlier ones back from it.
    std::map<ActionId, std::size_t> total;
    for (std::size_t index = 0; index < entries.size(); ++index) {
        ++total[actions[index % actions.size()]];
    }
    for (std::size_t index = 0; index < entries.size(); ++index) {
        const ActionId& action_id = actions[index % actions.size()];
        const auto& action = document.actions.at(action_id);
        const std::size_t position = seen[action_id]++;
        const bool open = position + 1 == total[action_id];
        // With three entries, positions 0, 1 and 2 fall 14, 7 and 0 days back: 2026-05-18,
        // 2026-05-25 and 2026-06-01. The open one is thus dated today.
        const Date date = workspace.today.sub_days(7 * (total[action_id] - 1 - position));
        const auto occurrence_id = document.entries.at(entries[index]).occurrence_id;
        // Past occurrences are Scheduled too; only the task's completed_at below tells done from
        // open.
        document.insert_occurrence(occurrence_id, {.action_id = action_id,
                                                   .target = action.target,
                                                   .kind = action.kind,
                                                   .name = action.name,
                                                   .owner = action.owner,
                                                   .date = date,
                                                   .state = OccurrenceState::Scheduled});
        std::optional<orvella::temporal::time::Instant> completed;
        if (!open) {
            // Noon of the occurrence's day in epoch seconds: 2026-05-25 is day 20598, giving
            // 1779710400.
            completed = orvella::temporal::time::Instant{
                static_cast<std::uint64_t>(date.sys_days().time_since_epoch().count()) * 86400 +
                    43200,
                0};
        } else {
            workspace.open_entries.push_back(entries[index]);
            auto entry = document.entries.at(entries[index]);
            entry.comments = "to be written";
            document.insert_entry(entries[index], entry);
            // Moves the action's schedule to the open occurrence's date, so the two agree. Actions
            // without entries keep the schedule they came with.
            document.actions.at(action_id).schedule = orvella::documents::work::schedule::Schedule{
                orvella::documents::work::schedule::Schedule::OneTime{date}};
        }
        document.insert_task(TaskId::generate(), {.kind = {TaskReference::Journal{occurrence_id}},
                                                  .created = date,
                                                  .due = date,
                                                  .completed_at = completed});
    }
    std::unordered_set<IndividualId> planned;
    for (const auto& [action_id, action] : document.actions) {
        planned.insert(action.target);
    }
    for (const auto& [contact_id, contact] : document.contacts) {
        workspace.contacts.push_back(contact_id);
        // Compared as individuals, since an action's target is an IndividualId, not a bare contact
        // id.
        if (!planned.contains(IndividualId::contact(contact_id))) {
            document.insert_task(
                TaskId::generate(),
                {.kind = {TaskReference::Schedule{IndividualId::contact(contact_id)}},
                 .created = workspace.today,
                 .due = workspace.today.add_days(3),
                 .completed_at = std::nullopt});
        }
    }
    // Benchmarks pick contacts by position, so the order must be stable.
    std::sort(workspace.contacts.begin(), workspace.contacts.end());
    return workspace;
}

}  // namespace orvella::bench::domain
