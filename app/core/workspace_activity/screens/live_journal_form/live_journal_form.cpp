/*
 * Runs two live texts and a sentiment as one journal form. Typed events, stored entries, commit
 * answers and flushes each go into a LiveTextContent, and the wrap helpers tag what comes out,
 * both the command's events and the optional commit, with the text it belongs to. That tag lets a
 * later event or commit be led back to the same text. Updates from both texts are joined into one,
 * and the commits are returned to the caller, whose outcomes come back through
 * apply_commit_result.
 */
#include "app/core/workspace_activity/screens/live_journal_form/live_journal_form.hpp"

#include <utility>

#include "app/core/effects/request.hpp"

namespace orvella::workspace_activity::screens::live_journal_form {

namespace {

using forms::forms::text::content::ContentSource;
using forms::forms::text::content::TextContent;
using live_text::LiveTextContentEvent;

TextContent stored_text(const std::optional<documents::SharedText>& text) {
    return TextContent{std::string(documents::view_or_empty(text)), ContentSource::System};
}

// The live text's result as the form's, in the case of the text it came from.
template <class Case, class CommitCase>
LiveJournalFormUpdate wrap(live_text::LiveTextUpdate update) {
    // Only the command is moved out here, so update.commit can still be read below. The command's
    // events arrive later and are wrapped one by one: with the Observations case, an event of that
    // text's command comes back as an Observations event and not as a bare live-text event.
    LiveJournalFormUpdate wrapped{std::move(update.command).map([](LiveTextContentEvent event) {
                                      return LiveJournalFormEvent{Case{std::move(event)}};
                                  }),
                                  {},
                                  {}};
    // One live text gives at most one commit for each update, so text_commits holds none or one
    // here, and at most two once both texts are joined.
    if (update.commit) {
        wrapped.text_commits.push_back(
            LiveJournalFormTextCommit{CommitCase{std::move(*update.commit)}});
    }
    return wrapped;
}

LiveJournalFormUpdate wrap_observations(live_text::LiveTextUpdate update) {
    return wrap<LiveJournalFormEvent::Observations, LiveJournalFormTextCommit::Observations>(
        std::move(update));
}

LiveJournalFormUpdate wrap_comments(live_text::LiveTextUpdate update) {
    return wrap<LiveJournalFormEvent::Comments, LiveJournalFormTextCommit::Comments>(
        std::move(update));
}

bool exit_revision_stored(const live_text::LiveTextContent& text,
                          std::optional<live_text::LiveTextRevision> awaited) {
    if (!awaited) {
        return true;
    }
    using State = live_text::LiveTextCommitState;
    // All four tests must hold at once. With revision 4 awaited, an accepted revision of 4 or 6
    // meets the first and 3 does not; a commit state pending on 4 still fails, while one pending
    // on 5 does not fail the second test by itself. A rejected text, or one that differs from the
    // committed text, fails whatever its revisions are.
    return text.accepted_revision() >= *awaited &&
           text.commit_state() != State{State::Pending{*awaited}} && !text.is_rejected() &&
           text.divergence() == live_text::CommittedDivergence::InSync;
}

}  // namespace

// Consumes both updates. The result is returned by value as a new object, which is why callers may
// write update = std::move(update).join(...) onto the same variable.
LiveJournalFormUpdate LiveJournalFormUpdate::join(LiveJournalFormUpdate other) && {
    command.append(std::move(other.command));
    for (auto& commit : other.text_commits) {
        text_commits.push_back(std::move(commit));
    }
    for (auto& sentiment : other.sentiment_commits) {
        sentiment_commits.push_back(sentiment);
    }
    return std::move(*this);
}

std::string to_string(const AttachedLiveTextEvent& event) {
    return "form " + std::to_string(event.attachment) + " " + live_text::to_string(event.event);
}

// The entry must hold a document, which is read at once for all three values. Both texts start
// from the same debounce generation, and the sentiment starts as saved.
LiveJournalForm::LiveJournalForm(documents::id::EntryId entry_id,
                                 const domain::workspace::StoredEntry& entry,
                                 std::uint64_t attachment,
                                 live_text::DebounceGeneration first_generation)
    : entry_id_(entry_id),
      attachment_(attachment),
      observations_(stored_text(entry.document->observations), first_generation),
      comments_(stored_text(entry.document->comments), first_generation),
      sentiment_(entry.document->sentiment) {}

LiveJournalFormUpdate LiveJournalForm::update_observations(LiveTextContentEvent event,
                                                           forms::AutosaveTiming timing) {
    return wrap_observations(observations_.update(std::move(event), timing));
}

LiveJournalFormUpdate LiveJournalForm::update_comments(LiveTextContentEvent event,
                                                       forms::AutosaveTiming timing) {
    return wrap_comments(comments_.update(std::move(event), timing));
}

Result<LiveJournalFormUpdate, std::string> LiveJournalForm::observe_entry(
    const documents::id::EntryId& entry_id, const domain::workspace::StoredEntry& entry) {
    // Checked before either text is touched, which is what leaves the form unchanged on a refusal.
    if (entry_id != entry_id_) {
        return Unexpected(std::string("journal form observation targeted another entry"));
    }
    auto update = wrap_observations(observations_.observe_committed(
        std::string(documents::view_or_empty(entry.document->observations))));
    update = std::move(update).join(wrap_comments(comments_.observe_committed(
        std::string(documents::view_or_empty(entry.document->comments)))));
    LiveJournalFormUpdate sentiment;
    // Equal values clear the unsaved mark, however they came to match. If they differ and the pick
    // is not marked unsaved, the stored sentiment replaces it and a render is asked for. If they
    // differ and the pick is marked, nothing happens and the pick stays on display.
    if (entry.document->sentiment == sentiment_) {
        sentiment_unsaved_ = false;
    } else if (!sentiment_unsaved_) {
        sentiment_ = entry.document->sentiment;
        sentiment.command = effects::render<LiveJournalFormEvent>();
    }
    return std::move(update).join(std::move(sentiment));
}

// Any field other than Observations goes to the comments, as it does in apply_commit_result.
void LiveJournalForm::keep_unsaved_text(tasks::EntryTextField field,
                                        effects::storage::StorageFailureKind reason) {
    (field == tasks::EntryTextField::Observations ? observations_ : comments_).keep_unsaved(reason);
}

// Turns the answer into an ordinary live-text event and sends it down the same path as typing. The
// revision tells the text which commit is answered; of a failure, only the fact that there was one
// is passed on.
LiveJournalFormUpdate LiveJournalForm::apply_commit_result(
    const tasks::EntryTextCommitResult& result) {
    // The answer rules are the live text's own; the timing plays no part in them.
    LiveTextContentEvent answer =
        result.failure
            ? LiveTextContentEvent{LiveTextContentEvent::CommitRejected{result.revision}}
            : LiveTextContentEvent{LiveTextContentEvent::CommitAccepted{result.revision}};
    if (result.field == tasks::EntryTextField::Observations) {
        return update_observations(std::move(answer), forms::AutosaveTiming::Debounced);
    }
    return update_comments(std::move(answer), forms::AutosaveTiming::Debounced);
}

bool LiveJournalForm::is_ready_for_completion() const {
    return !observations_.content().value.empty() && sentiment_.has_value() &&
           !comments_.content().value.empty();
}

bool LiveJournalForm::has_accepted_exit_revisions(
    std::optional<live_text::LiveTextRevision> observations_revision,
    std::optional<live_text::LiveTextRevision> comments_revision) const {
    return exit_revision_stored(observations_, observations_revision) &&
           exit_revision_stored(comments_, comments_revision);
}

LiveJournalFormUpdate LiveJournalForm::flush() {
    // Both texts are flushed even when the first has no commit to give, so the joined update
    // covers the whole form.
    auto update = wrap_observations(observations_.flush());
    return std::move(update).join(wrap_comments(comments_.flush()));
}

}  // namespace orvella::workspace_activity::screens::live_journal_form
