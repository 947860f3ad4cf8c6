// The projections about people: one individual's profile, one group's, and the workspace-wide
// picture of the user, the contacts, the groups and the open tasks due.
#pragma once

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "app/core/documents/people/group.hpp"
#include "app/core/domain/profile/history.hpp"
#include "app/core/domain/profile/summary.hpp"
#include "app/core/domain/profile/task.hpp"

namespace orvella::domain::profile {

using documents::people::group::ContactGroup;

struct IndividualProfile {
    IndividualSummary summary;
    TaskListSnapshot tasks;
    // The heat-map is folded from it where completions are dated in the time zone.
    HistorySnapshot history;
    std::optional<documents::people::contact::ContactLifecycle> lifecycle;

    // None for a contact the document does not hold.
    static std::optional<IndividualProfile> from_document(
        const WorkspaceDocument& document, const work_index::WorkspaceWorkIndex& index,
        const IndividualId& individual, temporal::date::Date today);

    friend bool operator==(const IndividualProfile&, const IndividualProfile&) = default;
};

struct GroupProfile {
    // The stored context, unchanged; the group's name is not part of the profile.
    std::string context;
    std::vector<IndividualSummary> members;
    TaskListSnapshot tasks;
    // The heat-map is folded from it where completions are dated in the time zone.
    HistorySnapshot history;
    ContactGroup group;

    // `workspace_tasks`, when given, is the workspace's task list built from the same document,
    // index and day: the members' tasks are copied from it rather than built again. (One
    // individual's few tasks are found through the index faster than by reading that list.)
    static GroupProfile from_document(const WorkspaceDocument& document,
                                      const work_index::WorkspaceWorkIndex& index,
                                      ContactGroup group, temporal::date::Date today,
                                      const TaskListSnapshot* workspace_tasks = nullptr);

    // Takes the contact's summary as the document now holds it: among the members in its
    // sorted place (a contact just added joins them), and into its tasks.
    void refresh_contact(const WorkspaceDocument& document,
                         const work_index::WorkspaceWorkIndex& index,
                         const IndividualSummary& summary);

    // Active contacts by display name (bytes), then id.
    std::vector<std::pair<documents::id::ContactId, const IndividualSummary*>> active_members()
        const;

    friend bool operator==(const GroupProfile&, const GroupProfile&) = default;
};

struct GroupSummary {
    std::uint64_t active_contact_count = 0;
    ContactGroup group;

    static GroupSummary from_document(const WorkspaceDocument& document, ContactGroup group);

    friend bool operator==(const GroupSummary&, const GroupSummary&) = default;
};

// Summaries of contacts in chunks that copies share: a copy of the workspace profile (to count
// a completion's due tasks while a reader holds it) copies one handle per chunk.
using ContactSummaries = ChunkedList<IndividualSummary>;

struct WorkspaceProfile {
    IndividualSummary user;
    // Every contact, in grouped order.
    ContactSummaries contacts;
    std::vector<GroupSummary> groups;
    // Open tasks due on or before today.
    std::uint64_t due_task_count = 0;

    static WorkspaceProfile from_document(const WorkspaceDocument& document,
                                          temporal::date::Date today);
    // Takes the contact's summary as the document now holds it, in its sorted place among its
    // group's contacts (its new group's, when it moved; a contact just added joins it); a new
    // contact, or a changed lifecycle or group, counts the active contacts of the groups
    // concerned again.
    void refresh_contact(const WorkspaceDocument& document, const IndividualSummary& summary);

    friend bool operator==(const WorkspaceProfile&, const WorkspaceProfile&) = default;
};

}  // namespace orvella::domain::profile
