// What the edit methods of a document changed while a log was attached to it: every record they
// inserted, updated or removed, as it was before its first change (none when it was absent), and
// the workspace's own fields as they were before the first change of any. Readers learn from it
// which records changed without comparing them all, and a refused edit is undone from it without
// a copy of the whole document.
#pragma once

#include <memory>
#include <optional>
#include <unordered_map>

#include "app/core/documents/id.hpp"
#include "app/core/documents/people/contact.hpp"
#include "app/core/documents/work/action.hpp"
#include "app/core/documents/work/entry.hpp"
#include "app/core/documents/work/occurrence.hpp"
#include "app/core/documents/work/task.hpp"

namespace orvella::documents::workspace {

struct WorkspaceDocument;

struct WorkspaceEditLog {
    template <class Id, class Record>
    using Before = std::unordered_map<Id, std::optional<Record>>;

    Before<id::ContactId, people::contact::ContactDocument> contacts;
    Before<id::ActionId, documents::work::action::ActionDocument> actions;
    Before<id::OccurrenceId, documents::work::occurrence::OccurrenceDocument> occurrences;
    Before<id::TaskId, documents::work::task::TaskDocument> tasks;
    Before<id::EntryId, documents::work::entry::EntryDocument> entries;
    // The document's own fields before the first change of any, its collections empty.
    std::shared_ptr<const WorkspaceDocument> own_fields;

    // The document as it was when the log was attached, from the document as it is now.
    void roll_back(WorkspaceDocument& document) const;
};

// Where a document's edit methods note their changes. Copies of the document share the log, so
// that a working copy's edits are noted too; comparisons of documents ignore it.
class WorkspaceEditLogSlot {
  public:
    WorkspaceEditLog* get() const { return log_.get(); }

    friend bool operator==(const WorkspaceEditLogSlot&, const WorkspaceEditLogSlot&) {
        return true;
    }

  private:
    friend class LoggedEdits;
    std::shared_ptr<WorkspaceEditLog> log_;
};

// Attaches a new log to the document for as long as it lives; the document must outlive it.
class [[nodiscard]] LoggedEdits {
  public:
    explicit LoggedEdits(WorkspaceDocument& document);
    LoggedEdits(const LoggedEdits&) = delete;
    LoggedEdits& operator=(const LoggedEdits&) = delete;
    ~LoggedEdits();

    // The log, which stays readable after it was detached.
    std::shared_ptr<const WorkspaceEditLog> log() const { return log_; }
    // Undoes every noted change.
    void roll_back() const;

  private:
    WorkspaceDocument* document_;
    std::shared_ptr<WorkspaceEditLog> log_;
};

}  // namespace orvella::documents::workspace
