/*
 * Turns drafts and single-field edits of a journal entry into one EntryUpdate and writes it to the
 * document, once a completed entry is known to keep its observations, sentiment and comments. The
 * edit_entry functions and the single-field operations meet in apply_known, which checks the
 * fields as they would stand after the update and only then changes the entry. An entry counts as
 * completed through its occurrence, so each path first finds out the state of that occurrence.
 * EditEntryOperation reads it from the document, while the text and sentiment operations ask the
 * writer. A refused edit returns its error before update_entry is called.
 */
#include "app/core/domain/work/entry/edit.hpp"

#include <utility>

#include "app/core/domain/work/occurrence_work.hpp"
#include "app/core/domain/workspace/writer.hpp"
#include "app/core/primitives/white_space.hpp"
#include "lib/variant/overloaded.hpp"

namespace orvella::domain::work::entry {

namespace {

using documents::workspace::work::EntryUpdate;

error::Error missing_entry(const EntryId& entry_id) {
    return error::Error::missing("entry " + documents::id::to_string(entry_id));
}

// No text and text made up only of white space count the same, so "  " cannot stand in for a
// required text.
bool blank(const std::optional<std::string_view>& text) {
    return !text || primitives::text::trim_white_space(*text).empty();
}

std::optional<std::string> stored_text(const OptionalText& text) {
    return text ? std::optional<std::string>(text->as_str()) : std::nullopt;
}

// Returns a reference into one of its arguments, so both must outlive the use of the result. When
// T is itself optional, a set update holding none wins over the current value and reads as
// cleared.
template <class T>
const T& after_update(const std::optional<T>& update, const T& current) {
    return update ? *update : current;
}

// The outer optional says whether the field changes, the inner one whether it gets a text or is
// cleared. With "Met" stored, no update gives "Met", an update holding none gives none, and one
// holding "Called" gives "Called". The view borrows from the update or the entry, so use it before
// either is moved or changed.
std::optional<std::string_view> text_after_update(
    const std::optional<std::optional<std::string>>& update,
    const std::optional<documents::SharedText>& current) {
    if (update) {
        return *update ? std::optional<std::string_view>(**update) : std::nullopt;
    }
    return current ? std::optional<std::string_view>(current->view()) : std::nullopt;
}

// The fields a completed entry must keep after the update.
Result<void, error::Error> ensure_kept_fields(const EntryId& entry_id,
                                              const documents::work::entry::EntryDocument& entry,
                                              const EntryUpdate& update) {
    const auto refuse = [&](std::string_view field) {
        return error::refuse(error::Error::EntryNotEditable{
            entry_id, "completed entries require " + std::string(field)});
    };
    // Fields the update leaves alone are judged too: a comments-only update passes this step on
    // the stored observations. The first field that fails, in the order observations, sentiment,
    // comments, is the one named in the error.
    if (blank(text_after_update(update.observations, entry.observations))) {
        return refuse("observations");
    }
    if (!after_update(update.sentiment, entry.sentiment)) {
        return refuse("sentiment");
    }
    if (blank(text_after_update(update.comments, entry.comments))) {
        return refuse("comments");
    }
    return {};
}

// `completed`: whether the entry's occurrence is.
Result<operations::Nothing, error::Error> apply_known(WorkspaceDocument& document,
                                                      const EntryId& entry_id, EntryUpdate update,
                                                      bool completed) {
    const auto entry = document.entries.find(entry_id);
    if (entry == document.entries.end()) {
        return Unexpected(missing_entry(entry_id));
    }
    // The check has to come before the write, as it compares the update with the stored entry and
    // the update is moved away below.
    if (completed) {
        if (auto kept = ensure_kept_fields(entry_id, entry->second, update); !kept) {
            return Unexpected(std::move(kept).error());
        }
    }
    if (!document.update_entry(entry_id, std::move(update))) {
        return Unexpected(missing_entry(entry_id));
    }
    return operations::Nothing{};
}

Result<operations::Nothing, error::Error> apply_checked(workspace::WorkspaceWriter& writer,
                                                        const EntryId& entry_id,
                                                        EntryUpdate update) {
    auto& document = writer.document();
    const auto entry = document.entries.find(entry_id);
    if (entry == document.entries.end()) {
        return Unexpected(missing_entry(entry_id));
    }
    // Completion is asked of the writer here, not read from the document as edit_entry does.
    const bool completed = writer.occurrence_was_completed(entry->second.occurrence_id);
    return apply_known(document, entry_id, std::move(update), completed);
}

}  // namespace

// Each alternative of the draft has its own lambda, so a new kind of next step needs one here as
// well.
NextActionDocument NextActionDraft::to_document() const {
    return orvella::visit(
        orvella::Overloaded{
            [](const NewAction& action) {
                return NextActionDocument{NextActionDocument::NewActionDraft{action.draft}};
            },
            [](const Defer& defer) {
                return NextActionDocument{NextActionDocument::Defer{defer.date}};
            },
            [](const ExistingUpcoming& upcoming) {
                return NextActionDocument{
                    NextActionDocument::ExistingUpcoming{upcoming.occurrence_id}};
            },
        },
        value);
}

// Runs the field check alone and writes nothing. An entry whose occurrence is not completed
// accepts whatever the update holds, and a next action in the update is not looked at.
Result<void, error::Error> ensure_completed_entry_fields(const WorkspaceDocument& document,
                                                         const EntryId& entry_id,
                                                         const EntryUpdate& update) {
    const auto entry = document.entries.find(entry_id);
    if (entry == document.entries.end()) {
        return Unexpected(missing_entry(entry_id));
    }
    if (!occurrence_is_completed(document, entry->second.occurrence_id)) {
        return {};
    }
    return ensure_kept_fields(entry_id, entry->second, update);
}

Result<void, error::Error> edit_entry(WorkspaceDocument& document, const EntryId& entry_id,
                                      const EntryDraft& draft) {
    const auto entry = document.entries.find(entry_id);
    if (entry == document.entries.end()) {
        return Unexpected(missing_entry(entry_id));
    }
    // The lookup above serves only to reach the occurrence; the overload does the checks and the
    // write.
    return edit_entry(document, entry_id, draft,
                      occurrence_is_completed(document, entry->second.occurrence_id));
}

Result<void, error::Error> edit_entry(WorkspaceDocument& document, const EntryId& entry_id,
                                      const EntryDraft& draft, bool occurrence_completed) {
    // Tested before the next action rule, so an unknown entry is reported as missing and not as
    // one that cannot be edited.
    if (!document.entries.contains(entry_id)) {
        return Unexpected(missing_entry(entry_id));
    }
    // Clearing the next action is a change too and is refused like a new value. This rule stands
    // here because the field check in apply_known covers only texts and sentiment.
    if (draft.next_action.is_changed() && occurrence_completed) {
        return error::refuse(error::Error::EntryNotEditable{
            entry_id, "completed entries cannot change next action"});
    }
    EntryUpdate update;
    // An unchanged field skips its block and stays unset in the update. A cleared one still
    // assigns: stored_text gives an empty inner optional inside a set outer one, which means
    // "remove" and not "leave as is".
    if (const auto& observations = draft.observations.value()) {
        update.observations = stored_text(*observations);
    }
    if (const auto& sentiment = draft.sentiment.value()) {
        update.sentiment = *sentiment;
    }
    if (const auto& comments = draft.comments.value()) {
        update.comments = stored_text(*comments);
    }
    if (const auto& next_action = draft.next_action.value()) {
        // The empty optional clears the stored next action; leaving the member unassigned is what
        // keeps it.
        update.next_action = *next_action ? std::optional((*next_action)->to_document())
                                          : std::optional<NextActionDocument>();
    }
    auto applied = apply_known(document, entry_id, std::move(update), occurrence_completed);
    if (!applied) {
        return Unexpected(std::move(applied).error());
    }
    return {};
}

namespace edit {

Result<operations::Nothing, error::Error> EditEntryOperation::fulfill(
    workspace::WorkspaceWriter& writer) && {
    if (auto edited = edit_entry(writer.document(), entry_id, draft); !edited) {
        return Unexpected(std::move(edited).error());
    }
    return operations::Nothing{};
}

operations::TransactionImpact EditEntryOperation::transaction_impact(
    const WorkspaceDocument&) const {
    // The impact depends on the entry id alone, whichever fields the draft changes.
    return operations::entry_details_impact(entry_id);
}

Result<operations::AppliedOperation<operations::Nothing>, error::Error> EditEntryOperation::apply(
    workspace::WorkspaceWriter& writer, temporal::date::Date today) && {
    return writer.apply_typed(std::move(*this), today);
}

Result<operations::Nothing, error::Error> EditEntryTextOperation::fulfill(
    workspace::WorkspaceWriter& writer) && {
    // Only the chosen field is set, so the other text stays as stored. With no text the field is
    // set to cleared, which apply_checked refuses when the occurrence was completed.
    EntryUpdate update;
    (field == EntryTextField::Observations ? update.observations : update.comments) =
        stored_text(text);
    return apply_checked(writer, entry_id, std::move(update));
}

operations::TransactionImpact EditEntryTextOperation::transaction_impact(
    const WorkspaceDocument&) const {
    return operations::entry_details_impact(entry_id);
}

Result<operations::AppliedOperation<operations::Nothing>, error::Error>
EditEntryTextOperation::apply(workspace::WorkspaceWriter& writer, temporal::date::Date today) && {
    return writer.apply_typed(std::move(*this), today);
}

Result<operations::Nothing, error::Error> EditEntrySentimentOperation::fulfill(
    workspace::WorkspaceWriter& writer) && {
    // The member is set even when the sentiment is none, so none clears the stored value and does
    // not leave it unchanged.
    return apply_checked(writer, entry_id, {.sentiment = sentiment});
}

operations::TransactionImpact EditEntrySentimentOperation::transaction_impact(
    const WorkspaceDocument&) const {
    return operations::entry_details_impact(entry_id);
}

Result<operations::AppliedOperation<operations::Nothing>, error::Error>
EditEntrySentimentOperation::apply(workspace::WorkspaceWriter& writer,
                                   temporal::date::Date today) && {
    // Moves the operation into the writer, so it must not be used again after this call.
    return writer.apply_typed(std::move(*this), today);
}

}  // namespace edit

}  // namespace orvella::domain::work::entry
