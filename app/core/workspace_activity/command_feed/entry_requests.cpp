/*
 * Turns journal changes into the payloads for completing an entry and for correcting a completed
 * one. Both describe sentiment through the same three-way edit, but they start from different
 * material: a completion holds changes and a next action choice, a correction holds a draft of the
 * entry's values. Nothing here reads or alters the workspace.
 */
#include "app/core/workspace_activity/command_feed/entry_requests.hpp"

#include <type_traits>

#include "app/core/domain/concrete_operation_value/operation_values.hpp"
#include "app/core/domain/date_value/date_value.hpp"
#include "app/core/domain_identifiers/id_value.hpp"

namespace orvella::workspace_activity::command_feed {

namespace entry_payload = orvella::commands::update_entry;
using commands::entry::NextActionChoice;

entry_payload::JournalNextActionEdit journal_next_action_edit(const NextActionChoice& choice) {
    using Edit = entry_payload::JournalNextActionEdit;
    // The choice is settled by type at compile time. The last branch takes whichever alternative
    // is left and needs a name and a date from it, so a new alternative should get its own branch
    // ahead of it.
    return orvella::visit(
        [](const auto& chosen) -> Edit {
            using Chosen = std::decay_t<decltype(chosen)>;
            if constexpr (std::is_same_v<Chosen, NextActionChoice::Unchanged>) {
                return {Edit::Unchanged{}};
            } else if constexpr (std::is_same_v<Chosen, NextActionChoice::Clear>) {
                return {Edit::Clear{}};
            } else if constexpr (std::is_same_v<Chosen, NextActionChoice::Defer>) {
                return {Edit::Deferred{domain::date_value::DateValue::from(chosen.date)}};
            } else {
                return {
                    Edit::Schedule{chosen.name, domain::date_value::DateValue::from(chosen.date)}};
            }
        },
        choice.value);
}

entry_payload::SentimentEdit sentiment_edit(
    const documents::OperationValue<std::optional<documents::work::reaction::Sentiment>>& patch) {
    using SentimentEdit = entry_payload::SentimentEdit;
    // Two layers are told apart here. The outer one says whether the sentiment was touched, the
    // inner one whether a sentiment remains: untouched gives Unchanged, touched but empty gives
    // Clear, touched with a value gives Set.
    if (const auto& changed = patch.value()) {
        return *changed ? SentimentEdit{SentimentEdit::Set{**changed}}
                        : SentimentEdit{SentimentEdit::Clear{}};
    }
    return {SentimentEdit::Unchanged{}};
}

entry_payload::JournalEdit journal_edit(const commands::entry::JournalChanges& changes,
                                        const NextActionChoice& choice) {
    // Observations and comments are passed on as they are; only the sentiment and the next action
    // need translating.
    return {changes.observations, sentiment_edit(changes.sentiment), changes.comments,
            journal_next_action_edit(choice)};
}

orvella::commands::complete_entry::EntryCompletion entry_completion(
    const commands::entry::CompleteEntryCommand& command) {
    return {domain_identifiers::EntryIdValue::from(command.entry),
            journal_edit(command.changes, command.next_action)};
}

orvella::commands::request::CommandRequest entry_correction(
    const workflows::edit_completed_entry::EditCompletedEntryAttempt& attempt) {
    namespace operation_values = domain::concrete_operation_value;
    const auto& draft = attempt.draft;
    // A correction leaves the next action alone, so that part is fixed to Unchanged. The draft's
    // texts are plain optional values rather than changes, hence the conversion each one goes
    // through.
    return {orvella::commands::request::CommandRequest::UpdateEntry{
        {domain_identifiers::EntryIdValue::from(attempt.workflow.entry),
         {operation_values::from_optional_text(draft.observations),
          sentiment_edit(draft.sentiment),
          operation_values::from_optional_text(draft.comments),
          {entry_payload::JournalNextActionEdit::Unchanged{}}}}}};
}

}  // namespace orvella::workspace_activity::command_feed
