// The records of the runtime's document as its last write left them, kept beside it so that a save
// which does not say what its edits touched is compared with typed records rather than with every
// stored field of the document: the comparison costs a small part of the write it spares.
#pragma once

#include <optional>
#include <utility>
#include <vector>

#include "app/core/documents/workspace/workspace_changes.hpp"
#include "app/core/documents/workspace/workspace_document.hpp"

namespace orvella::document_runtime::engine {

class WrittenRecords {
  public:
    // The records the document holds once it holds `workspace`.
    explicit WrittenRecords(const documents::workspace::WorkspaceDocument& workspace);

    // A workspace holding these records, its own fields as a new workspace has them: the spare
    // copy when one was made ahead, which leaves none, else a copy made now.
    documents::workspace::WorkspaceDocument take_records();
    // Copies the records ahead of the next `take_records`, unless a spare copy is there already.
    // The worker does it once it has answered, so that a workspace it answers with (a pull, an
    // acknowledgement) is not copied while the answer is awaited. Without the memory for it, no
    // spare is made.
    void make_spare() noexcept;

    // The records of `workspace` that differ from these, inserted, changed or removed alike. The
    // workspace's own fields are always named: they are few, and the write puts only what
    // differs of them.
    documents::workspace::WorkspaceChanges changes_to(
        const documents::workspace::WorkspaceDocument& workspace) const;
    // What `follow` replaced: each named record as it was before, or none where it was absent.
    struct Earlier {
        template <class Records>
        using Kept = std::vector<
            std::pair<typename Records::key_type, std::optional<typename Records::mapped_type>>>;

        Kept<documents::people::contact::Contacts> contacts;
        Kept<decltype(documents::workspace::WorkspaceDocument::actions)> actions;
        Kept<decltype(documents::workspace::WorkspaceDocument::occurrences)> occurrences;
        Kept<documents::work::task::Tasks> tasks;
        Kept<documents::work::entry::Entries> entries;
    };

    // The document took the records `changes` names from `workspace`; the spare copy takes them
    // too. Answers what they replaced, moved out rather than copied.
    Earlier follow(const documents::workspace::WorkspaceDocument& workspace,
                   const documents::workspace::WorkspaceChanges& changes);
    // The document went back to where it stood before the `follow` that answered `earlier`: the
    // records take back what it replaced. The spare copy is dropped rather than followed back.
    void restore(Earlier earlier);

  private:
    documents::workspace::WorkspaceDocument copy() const;

    documents::people::contact::Contacts contacts_;
    decltype(documents::workspace::WorkspaceDocument::actions) actions_;
    decltype(documents::workspace::WorkspaceDocument::occurrences) occurrences_;
    documents::work::task::Tasks tasks_;
    documents::work::entry::Entries entries_;
    // Holds exactly the records above whenever present: made from them, then following every
    // change they follow.
    std::optional<documents::workspace::WorkspaceDocument> spare_;
};

}  // namespace orvella::document_runtime::engine
