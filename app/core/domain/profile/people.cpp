/*
 * Builds the profiles of one individual, of one group and of the whole workspace from a document,
 * and patches the last two in place when a single contact changes. Building asks the workspace
 * reader for the contacts in grouped order, then takes summaries, tasks and histories for those
 * ids. Patching goes through one shared routine that relies on that same order: it takes the
 * contact's old summary out of the list and binary-searches the place of the new one. The document
 * must already hold the change when a refresh is called, because places and counts are read from
 * it.
 */
#include "app/core/domain/profile/people.hpp"

#include <algorithm>
#include <iterator>
#include <unordered_set>

#include "app/core/domain/workspace/reader.hpp"

namespace orvella::domain::profile {

namespace {

using documents::people::contact::ContactLifecycle;

std::vector<documents::id::ContactId> members_of(const WorkspaceDocument& document,
                                                 ContactGroup group) {
    for (auto& [listed, ids] : workspace::WorkspaceReader(document).grouped_contacts()) {
        if (listed == group) {
            return std::move(ids);
        }
    }
    // A group the reader does not list has no members, so its profile is built with empty lists.
    return {};
}

void erase_at(std::vector<IndividualSummary>& listed, std::size_t index) {
    // These overloads give a plain vector and the chunked list one interface by index, so that
    // place_contact serves both the group's members and the workspace's contacts.
    listed.erase(listed.begin() + static_cast<std::ptrdiff_t>(index));
}
void erase_at(ContactSummaries& listed, std::size_t index) {
    listed.erase(index);
}
void insert_at(std::vector<IndividualSummary>& listed, std::size_t index,
               const IndividualSummary& summary) {
    // An index equal to the size appends, which is what the searches below give for a contact that
    // sorts last.
    listed.insert(listed.begin() + static_cast<std::ptrdiff_t>(index), summary);
}
void insert_at(ContactSummaries& listed, std::size_t index, const IndividualSummary& summary) {
    listed.insert(index, summary);
}

// The first index below `size` where `before` no longer holds; it holds for a prefix.
template <class Before>
std::size_t first_not(std::size_t size, const Before& before) {
    // Everything below `low` satisfies `before` and everything from `high` on does not. With size
    // 5 and `before` true for 0 to 2, the middle 2 moves low to 3, then 4 and 3 move high down to
    // 3, and 3 is returned. A size of 0 returns 0, and a predicate that holds throughout returns
    // the size.
    std::size_t low = 0;
    std::size_t high = size;
    while (low < high) {
        const auto middle = low + (high - low) / 2;
        if (before(middle)) {
            low = middle + 1;
        } else {
            high = middle;
        }
    }
    return low;
}

// Puts `summary` in place of the listed summary of its contact, or of none for a contact just
// added, in the place the grouped order (compare_contacts) gives it among the listed summaries of
// its group, which keep their order.
template <class Summaries>
void place_contact(Summaries& listed, const WorkspaceDocument& document,
                   const IndividualSummary& summary) {
    const auto* contact = orvella::get_if<IndividualId::Contact>(&summary.individual_id.value);
    const auto stored =
        contact == nullptr ? document.contacts.end() : document.contacts.find(contact->id);
    // The user's summary and a contact the document does not hold leave the list as it was.
    if (stored == document.contacts.end()) {
        return;
    }
    const auto old = std::find_if(listed.begin(), listed.end(), [&](const IndividualSummary& it) {
        return it.individual_id == summary.individual_id;
    });
    // Read before the erase below, which invalidates `old` in a vector. The test for the end comes
    // first, so `old` is dereferenced only when a summary was found.
    const bool moved = old == listed.end() || old->group != summary.group;
    // The group's other members are those next to its old place, or, moved to another group or
    // just added, that group's run in the grouped order.
    std::size_t first = static_cast<std::size_t>(old - listed.begin());
    // `summary` must not refer to an element of `listed`, since erasing would change it before it
    // is inserted again.
    if (old != listed.end()) {
        erase_at(listed, first);
    }
    // With the old summary gone, `first` is the index of the one that followed it, so the range
    // starts empty there and is widened below. A contact just added always takes the moved branch,
    // which sets both ends anew.
    std::size_t last = first;
    if (moved) {
        const auto rank = [](const std::optional<ContactGroup>& group) {
            return group ? std::find(workspace::kGroupOrder.begin(), workspace::kGroupOrder.end(),
                                     *group) -
                               workspace::kGroupOrder.begin()
                         : std::ptrdiff_t{-1};
        };
        // No group ranks -1, before every group. With listed ranks 0, 0, 1, 1, 3 a wanted rank of
        // 1 gives the range 2 to 4. A wanted rank of 2 gives 4 to 4, the empty place where that
        // group's run would begin.
        const auto wanted = rank(summary.group);
        first = first_not(listed.size(),
                          [&](std::size_t at) { return rank(listed[at].group) < wanted; });
        last = first_not(listed.size(),
                         [&](std::size_t at) { return rank(listed[at].group) <= wanted; });
    } else {
        // Taking A2 out of A1, A2, A3, B1 leaves both ends at 1; they widen to 0 and 2, which
        // covers A1 and A3 and stops at B1.
        while (first > 0 && listed[first - 1].group == summary.group) {
            --first;
        }
        while (last < listed.size() && listed[last].group == summary.group) {
            ++last;
        }
    }
    // The first of the group's members that the contact sorts before.
    while (first < last) {
        // Every summary in the range must be a contact's and its contact must still be in the
        // document, because the order is worked out from the stored contacts and not from the
        // summaries.
        const auto middle = first + (last - first) / 2;
        const auto& id = orvella::get<IndividualId::Contact>(listed[middle].individual_id.value).id;
        if (workspace::compare_contacts(document.contacts.at(id), id, stored->second, contact->id) <
            0) {
            first = middle + 1;
        } else {
            last = middle;
        }
    }
    insert_at(listed, first, summary);
}

}  // namespace

std::optional<IndividualProfile> IndividualProfile::from_document(
    const WorkspaceDocument& document, const work_index::WorkspaceWorkIndex& index,
    const IndividualId& individual, temporal::date::Date today) {
    // Looked up first, so that an unknown contact costs no history or task list.
    auto summary = IndividualSummary::of(document, individual);
    if (!summary) {
        return std::nullopt;
    }
    HistorySnapshot history = HistorySnapshot::for_targets(
        document, index, std::span<const IndividualId>(&individual, 1));
    // Read before the summary is moved into the profile, so that no member is taken from a
    // moved-from object.
    const auto lifecycle = summary->lifecycle;
    return IndividualProfile{std::move(*summary),
                             TaskListSnapshot::for_individual(document, index, individual, today),
                             std::move(history), lifecycle};
}

GroupProfile GroupProfile::from_document(const WorkspaceDocument& document,
                                         const work_index::WorkspaceWorkIndex& index,
                                         ContactGroup group, temporal::date::Date today,
                                         const TaskListSnapshot* workspace_tasks) {
    std::vector<IndividualId> members;
    // Members of any lifecycle are taken, in grouped order; active_members narrows them when
    // asked.
    for (const auto& contact_id : members_of(document, group)) {
        members.push_back(IndividualId::contact(contact_id));
    }
    HistorySnapshot history = HistorySnapshot::for_targets(document, index, members);
    std::vector<IndividualSummary> summaries;
    for (const IndividualId& member : members) {
        if (auto summary = IndividualSummary::of(document, member)) {
            summaries.push_back(std::move(*summary));
        }
    }
    // A set, because the filter below may ask about the individual of each task in the workspace's
    // list.
    const std::unordered_set<IndividualId> targets(members.begin(), members.end());
    TaskListSnapshot tasks = workspace_tasks != nullptr
                                 ? workspace_tasks->selected(
                                       [&](const IndividualId& of) { return targets.contains(of); })
                                 : TaskListSnapshot::for_targets(document, index, targets, today);
    return {workspace::group_context(document, group), std::move(summaries), std::move(tasks),
            std::move(history), group};
}

// Call this only while the contact belongs to this group: place_contact puts the summary in
// whatever its group is. The context and the history stay as they were built.
void GroupProfile::refresh_contact(const WorkspaceDocument& document,
                                   const work_index::WorkspaceWorkIndex& index,
                                   const IndividualSummary& summary) {
    place_contact(members, document, summary);
    tasks.refresh_summary(document, index, summary);
}

// The pointers refer into `members` and are good only until that list next changes.
std::vector<std::pair<documents::id::ContactId, const IndividualSummary*>>
GroupProfile::active_members() const {
    std::vector<std::pair<documents::id::ContactId, const IndividualSummary*>> active;
    for (const IndividualSummary& member : members) {
        const auto* contact = orvella::get_if<IndividualId::Contact>(&member.individual_id.value);
        if (contact != nullptr && member.lifecycle == ContactLifecycle::Active) {
            active.emplace_back(contact->id, &member);
        }
    }
    // Names compare byte by byte, so "Zoe" comes before "ann". Equal names fall back on the id,
    // which keeps the order the same from call to call.
    std::stable_sort(active.begin(), active.end(), [](const auto& left, const auto& right) {
        if (left.second->display_name != right.second->display_name) {
            return left.second->display_name < right.second->display_name;
        }
        return left.first < right.first;
    });
    return active;
}

GroupSummary GroupSummary::from_document(const WorkspaceDocument& document, ContactGroup group) {
    return {documents::people::contact::active_contact_count(document.contacts, group), group};
}

WorkspaceProfile WorkspaceProfile::from_document(const WorkspaceDocument& document,
                                                 temporal::date::Date today) {
    WorkspaceProfile profile{IndividualSummary::user(document), {}, {}, 0};
    for (const auto& [group, ids] : workspace::WorkspaceReader(document).grouped_contacts()) {
        for (const auto& contact_id : ids) {
            // The dereference relies on the reader listing only contacts that this same document
            // holds.
            profile.contacts.push_back(*IndividualSummary::contact(document, contact_id));
        }
        profile.groups.push_back(GroupSummary::from_document(document, group));
    }
    // With today the 5th, open tasks due on the 3rd and the 5th count and one due on the 6th does
    // not; a completed task is left out whatever its date.
    profile.due_task_count = static_cast<std::uint64_t>(std::count_if(
        document.tasks.begin(), document.tasks.end(),
        [&](const auto& task) { return !task.second.completed_at && task.second.due <= today; }));
    return profile;
}

void WorkspaceProfile::refresh_contact(const WorkspaceDocument& document,
                                       const IndividualSummary& summary) {
    const auto old = std::find_if(contacts.begin(), contacts.end(), [&](const auto& listed) {
        return listed.individual_id == summary.individual_id;
    });
    // A contact just added counts in its group.
    const std::optional<ContactGroup> old_group = old == contacts.end() ? std::nullopt : old->group;
    // Compared before place_contact takes the old summary out of the list. A changed name or
    // avatar alone leaves the counts as they are.
    const bool counts_changed =
        old == contacts.end() || old->lifecycle != summary.lifecycle || old_group != summary.group;
    place_contact(contacts, document, summary);
    // A move from one group to another counts both again, each from the document. An absent group
    // equals no listed group, so a contact without one causes no recount.
    for (GroupSummary& group : groups) {
        if (counts_changed && (group.group == summary.group || group.group == old_group)) {
            group = GroupSummary::from_document(document, group.group);
        }
    }
}

}  // namespace orvella::domain::profile
