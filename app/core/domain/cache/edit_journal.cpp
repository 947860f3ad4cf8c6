#include "app/core/domain/cache/edit_journal.hpp"

#include <algorithm>
#include <utility>

#include "app/core/documents/workspace/workspace_document.hpp"

namespace orvella::domain::cache {

void EditJournal::note(std::shared_ptr<const documents::workspace::WorkspaceEditLog> edit) {
    edits_.push_back(std::move(edit));
}

void EditJournal::forget_first(std::size_t count) {
    edits_.erase(edits_.begin(),
                 edits_.begin() + static_cast<std::ptrdiff_t>(std::min(count, edits_.size())));
}

void EditJournal::roll_back(documents::workspace::WorkspaceDocument& document) {
    // Each log holds the records as its edit found them: undone from the newest, the document
    // ends as the oldest found it.
    for (auto edit = edits_.rbegin(); edit != edits_.rend(); ++edit) {
        (*edit)->roll_back(document);
    }
    edits_.clear();
}

}  // namespace orvella::domain::cache
