// What the person made in the windows that the document holds but no local save has stored yet:
// the forms whose commits went into the document, as they were when saved, and the journal texts
// and sentiments the tasks screen stored. A save the disk refuses takes those edits back out of
// the document; what is kept here reopens the forms with what was typed, and keeps the journal
// changes to be stored again once the disk takes writes, so nothing the person made vanishes.
#pragma once

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "app/core/workspace_activity/screens/tasks/journal_commits.hpp"
#include "app/core/workspace_activity/workflows/router/workspace_activity_workflow.hpp"
#include "lib/variant/variant.hpp"

namespace orvella::workspace_activity::active {

struct UnstoredChange {
    // A workflow whose commit went into the document, as it stood when the person saved it.
    struct Form {
        workflows::WorkspaceActivityWorkflow workflow;
    };
    struct Text {
        screens::tasks::EntryTextCommit commit;
    };
    struct Sentiment {
        screens::tasks::EntrySentimentCommit commit;
    };
    Variant<Form, Text, Sentiment> value;
};

// The journal changes a refused save took back: each text and sentiment at most once per entry
// (the latest), to be stored again.
struct KeptJournal {
    std::vector<screens::tasks::EntryTextCommit> texts;
    std::vector<screens::tasks::EntrySentimentCommit> sentiments;

    bool empty() const { return texts.empty() && sentiments.empty(); }
};

class UnstoredChanges {
  public:
    // A change the current update put into the document; it gets the update's edit generation.
    // A text or sentiment stored anew replaces what was kept of it.
    void note(UnstoredChange change);
    // After the update: the changes it noted carry `generation` when the document changed, and
    // are dropped when it did not (their commits were refused).
    void stamp(bool document_changed, std::uint64_t generation);
    // A local save stored every edit up to `stored`.
    void forget_stored(std::uint64_t stored);
    // The refused save took back every edit not stored: the journal changes among them are
    // kept, and the latest form comes back (the one workflow it may reopen).
    std::optional<workflows::WorkspaceActivityWorkflow> take_back();
    const KeptJournal& kept() const { return kept_; }
    // The kept journal changes, to be stored again.
    KeptJournal take_kept() { return std::exchange(kept_, {}); }

  private:
    struct Stamped {
        UnstoredChange change;
        std::uint64_t generation = 0;
    };
    std::vector<UnstoredChange> noted_;
    std::vector<Stamped> stamped_;
    KeptJournal kept_;
};

}  // namespace orvella::workspace_activity::active
