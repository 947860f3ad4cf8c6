/*
 * Holds a journal entry's values while they are edited and turns them into a checked result.
 * `seeded` fills the form, `update` applies one edit at a time without judging it, and `resolve`
 * does the checking without altering the form, so it can be called after any edit.
 */
#include "app/core/workspace_activity/workflows/journal_entry_form.hpp"

#include <utility>

#include "lib/variant/overloaded.hpp"

namespace orvella::workspace_activity::workflows::journal_entry_form {

namespace {

using forms::forms::text::content::ContentSource;
using forms::forms::text::content::TextContent;

}  // namespace

std::string to_string(const JournalEntryFormEvent& event) {
    using Event = JournalEntryFormEvent;
    using forms::forms::text::content::to_string;
    return orvella::visit(
        orvella::Overloaded{
            [](const Event::EditObservations& e) { return "observations " + to_string(e.content); },
            [](const Event::SelectSentiment& e) {
                return "sentiment " +
                       std::string(documents::work::reaction::to_string(e.sentiment));
            },
            [](const Event::EditComments& e) { return "comments " + to_string(e.content); }},
        event.value);
}

// An empty `sentiment` is allowed here, but the form does not resolve until one is selected.
JournalEntryForm JournalEntryForm::seeded(std::string observations,
                                          std::optional<Sentiment> sentiment,
                                          std::string comments) {
    JournalEntryForm form;
    form.observations.set_content(TextContent{std::move(observations), ContentSource::System});
    form.comments.set_content(TextContent{std::move(comments), ContentSource::System});
    form.sentiment = sentiment;
    return form;
}

// The event is taken by value so that the branches can move its text into the fields. A selected
// sentiment can be replaced but no event clears it.
void JournalEntryForm::update(JournalEntryFormEvent event) {
    using Event = JournalEntryFormEvent;
    orvella::visit(
        orvella::Overloaded{
            [this](Event::EditObservations& e) { observations.set_content(std::move(e.content)); },
            [this](Event::SelectSentiment& e) { sentiment = e.sentiment; },
            [this](Event::EditComments& e) { comments.set_content(std::move(e.content)); }},
        event.value);
}

// With blank observations and no sentiment the answer is ObservationsInvalid; once the
// observations are filled in it becomes SentimentMissing.
Result<ResolvedJournal, JournalFormError> JournalEntryForm::resolve() const {
    auto resolved_observations = observations.resolved_trimmed_text();
    if (!resolved_observations) {
        return Unexpected(
            JournalFormError{JournalFormError::ObservationsInvalid{resolved_observations.error()}});
    }
    if (!sentiment) {
        return Unexpected(JournalFormError{JournalFormError::SentimentMissing{}});
    }
    auto resolved_comments = comments.resolved_trimmed_text();
    if (!resolved_comments) {
        return Unexpected(
            JournalFormError{JournalFormError::CommentsInvalid{resolved_comments.error()}});
    }
    // Observations and comments have the same type, so swapping them here would still compile; the
    // order must follow the fields of ResolvedJournal.
    return ResolvedJournal{std::move(*resolved_observations), std::move(*resolved_comments),
                           *sentiment};
}

}  // namespace orvella::workspace_activity::workflows::journal_entry_form
