// A text field that saves itself while the user types. It decides when the text on screen is
// handed to its owner as a commit (a second after the last edit when autosave is debounced, at
// once when immediate, and on a flush), follows each commit's answer by revision, and adopts text
// stored from elsewhere while the user has no edit of their own outstanding. It never writes to
// the workspace: the owner applies the commit it hands out and reports the answer back.
#pragma once

#include <optional>
#include <string>

#include "app/core/effects/storage/failure_kind.hpp"
#include "app/core/forms/autosave_timing.hpp"
#include "app/core/runtime/command.hpp"
#include "app/core/workspace_activity/live_text/live_text_event.hpp"

namespace orvella::workspace_activity::live_text {

struct LiveTextCommitState {
    // Nothing handed out since the last rejection was cleared, or ever.
    struct Idle {
        friend bool operator==(const Idle&, const Idle&) = default;
    };
    struct Pending {
        LiveTextRevision revision;
        friend bool operator==(const Pending&, const Pending&) = default;
    };
    struct Accepted {
        LiveTextRevision revision;
        friend bool operator==(const Accepted&, const Accepted&) = default;
    };
    struct Rejected {
        LiveTextRevision revision;
        friend bool operator==(const Rejected&, const Rejected&) = default;
    };
    Variant<Idle, Pending, Accepted, Rejected> value;
    friend bool operator==(const LiveTextCommitState&, const LiveTextCommitState&) = default;
};

// How the text on screen relates to the text last seen in the workspace.
enum class CommittedDivergence {
    InSync,
    // The workspace showed a text other than the one on screen.
    Diverged,
    // A commit was handed out while diverged; its acceptance ends the divergence.
    Resolving,
};

struct LiveTextCommit {
    std::string text;
    LiveTextRevision revision;
    friend bool operator==(const LiveTextCommit&, const LiveTextCommit&) = default;
};

struct LiveTextUpdate {
    runtime::Command<LiveTextContentEvent> command;
    std::optional<LiveTextCommit> commit;
};

class LiveTextContent {
  public:
    // `first_generation` must exceed every generation the owner used before, so that a timer of
    // an earlier field can never match this one.
    LiveTextContent(forms::forms::text::content::TextContent initial,
                    DebounceGeneration first_generation);

    LiveTextUpdate update(LiveTextContentEvent event, forms::AutosaveTiming timing);
    // Never hands out a commit.
    LiveTextUpdate observe_committed(const std::string& stored);
    // Before the owner leaves the field: hands out what is not stored yet, or retries a refusal.
    LiveTextUpdate flush();
    // A save the disk refused took the accepted text back out of the workspace: the text stays
    // on screen, refused for that reason, and the stored text it was taken back to is not
    // adopted over it; the owner hands it out again once the disk takes writes.
    void keep_unsaved(effects::storage::StorageFailureKind reason);

    const LiveTextCommitState& commit_state() const { return commit_state_; }
    const forms::forms::text::content::TextContent& content() const { return content_; }
    LiveTextRevision revision() const { return revision_; }
    const std::string& committed() const { return committed_; }
    LiveTextRevision accepted_revision() const { return accepted_revision_; }
    DebounceGeneration debounce_generation() const { return debounce_generation_; }
    bool has_pending_timer() const { return debounce_.has_value(); }
    CommittedDivergence divergence() const { return divergence_; }
    bool is_rejected() const {
        return orvella::holds_alternative<LiveTextCommitState::Rejected>(commit_state_.value);
    }
    // Why a refused save left the text on screen unstored; none once it is stored or edited.
    const std::optional<effects::storage::StorageFailureKind>& unsaved_reason() const {
        return unsaved_reason_;
    }

  private:
    struct PendingTimer {
        effects::time::TimerId id;
        DebounceGeneration generation;
    };

    LiveTextUpdate edited(forms::forms::text::content::TextContent typed,
                          forms::AutosaveTiming timing);
    LiveTextUpdate debounce_elapsed(DebounceGeneration generation, const TimerOutcome& outcome);
    LiveTextUpdate commit_accepted(LiveTextRevision revision);
    LiveTextUpdate commit_rejected(LiveTextRevision revision);
    LiveTextUpdate emit_commit(runtime::Command<LiveTextContentEvent> before);
    runtime::Command<LiveTextContentEvent> cancel_timer();
    void clear_rejection();

    LiveTextCommitState commit_state_;
    forms::forms::text::content::TextContent content_;
    LiveTextRevision revision_;
    std::string committed_;
    LiveTextRevision accepted_revision_;
    DebounceGeneration debounce_generation_;
    std::optional<PendingTimer> debounce_;
    CommittedDivergence divergence_ = CommittedDivergence::InSync;
    std::optional<effects::storage::StorageFailureKind> unsaved_reason_;
};

}  // namespace orvella::workspace_activity::live_text
