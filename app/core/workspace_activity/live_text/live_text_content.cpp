/*
 * Keeps a text field in step with the stored text while the user types, and decides when to offer
 * a commit. An edit raises the revision and either commits at once or starts a timer whose answer
 * returns as an event. The owner carries out the commit and reports back by revision, so answers
 * to older texts can be told apart. Acceptance does not update the committed text, which arrives
 * separately through observation. Between those two events, the commit state, accepted revision
 * and divergence together keep a flush from saving the same text twice.
 */
#include "app/core/workspace_activity/live_text/live_text_content.hpp"

#include <algorithm>
#include <utility>

#include "app/core/effects/request.hpp"
#include "app/core/effects/time/command.hpp"
#include "lib/variant/overloaded.hpp"

namespace orvella::workspace_activity::live_text {

namespace {

using Command = runtime::Command<LiveTextContentEvent>;
using forms::forms::text::content::ContentSource;
using forms::forms::text::content::TextContent;

constexpr effects::time::Duration kDebounceDelay{1'000'000'000};

// The timer's answer, as the debounce event of the generation it was started with.
LiveTextContentEvent debounce_event(DebounceGeneration generation,
                                    const effects::time::TimeResponse& response) {
    // Any answer other than an elapsed duration counts as cleared.
    TimerOutcome outcome{TimerOutcome::Cleared{}};
    if (const auto* elapsed =
            orvella::get_if<effects::time::TimeResponse::DurationElapsed>(&response.value)) {
        outcome = TimerOutcome{TimerOutcome::Completed{elapsed->id}};
    }
    return {LiveTextContentEvent::DebounceElapsed{generation, std::move(outcome)}};
}

Command with_render(Command command) {
    return std::move(command.append(effects::render<LiveTextContentEvent>()));
}

}  // namespace

// The same text serves as content and as committed text, so a new field has nothing to save and a
// flush produces no commit.
LiveTextContent::LiveTextContent(TextContent initial, DebounceGeneration first_generation)
    : commit_state_{LiveTextCommitState::Idle{}},
      content_(initial),
      committed_(std::move(initial.value)),
      debounce_generation_(first_generation) {}

LiveTextUpdate LiveTextContent::update(LiveTextContentEvent event, forms::AutosaveTiming timing) {
    using Event = LiveTextContentEvent;
    return orvella::visit(
        orvella::Overloaded{
            [&](Event::Edited& edited) { return this->edited(std::move(edited.content), timing); },
            [&](Event::DebounceElapsed& elapsed) {
                return debounce_elapsed(elapsed.generation, elapsed.outcome);
            },
            [&](Event::CommitAccepted& accepted) { return commit_accepted(accepted.revision); },
            [&](Event::CommitRejected& rejected) { return commit_rejected(rejected.revision); },
            [&](Event::ObserveCommitted& observed) {
                return observe_committed(observed.content.value);
            },
            [&](Event::Flush&) { return flush(); }},
        event.value);
}

LiveTextUpdate LiveTextContent::edited(TextContent typed, forms::AutosaveTiming timing) {
    // Typed text is marked as the user's, whatever source it arrived with.
    content_ = TextContent{std::move(typed.value), ContentSource::User};
    revision_ = revision_.incremented();
    clear_rejection();
    unsaved_reason_.reset();
    // The old timer is stopped before any of the returns below, so typing back to the stored text
    // also calls off the save that was waiting.
    auto cancelled = cancel_timer();
    if (content_.value == committed_) {
        // Typing back to the stored text saves nothing.
        return {with_render(std::move(cancelled)), std::nullopt};
    }
    if (timing == forms::AutosaveTiming::Immediate) {
        return emit_commit(std::move(cancelled));
    }
    debounce_generation_ = debounce_generation_.incremented();
    const auto id = effects::time::command::next_timer_id();
    // The callback keeps its own copy of the generation, because the member moves on with the next
    // timer. If generation 4 is replaced by 5, a late answer from 4 no longer matches.
    const auto generation = debounce_generation_;
    debounce_ = PendingTimer{id, generation};
    cancelled.append(effects::time::command::notify_after<LiveTextContentEvent>(
        id, kDebounceDelay, [generation](effects::time::TimeResponse response) {
            return debounce_event(generation, response);
        }));
    return {with_render(std::move(cancelled)), std::nullopt};
}

LiveTextUpdate LiveTextContent::debounce_elapsed(DebounceGeneration generation,
                                                 const TimerOutcome& outcome) {
    const auto* completed = orvella::get_if<TimerOutcome::Completed>(&outcome.value);
    // Only the completed answer of the timer now waiting gets through. Both generation and id must
    // match, and a cleared timer is ignored.
    if (!debounce_ || debounce_->generation != generation || completed == nullptr ||
        completed->id != debounce_->id) {
        return {};
    }
    debounce_.reset();
    if (content_.value == committed_) {
        return {};
    }
    return emit_commit({});
}

LiveTextUpdate LiveTextContent::commit_accepted(LiveTextRevision revision) {
    // The highest accepted revision is recorded before the state test, so an acceptance counts
    // even when another commit is pending. Taking the maximum keeps it from falling: after 7, a
    // late 5 leaves 7.
    accepted_revision_ = std::max(accepted_revision_, revision);
    if (commit_state_ != LiveTextCommitState{LiveTextCommitState::Pending{revision}}) {
        return {};
    }
    commit_state_ = {LiveTextCommitState::Accepted{revision}};
    // Only a commit of the current text settles the divergence. If another stored text was
    // observed after the commit went out, the state is Diverged again and stays so.
    if (revision == revision_ && divergence_ == CommittedDivergence::Resolving) {
        divergence_ = CommittedDivergence::InSync;
    }
    return {effects::render<LiveTextContentEvent>(), std::nullopt};
}

LiveTextUpdate LiveTextContent::commit_rejected(LiveTextRevision revision) {
    // A refusal of an older revision is stale: the user has typed since.
    if (revision != revision_ ||
        commit_state_ != LiveTextCommitState{LiveTextCommitState::Pending{revision}}) {
        return {};
    }
    // The content is left alone, so the user keeps the refused text and a later flush can offer it
    // again.
    commit_state_ = {LiveTextCommitState::Rejected{revision}};
    return {effects::render<LiveTextContentEvent>(), std::nullopt};
}

LiveTextUpdate LiveTextContent::observe_committed(const std::string& stored) {
    // A text a refused save took back is the user's own until it is stored again.
    const bool was_in_step = !unsaved_reason_ && committed_ == content_.value;
    committed_ = stored;
    if (was_in_step && stored != content_.value) {
        // No edit of the user's own is outstanding: show what the workspace now holds.
        auto cancelled = cancel_timer();
        clear_rejection();
        content_ = TextContent{stored, ContentSource::System};
        // A new revision makes a late refusal of an earlier commit stale, so it cannot mark the
        // text just shown as rejected.
        revision_ = revision_.incremented();
        divergence_ = CommittedDivergence::InSync;
        return {with_render(std::move(cancelled)), std::nullopt};
    }
    const bool was_rejected = is_rejected();
    const bool was_in_sync = divergence_ == CommittedDivergence::InSync;
    Command command;
    // Suppose "a" was stored and the user typed "ab". Observing "ab" means the text is stored, so
    // the timer and any rejection go. Observing "c" keeps "ab" on screen and marks the field as
    // diverged.
    if (committed_ == content_.value) {
        divergence_ = CommittedDivergence::InSync;
        command = cancel_timer();
        clear_rejection();
        unsaved_reason_.reset();
    } else {
        divergence_ = CommittedDivergence::Diverged;
    }
    const bool in_sync = divergence_ == CommittedDivergence::InSync;
    // Most observations while the user types change nothing visible, so a render is added only if
    // a rejection was or is present, or the sync status has flipped.
    if (was_rejected || is_rejected() || was_in_sync != in_sync) {
        command = with_render(std::move(command));
    }
    return {std::move(command), std::nullopt};
}

LiveTextUpdate LiveTextContent::flush() {
    // The timer is not needed on any path below: the text is either committed now or needs no
    // further commit.
    auto cancelled = cancel_timer();
    if (is_rejected()) {
        // A refused text is offered again, even when it equals the stored one.
        return emit_commit(std::move(cancelled));
    }
    if (content_.value == committed_) {
        return {std::move(cancelled), std::nullopt};
    }
    // The committed text may lag behind an acceptance. If revision 3 was accepted but its text has
    // not been observed yet, this prevents a second commit of it. A divergence seen since then
    // calls for a new one.
    const bool stored =
        accepted_revision_ >= revision_ && divergence_ == CommittedDivergence::InSync;
    // Resolving is allowed here, because emit_commit sets it together with Pending. Only a stored
    // text that diverged after that makes the pending commit insufficient.
    const bool in_flight =
        commit_state_ == LiveTextCommitState{LiveTextCommitState::Pending{revision_}} &&
        divergence_ != CommittedDivergence::Diverged;
    if (stored || in_flight) {
        return {std::move(cancelled), std::nullopt};
    }
    return emit_commit(std::move(cancelled));
}

// The commit takes a copy of the text along with its revision, and the same revision becomes
// Pending, which is what a later acceptance or refusal is matched against.
LiveTextUpdate LiveTextContent::emit_commit(Command before) {
    LiveTextCommit commit{content_.value, revision_};
    commit_state_ = {LiveTextCommitState::Pending{revision_}};
    if (divergence_ != CommittedDivergence::InSync) {
        divergence_ = CommittedDivergence::Resolving;
    }
    return {with_render(std::move(before)), std::move(commit)};
}

runtime::Command<LiveTextContentEvent> LiveTextContent::cancel_timer() {
    if (!debounce_) {
        return {};
    }
    // The pending timer is forgotten before the clear request is answered, so that answer, or an
    // elapsed one already on its way, finds no timer to match and does nothing.
    const auto [id, generation] = *std::exchange(debounce_, std::nullopt);
    return effects::time::command::clear<LiveTextContentEvent>(
        id, [generation](effects::time::TimeResponse response) {
            return debounce_event(generation, response);
        });
}

// The reason stops observe_committed from replacing the text even when it equals the stored one,
// and the rejected state makes the next flush offer it again. Both last until an edit, or until
// the same text is observed as stored.
void LiveTextContent::keep_unsaved(effects::storage::StorageFailureKind reason) {
    unsaved_reason_ = reason;
    commit_state_ = {LiveTextCommitState::Rejected{revision_}};
}

// Only a rejection is reset to idle. A pending commit stays pending through further typing, so its
// acceptance can still be matched.
void LiveTextContent::clear_rejection() {
    if (is_rejected()) {
        commit_state_ = {LiveTextCommitState::Idle{}};
    }
}

}  // namespace orvella::workspace_activity::live_text
