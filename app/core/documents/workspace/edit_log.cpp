/*
 * Restores a document from the records and own fields noted in its log, and controls when that log
 * is attached. LoggedEdits shares one log with the document's slot, which is emptied on
 * destruction and for the length of a rollback.
 */
#include "app/core/documents/workspace/edit_log.hpp"

#include <utility>

#include "app/core/documents/workspace/workspace_document.hpp"

namespace orvella::documents::workspace {

namespace {

template <class Records, class Before>
void restore(Records& records, const Before& before) {
    for (const auto& [id, record] : before) {
        if (record) {
            records.insert_or_assign(id, *record);
        } else {
            records.erase(id);
        }
    }
}

}  // namespace

void WorkspaceEditLog::roll_back(WorkspaceDocument& document) const {
    if (own_fields) {
        // The log stays usable after a rollback, so its fields are copied. The current collections
        // are swapped into the copy because the logged ones are empty, and the assignment below
        // would otherwise wipe every record.
        WorkspaceDocument fields = *own_fields;
        std::swap(fields.contacts, document.contacts);
        std::swap(fields.actions, document.actions);
        std::swap(fields.occurrences, document.occurrences);
        std::swap(fields.tasks, document.tasks);
        std::swap(fields.entries, document.entries);
        // The logged copy has a slot of its own, which must not replace the document's current
        // one.
        fields.edit_log = document.edit_log;
        document = std::move(fields);
    }
    restore(document.contacts, contacts);
    restore(document.actions, actions);
    restore(document.occurrences, occurrences);
    restore(document.tasks, tasks);
    restore(document.entries, entries);
}

LoggedEdits::LoggedEdits(WorkspaceDocument& document)
    : document_(&document), log_(std::make_shared<WorkspaceEditLog>()) {
    document.edit_log.log_ = log_;
}

LoggedEdits::~LoggedEdits() {
    document_->edit_log.log_.reset();
}

void LoggedEdits::roll_back() const {
    // Restoring is not an edit to note.
    document_->edit_log.log_.reset();
    log_->roll_back(*document_);
    document_->edit_log.log_ = log_;
}

}  // namespace orvella::documents::workspace
