// The read-only view of one workspace document that everything outside the document layer
// uses: look-ups, resolution checks, previews of destructive operations, occurrence predicates
// and the grouped contact list. Views it returns borrow from the document.
#pragma once

#include <array>
#include <compare>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/core/commands/individual.hpp"
#include "app/core/documents/workspace/workspace_document.hpp"
#include "app/core/domain/error/error.hpp"
#include "app/core/domain/people/contact/plans.hpp"
#include "app/core/domain/work/action/plans.hpp"
#include "app/core/domain/work/id_keys.hpp"
#include "lib/result/result.hpp"
#include "lib/temporal/date.hpp"
#include "lib/temporal/time.hpp"

namespace orvella::domain::cache {
class CachedWorkspaceDocument;
}  // namespace orvella::domain::cache

namespace orvella::domain::work_index {
class WorkspaceWorkIndex;
}  // namespace orvella::domain::work_index

namespace orvella::domain::workspace {

using documents::id::ActionId;
using documents::id::ContactId;
using documents::id::EntryId;
using documents::id::OccurrenceId;
using documents::id::TaskId;
using documents::people::contact::ContactDocument;
using documents::people::group::ContactGroup;
using documents::people::individual::IndividualId;
using documents::workspace::WorkspaceDocument;

// A journal entry with the completion instant of its occurrence (the earliest completed_at of
// its completed journal tasks), when completed.
struct StoredEntry {
    const documents::work::entry::EntryDocument* document;
    std::optional<temporal::time::Instant> completed_at;

    static StoredEntry from_document(const documents::work::entry::EntryDocument& entry,
                                     std::optional<temporal::time::Instant> completed_at) {
        return {&entry, completed_at};
    }
};

inline constexpr std::array<ContactGroup, 4> kGroupOrder{
    ContactGroup::Align, ContactGroup::Partner, ContactGroup::Guide, ContactGroup::Network};

// "Align", "Partner", "Guide", "Network": shown while a group has no name of its own.
std::string_view default_group_name(ContactGroup group);

// Last name, then first name, as raw bytes; then the id.
std::strong_ordering compare_contact_names(const std::string& left_last_name,
                                           const std::string& left_first_name,
                                           const ContactId& left_id,
                                           const std::string& right_last_name,
                                           const std::string& right_first_name,
                                           const ContactId& right_id);
inline std::strong_ordering compare_contacts(const ContactDocument& left, const ContactId& left_id,
                                             const ContactDocument& right,
                                             const ContactId& right_id) {
    return compare_contact_names(left.last_name, left.first_name, left_id, right.last_name,
                                 right.first_name, right_id);
}

class WorkspaceReader {
  public:
    explicit WorkspaceReader(const WorkspaceDocument& document) : document_(&document) {}
    // Over the open document, whose cached work index then answers what would otherwise read
    // every record.
    explicit WorkspaceReader(const cache::CachedWorkspaceDocument& cached);

    const WorkspaceDocument& document() const { return *document_; }
    // The open document this reader was made over, if any.
    const cache::CachedWorkspaceDocument* cached() const { return cached_; }
    // The cached work index of the open document, or one built for this call.
    std::shared_ptr<const work_index::WorkspaceWorkIndex> work_index() const;

    // None when the document holds no such record.
    const ContactDocument* contact(const ContactId& id) const;
    const documents::work::action::ActionDocument* action(const ActionId& id) const;
    const documents::work::occurrence::OccurrenceDocument* occurrence(const OccurrenceId& id) const;
    const documents::work::task::TaskDocument* task(const TaskId& id) const;
    std::optional<StoredEntry> entry(const EntryId& id) const;
    std::optional<StoredEntry> entry_for_occurrence(const OccurrenceId& id) const;
    std::optional<temporal::time::Instant> occurrence_completed_at(const OccurrenceId& id) const;
    // Of several journal tasks, open or completed, the one with the smallest id.
    std::optional<TaskId> journal_task_for_occurrence(const OccurrenceId& id) const;

    Result<ContactId, error::Error> resolve_contact(const ContactId& id) const;
    Result<ActionId, error::Error> resolve_action(const ActionId& id) const;
    Result<OccurrenceId, error::Error> resolve_occurrence(const OccurrenceId& id) const;
    Result<TaskId, error::Error> resolve_task(const TaskId& id) const;
    Result<EntryId, error::Error> resolve_entry(const EntryId& id) const;
    // The user always resolves; a contact only while the document holds it.
    Result<IndividualId, error::Error> resolve_individual(
        const commands::individual::IndividualTarget& target) const;

    Result<work::action::ActionRemovalImpact, error::Error> action_end_impact(
        const ActionId& id) const;
    Result<work::action::ActionRemovalImpact, error::Error> action_delete_impact(
        const ActionId& id) const;
    Result<work::action::ActionRemovalImpact, error::Error>
    action_delete_with_completed_history_impact(const ActionId& id) const;
    Result<bool, error::Error> action_delete_requires_next_action(const ActionId& id) const;
    Result<people::contact::ContactDeleteImpact, error::Error> contact_delete_impact(
        const ContactId& id) const;
    // Runs the deactivation on a copy, which is then dropped.
    Result<people::contact::ContactDeactivateImpact, error::Error> contact_deactivate_impact(
        const ContactId& id) const;
    Result<people::contact::ContactActivateImpact, error::Error> contact_activate_impact(
        const ContactId& id) const;

    // Exists, targets the user or an existing active contact, scheduled, not completed.
    bool occurrence_is_active(const OccurrenceId& id) const;
    // Active, of a repeating action whose recurrence has not ended as of today.
    bool occurrence_can_skip(const OccurrenceId& id, temporal::date::Date today) const;

    // The four groups in order, each with all of its contacts sorted by compare_contacts.
    std::vector<std::pair<ContactGroup, std::vector<ContactId>>> grouped_contacts() const;
    // The names of the three other groups in group order, default names for empty ones.
    std::vector<std::string> other_group_names(ContactGroup group) const;
    std::string group_context_summary(ContactGroup group) const;
    // Trimmed; none when blank.
    std::optional<std::string> user_context() const;
    bool can_complete_onboarding() const;
    // Active contacts with no open schedule task and no open occurrence, ascending by id.
    std::vector<ContactId> active_contacts_missing_next_step() const;
    // The same, for a caller that has already walked the tasks: the occurrences with a
    // completed journal task, and the contacts with an open schedule task.
    std::vector<ContactId> active_contacts_missing_next_step(
        const work::IdSet<OccurrenceId>& completed,
        const work::IdSet<ContactId>& scheduled_contacts) const;

  private:
    const WorkspaceDocument* document_;
    const cache::CachedWorkspaceDocument* cached_ = nullptr;
};

const std::string& group_name(const WorkspaceDocument& document, ContactGroup group);
const std::string& group_context(const WorkspaceDocument& document, ContactGroup group);

}  // namespace orvella::domain::workspace
