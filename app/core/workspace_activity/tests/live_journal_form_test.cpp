// The journal form over one entry: its two live texts start from the stored ones, follow the
// stored entry and the answers to their commits, and tell when the entry may be completed or
// left.
#include "app/core/workspace_activity/screens/live_journal_form/live_journal_form.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/core/runtime/testing/probe.hpp"

namespace orvella::workspace_activity::screens::live_journal_form {
namespace {

using documents::work::entry::EntryDocument;
using forms::AutosaveTiming;
using forms::forms::text::content::ContentSource;
using forms::forms::text::content::TextContent;
using live_text::LiveTextContentEvent;
using live_text::LiveTextRevision;

// The document's fields run observations, sentiment, comments, while the parameters keep the two
// texts together; mind the order when adding a field. Each call generates a new occurrence id, so
// two versions of one document are better made by copying.
EntryDocument entry_document(std::optional<std::string> observations,
                             std::optional<std::string> comments,
                             std::optional<Sentiment> sentiment) {
    return {documents::id::OccurrenceId::generate(), std::move(observations), sentiment,
            std::move(comments), std::nullopt};
}

domain::workspace::StoredEntry stored(const EntryDocument& document) {
    return domain::workspace::StoredEntry::from_document(document, std::nullopt);
}

LiveTextContentEvent typed(std::string text) {
    return {LiveTextContentEvent::Edited{TextContent{std::move(text), ContentSource::User}}};
}

// Builds an answer addressed to this very form: its entry id and attachment are read from the
// form, so the tests vary just the field, the revision and the outcome. An empty failure means
// accepted; refused puts EntryEditRefused there.
tasks::EntryTextCommitResult result(const LiveJournalForm& form, tasks::EntryTextField field,
                                    std::uint64_t revision, bool refused = false) {
    return {form.entry_id(),
            form.attachment(),
            {revision},
            field,
            refused ? std::optional(tasks::EntryTextCommitFailureKind::EntryEditRefused)
                    : std::nullopt};
}

// The probe takes the command over, so callers move it in and can count it once.
std::size_t request_count(runtime::Command<LiveJournalFormEvent> command) {
    return runtime::testing::Probe<LiveJournalFormEvent>(std::move(command)).request_count();
}

TEST(LiveJournalForm, StartsFromTheStoredEntry) {
    const auto document = entry_document("went well", std::nullopt, Sentiment::Positive);
    const auto id = documents::id::EntryId::generate();
    // The attachment 4 and the debounce generation 9 differ so that a mix-up between them would
    // fail the checks below. Comments that were not stored start as an empty text, and both texts
    // count as coming from the system, not from typing.
    LiveJournalForm form(id, stored(document), 4, {9});

    EXPECT_EQ(form.observations(), (TextContent{"went well", ContentSource::System}));
    EXPECT_EQ(form.comments(), (TextContent{"", ContentSource::System}));
    EXPECT_EQ(form.sentiment(), Sentiment::Positive);
    EXPECT_EQ(form.entry_id(), id);
    EXPECT_EQ(form.attachment(), 4u);
    EXPECT_EQ(form.comments_text().debounce_generation(), live_text::DebounceGeneration{9});
}

TEST(LiveJournalForm, IsReadyForCompletionWithBothTextsAndASentiment) {
    struct Case {
        std::optional<std::string> observations;
        std::optional<std::string> comments;
        std::optional<Sentiment> sentiment;
        bool ready;
    };
    // All three parts are needed, and a missing text counts the same as an empty one. The test is
    // for emptiness, not for blankness: comments of a single space still make the entry ready.
    const std::vector<Case> cases{
        {"went well", "follow up", Sentiment::Neutral, true},
        {"went well", "follow up", std::nullopt, false},
        {std::nullopt, "follow up", Sentiment::Negative, false},
        {"went well", "", Sentiment::Positive, false},
        {"went well", " ", Sentiment::Positive, true},
    };
    for (const auto& test : cases) {
        const auto document = entry_document(test.observations, test.comments, test.sentiment);
        LiveJournalForm form(documents::id::EntryId::generate(), stored(document), 1, {1});
        EXPECT_EQ(form.is_ready_for_completion(), test.ready)
            << test.observations.value_or("-") << "/" << test.comments.value_or("-");
    }
}

TEST(LiveJournalForm, ObservingAnotherEntryIsRefusedAndChangesNothing) {
    const auto document = entry_document("went well", "follow up", Sentiment::Positive);
    LiveJournalForm form(documents::id::EntryId::generate(), stored(document), 1, {1});
    // Debounced typing changes the content but commits nothing yet. That leaves "went badly" shown
    // over the stored "went well", so the checks below can tell the two apart.
    static_cast<void>(form.update_observations(typed("went badly"), AutosaveTiming::Debounced));

    const auto other = entry_document("elsewhere", "other", Sentiment::Negative);
    // The freshly generated id cannot be the form's own, so the observation is turned down before
    // any of its values are taken over.
    auto refused = form.observe_entry(documents::id::EntryId::generate(), stored(other));

    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error(), "journal form observation targeted another entry");
    EXPECT_EQ(form.observations().value, "went badly");
    // Both layers of the field survive: the unsaved words above and the stored text beneath them.
    // Adopting even part of the other entry would show in one of these checks.
    EXPECT_EQ(form.observations_text().committed(), "went well");
    EXPECT_EQ(form.comments().value, "follow up");
    EXPECT_EQ(form.sentiment(), Sentiment::Positive);
}

TEST(LiveJournalForm, ObservingTheStoredEntryAdoptsItsTextsAndSentiment) {
    const auto document = entry_document("went well", std::nullopt, std::nullopt);
    const auto id = documents::id::EntryId::generate();
    LiveJournalForm form(id, stored(document), 1, {1});

    // Observations stay the same while the comments and the sentiment change, so just two parts
    // have something to adopt.
    const auto changed = entry_document("went well", "call back", Sentiment::Neutral);
    auto observed = form.observe_entry(id, stored(changed));

    ASSERT_TRUE(observed);
    // Adopting a stored value must not send it back as a commit, or each observation would cause
    // another save.
    EXPECT_TRUE(observed->text_commits.empty());
    EXPECT_TRUE(observed->sentiment_commits.empty());
    // The comments' adoption and the sentiment each ask for a render.
    EXPECT_EQ(request_count(std::move(observed->command)), 2u);
    EXPECT_EQ(form.comments(), (TextContent{"call back", ContentSource::System}));
    EXPECT_EQ(form.sentiment(), Sentiment::Neutral);

    // Observing the same entry again finds nothing different and asks for no render, so repeated
    // observations cost no redraw.
    auto again = form.observe_entry(id, stored(changed));
    ASSERT_TRUE(again);
    EXPECT_EQ(request_count(std::move(again->command)), 0u);
}

TEST(LiveJournalForm, CommitResultsReachOnlyTheTextTheyName) {
    const auto document = entry_document(std::nullopt, std::nullopt, std::nullopt);
    LiveJournalForm form(documents::id::EntryId::generate(), stored(document), 1, {1});
    // Immediate timing hands out each commit at once, and join puts both updates into one, which
    // is why two commits are expected. Each text counts its own revisions, so both are at revision
    // 1 and the field alone tells their answers apart.
    auto typed_both = form.update_observations(typed("a"), AutosaveTiming::Immediate);
    typed_both =
        std::move(typed_both).join(form.update_comments(typed("b"), AutosaveTiming::Immediate));
    ASSERT_EQ(typed_both.text_commits.size(), 2u);

    auto accepted = form.apply_commit_result(result(form, tasks::EntryTextField::Comments, 1));

    EXPECT_EQ(request_count(std::move(accepted.command)), 1u);
    using State = live_text::LiveTextCommitState;
    EXPECT_EQ(form.comments_text().commit_state(), (State{State::Accepted{{1}}}));
    // The observations wait at revision 1 too, yet the answer for the comments leaves them
    // pending.
    EXPECT_EQ(form.observations_text().commit_state(), (State{State::Pending{{1}}}));

    // The refusal goes the other way: it rejects the observations while the comments keep the
    // acceptance they already had.
    auto refused =
        form.apply_commit_result(result(form, tasks::EntryTextField::Observations, 1, true));
    EXPECT_EQ(request_count(std::move(refused.command)), 1u);
    EXPECT_TRUE(form.observations_text().is_rejected());
    EXPECT_EQ(form.comments_text().commit_state(), (State{State::Accepted{{1}}}));
}

TEST(LiveJournalForm, ExitRevisionsAreAcceptedOnlyOnceStored) {
    const auto document = entry_document(std::nullopt, std::nullopt, std::nullopt);
    LiveJournalForm form(documents::id::EntryId::generate(), stored(document), 1, {1});
    // An empty revision means that text has nothing to wait for on leaving. With both empty the
    // answer is yes from the start.
    const std::optional<LiveTextRevision> none;
    EXPECT_TRUE(form.has_accepted_exit_revisions(none, none));

    static_cast<void>(form.update_observations(typed("a"), AutosaveTiming::Immediate));
    const std::optional<LiveTextRevision> first{LiveTextRevision{1}};
    // Revision 1 of the observations is still pending, so leaving has to wait for it. Asked
    // without a revision, as on the next line, the same pending text does not hold the exit back.
    EXPECT_FALSE(form.has_accepted_exit_revisions(first, none));
    EXPECT_TRUE(form.has_accepted_exit_revisions(none, none));

    static_cast<void>(
        form.apply_commit_result(result(form, tasks::EntryTextField::Observations, 1)));
    EXPECT_TRUE(form.has_accepted_exit_revisions(first, none));

    static_cast<void>(form.update_comments(typed("b"), AutosaveTiming::Immediate));
    static_cast<void>(
        form.apply_commit_result(result(form, tasks::EntryTextField::Comments, 1, true)));
    // The accepted observations are not enough: the comments' revision 1 was refused, and a
    // refused revision does not count as stored.
    EXPECT_FALSE(form.has_accepted_exit_revisions(first, first));
}

TEST(LiveJournalForm, FlushCommitsObservationsBeforeComments) {
    const auto document = entry_document(std::nullopt, std::nullopt, std::nullopt);
    LiveJournalForm form(documents::id::EntryId::generate(), stored(document), 1, {1});
    // The comments are typed first on purpose. Flush still lists the observations first, so the
    // order comes from the form and not from the order of typing. Both edits are debounced, so
    // neither has been committed before the flush.
    static_cast<void>(form.update_comments(typed("later"), AutosaveTiming::Debounced));
    static_cast<void>(form.update_observations(typed("first"), AutosaveTiming::Debounced));

    auto flushed = form.flush();

    using Commit = LiveJournalFormTextCommit;
    // Each text is at its own revision 1, since the two counts are separate.
    const std::vector<Commit> expected{Commit{Commit::Observations{{"first", {1}}}},
                                       Commit{Commit::Comments{{"later", {1}}}}};
    EXPECT_EQ(flushed.text_commits, expected);
    EXPECT_EQ(
        to_string(AttachedLiveTextEvent{3, LiveTextContentEvent{LiveTextContentEvent::Flush{}}}),
        "form 3 flush");
}

}  // namespace
}  // namespace orvella::workspace_activity::screens::live_journal_form

namespace orvella::workspace_activity::screens::live_journal_form {
namespace {

// A text or sentiment stored, then taken back by a save the disk refused: the form keeps it with
// the reason while the entry shows the old value, and lets go once it is stored again.
TEST(LiveJournalForm, WhatARefusedSaveTookBackStaysUntilItIsStoredAgain) {
    using Kind = effects::storage::StorageFailureKind;
    enum class Part { Observations, Comments, Sentiment };
    // Six runs, each of the three parts with both reasons. The reason matters to the texts alone,
    // as keep_unsaved_sentiment takes none.
    for (const auto part : {Part::Observations, Part::Comments, Part::Sentiment}) {
        for (const auto reason : {Kind::DiskFull, Kind::NotWritable}) {
            SCOPED_TRACE(static_cast<int>(part) * 2 + static_cast<int>(reason));
            const auto before = entry_document("old notes", "old thoughts", Sentiment::Neutral);
            LiveJournalForm form(documents::id::EntryId::generate(), stored(before), 1, {1});
            // Copied from before, so that the two versions share their id and differ in the one
            // part under test.
            auto after = before;
            // The sentiment runs fall back to the observations here. Their text is left alone in
            // those runs, so the later checks also show that it does not end up rejected.
            const auto field = part == Part::Comments ? tasks::EntryTextField::Comments
                                                      : tasks::EntryTextField::Observations;
            if (part == Part::Sentiment) {
                form.set_sentiment(Sentiment::Positive);
                after.sentiment = Sentiment::Positive;
            } else {
                const auto typing =
                    field == tasks::EntryTextField::Observations
                        ? form.update_observations(typed("new words"), AutosaveTiming::Immediate)
                        : form.update_comments(typed("new words"), AutosaveTiming::Immediate);
                // The commit answered next is revision 1, so the typing must really have produced
                // one.
                ASSERT_EQ(typing.text_commits.size(), 1u);
                static_cast<void>(form.apply_commit_result(result(form, field, 1)));
                (field == tasks::EntryTextField::Observations ? after.observations
                                                              : after.comments) =
                    std::string("new words");
            }
            // The form sees the new value stored and has nothing left to wait for. The refused
            // save that follows has to bring the value back from that settled state.
            ASSERT_TRUE(form.observe_entry(form.entry_id(), stored(after)));

            // The form must be told to keep the value before it observes the old entry. With
            // nothing outstanding, a text that differs from the stored one is simply adopted, and
            // the new words would be gone.
            if (part == Part::Sentiment) {
                form.keep_unsaved_sentiment();
            } else {
                form.keep_unsaved_text(field, reason);
            }
            ASSERT_TRUE(form.observe_entry(form.entry_id(), stored(before)));
            // Held as a reference into the form, so the checks after the next observation read the
            // field's new state and not the one from here.
            const auto& text = field == tasks::EntryTextField::Observations
                                   ? form.observations_text()
                                   : form.comments_text();
            if (part == Part::Sentiment) {
                EXPECT_EQ(form.sentiment(), Sentiment::Positive);
                EXPECT_TRUE(form.is_sentiment_unsaved());
            } else {
                // The entry shows "old notes" or "old thoughts" again, but the field goes on
                // showing the new words, marked as rejected and with the reason it was given.
                EXPECT_EQ(text.content().value, "new words");
                EXPECT_TRUE(text.is_rejected());
                EXPECT_EQ(text.unsaved_reason(), reason);
            }

            // Seeing the kept value stored again ends the hold: the marks and the reason are
            // cleared without any new typing.
            ASSERT_TRUE(form.observe_entry(form.entry_id(), stored(after)));
            EXPECT_FALSE(form.is_sentiment_unsaved());
            EXPECT_FALSE(text.is_rejected());
            EXPECT_EQ(text.unsaved_reason(), std::nullopt);
            // The whole form is compared with the entry, so a hold on one part that disturbed the
            // other two would show too.
            EXPECT_EQ(form.observations().value, documents::view_or_empty(after.observations));
            EXPECT_EQ(form.comments().value, documents::view_or_empty(after.comments));
            EXPECT_EQ(form.sentiment(), after.sentiment);
        }
    }
}

}  // namespace
}  // namespace orvella::workspace_activity::screens::live_journal_form
