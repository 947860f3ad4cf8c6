// The work links of a document while an operation edits it. Links gathered before the edit (the
// cached work index's) stay true of every record the edit has not touched; the records it
// touched are the ones its log names, and those are read from the document as it stands. So a
// question walks one short list and the log instead of a whole record map, and its answer is
// the one a walk of the document as it stands would give.
#pragma once

#include <vector>

#include "app/core/documents/id.hpp"
#include "app/core/documents/people/individual.hpp"
#include "app/core/documents/workspace/workspace_document.hpp"
#include "app/core/domain/work/work_links.hpp"

namespace orvella::domain::work {

class CurrentLinks {
  public:
    // Without links every question walks the record map it reads.
    explicit CurrentLinks(const documents::workspace::WorkspaceDocument& document)
        : document_(&document) {}
    // `links` were gathered from the document before any change `changes` notes; without a log,
    // from the document as it stands.
    CurrentLinks(const documents::workspace::WorkspaceDocument& document, const WorkLinks& links,
                 const documents::workspace::WorkspaceEditLog* changes)
        : document_(&document), links_(&links), changes_(changes) {}

    const documents::workspace::WorkspaceDocument& document() const { return *document_; }
    // The log of the changes since the links were gathered, if any.
    const documents::workspace::WorkspaceEditLog* changes() const { return changes_; }

    // Each list in no particular order.
    std::vector<ActionId> actions_of_target(const IndividualId& individual) const;
    std::vector<OccurrenceId> occurrences_of_action(const ActionId& action_id) const;
    // Whatever their state.
    std::vector<OccurrenceId> occurrences_of_target(const IndividualId& individual) const;
    // Open or completed.
    std::vector<TaskId> journal_tasks_of(const OccurrenceId& occurrence_id) const;
    std::vector<EntryId> entries_of(const OccurrenceId& occurrence_id) const;
    // Open or completed.
    std::vector<TaskId> schedule_tasks_of(const IndividualId& individual) const;
    // Entries whose next action is the action created for them.
    std::vector<EntryId> entries_naming_action(const ActionId& action_id) const;
    // Entries whose next action is this existing upcoming occurrence.
    std::vector<EntryId> entries_naming_occurrence(const OccurrenceId& occurrence_id) const;
    // At least one of its journal tasks is completed.
    bool is_completed(const OccurrenceId& occurrence_id) const;

  private:
    const documents::workspace::WorkspaceDocument* document_;
    const WorkLinks* links_ = nullptr;
    const documents::workspace::WorkspaceEditLog* changes_ = nullptr;
};

}  // namespace orvella::domain::work
