/*
 * Holds shared edit logs in the order noted, and uses the earlier records in them both to undo
 * edits and to list the ids they touched.
 */
#include "app/core/domain/cache/edit_journal.hpp"

#include <algorithm>
#include <utility>
#include <vector>

#include "app/core/documents/workspace/workspace_document.hpp"

namespace orvella::domain::cache {

namespace {

// Nothing is deduplicated: a record changed by two edits is listed twice.
template <class Before, class Id>
void add_touched(const Before& before, std::vector<Id>& touched) {
    for (const auto& record : before) {
        touched.push_back(record.first);
    }
}

}  // namespace

// The log must not be null, as touched and roll_back dereference it.
void EditJournal::note(std::shared_ptr<const documents::workspace::WorkspaceEditLog> edit) {
    edits_.push_back(std::move(edit));
}

// A count beyond the size clears the journal. Later `kept` values count from the new start: after
// forgetting 2 of 5, keeping 1 undoes 2.
void EditJournal::forget_first(std::size_t count) {
    edits_.erase(edits_.begin(),
                 edits_.begin() + static_cast<std::ptrdiff_t>(std::min(count, edits_.size())));
}

documents::workspace::WorkspaceChanges EditJournal::touched() const {
    documents::workspace::WorkspaceChanges changes;
    changes.scalar_fields = true;
    for (const auto& edit : edits_) {
        add_touched(edit->contacts, changes.contacts);
        add_touched(edit->actions, changes.actions);
        add_touched(edit->occurrences, changes.occurrences);
        add_touched(edit->tasks, changes.tasks);
        add_touched(edit->entries, changes.entries);
    }
    return changes;
}

void EditJournal::roll_back(documents::workspace::WorkspaceDocument& document, std::size_t kept) {
    // Each log holds the records as its edit found them: undone from the newest, the document
    // ends as the oldest of them found it.
    while (edits_.size() > kept) {
        // Undone before it is popped, since popping may release the log.
        edits_.back()->roll_back(document);
        edits_.pop_back();
    }
}

}  // namespace orvella::domain::cache
