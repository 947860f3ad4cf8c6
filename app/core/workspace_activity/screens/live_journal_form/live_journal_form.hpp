// The journal form the tasks screen attaches to the selected task's journal entry: observations
// and comments as two live texts and the entry's sentiment. It applies nothing itself: each
// operation gives the command to run and the text changes the screen turns into entry edits, and
// the screen reports every text commit's outcome back.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/core/domain/workspace/reader.hpp"
#include "app/core/workspace_activity/live_text/live_text_content.hpp"
#include "app/core/workspace_activity/screens/live_journal_form/attached_live_text_event.hpp"
#include "app/core/workspace_activity/screens/tasks/journal_commits.hpp"
#include "lib/result/result.hpp"

namespace orvella::workspace_activity::screens::live_journal_form {

using documents::work::reaction::Sentiment;

struct LiveJournalFormEvent {
    struct Observations {
        live_text::LiveTextContentEvent event;
        friend bool operator==(const Observations&, const Observations&) = default;
    };
    struct Comments {
        live_text::LiveTextContentEvent event;
        friend bool operator==(const Comments&, const Comments&) = default;
    };
    Variant<Observations, Comments> value;
    friend bool operator==(const LiveJournalFormEvent&, const LiveJournalFormEvent&) = default;
};

struct LiveJournalFormTextCommit {
    struct Observations {
        live_text::LiveTextCommit commit;
        friend bool operator==(const Observations&, const Observations&) = default;
    };
    struct Comments {
        live_text::LiveTextCommit commit;
        friend bool operator==(const Comments&, const Comments&) = default;
    };
    Variant<Observations, Comments> value;
    friend bool operator==(const LiveJournalFormTextCommit&,
                           const LiveJournalFormTextCommit&) = default;
};

struct LiveJournalFormUpdate {
    runtime::Command<LiveJournalFormEvent> command;
    std::vector<LiveJournalFormTextCommit> text_commits;
    // Filled by the tasks screen when the user picks a sentiment; the form's own operations
    // leave it empty.
    std::vector<std::optional<Sentiment>> sentiment_commits;

    // Self's command, commits and sentiments first, then other's.
    LiveJournalFormUpdate join(LiveJournalFormUpdate other) &&;
};

class LiveJournalForm {
  public:
    // Both texts start from the stored ones (absent: empty) with the system as their source.
    LiveJournalForm(documents::id::EntryId entry_id, const domain::workspace::StoredEntry& entry,
                    std::uint64_t attachment, live_text::DebounceGeneration first_generation);

    const documents::id::EntryId& entry_id() const { return entry_id_; }
    std::uint64_t attachment() const { return attachment_; }
    std::optional<Sentiment> sentiment() const { return sentiment_; }
    const live_text::LiveTextContent& observations_text() const { return observations_; }
    const live_text::LiveTextContent& comments_text() const { return comments_; }
    forms::forms::text::content::TextContent observations() const {
        return observations_.content();
    }
    forms::forms::text::content::TextContent comments() const { return comments_.content(); }

    LiveJournalFormUpdate update_observations(live_text::LiveTextContentEvent event,
                                              forms::AutosaveTiming timing);
    LiveJournalFormUpdate update_comments(live_text::LiveTextContentEvent event,
                                          forms::AutosaveTiming timing);

    // The user's pick, shown at once; the tasks screen hands out its commit.
    void set_sentiment(std::optional<Sentiment> sentiment) {
        sentiment_ = sentiment;
        sentiment_unsaved_ = false;
    }

    // A save the disk refused took the text back out of the workspace: it stays, with the
    // reason, until it is stored again.
    void keep_unsaved_text(tasks::EntryTextField field,
                           effects::storage::StorageFailureKind reason);
    // The same for the sentiment: the stored one is not adopted over the pick until they match.
    void keep_unsaved_sentiment() { sentiment_unsaved_ = true; }
    bool is_sentiment_unsaved() const { return sentiment_unsaved_; }

    // Follows the entry as now stored; refuses an entry other than the form's and then changes
    // nothing.
    Result<LiveJournalFormUpdate, std::string> observe_entry(
        const documents::id::EntryId& entry_id, const domain::workspace::StoredEntry& entry);

    LiveJournalFormUpdate apply_commit_result(const tasks::EntryTextCommitResult& result);

    // Both texts written (spaces count) and a sentiment chosen.
    bool is_ready_for_completion() const;
    // Whether every revision committed when the user asked to leave is safely stored; a text
    // without a given revision passes.
    bool has_accepted_exit_revisions(
        std::optional<live_text::LiveTextRevision> observations_revision,
        std::optional<live_text::LiveTextRevision> comments_revision) const;

    // Observations first, then comments.
    LiveJournalFormUpdate flush();

  private:
    documents::id::EntryId entry_id_;
    std::uint64_t attachment_;
    live_text::LiveTextContent observations_;
    live_text::LiveTextContent comments_;
    std::optional<Sentiment> sentiment_;
    bool sentiment_unsaved_ = false;
};

}  // namespace orvella::workspace_activity::screens::live_journal_form
