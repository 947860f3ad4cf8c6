// The edits made to a document since a point, each as its edit log (the records it changed, as
// they were before), oldest first: the document is taken back to that point from them, so no copy
// of the whole document need be kept beside it for that.
#pragma once

#include <cstddef>
#include <deque>
#include <memory>

#include "app/core/documents/workspace/edit_log.hpp"
#include "app/core/documents/workspace/workspace_changes.hpp"

namespace orvella::domain::cache {

class EditJournal {
  public:
    void note(std::shared_ptr<const documents::workspace::WorkspaceEditLog> edit);
    std::size_t size() const { return edits_.size(); }
    // The point moves past the first `count` edits, which are no longer taken back.
    void forget_first(std::size_t count);
    // Takes the noted edits after the first `kept` back, the newest first, and forgets them.
    void roll_back(documents::workspace::WorkspaceDocument& document, std::size_t kept = 0);
    void clear() { edits_.clear(); }
    // What the noted edits touched together; the workspace's own fields are always named, as
    // they are few and a write puts only what differs of them.
    documents::workspace::WorkspaceChanges touched() const;

  private:
    std::deque<std::shared_ptr<const documents::workspace::WorkspaceEditLog>> edits_;
};

}  // namespace orvella::domain::cache
