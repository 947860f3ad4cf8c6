// Editing a journal entry. A completed entry stays complete: its texts and sentiment can change
// but not be removed or blanked, and its next action is frozen.
#pragma once

#include <optional>

#include "app/core/documents/workspace/work/entry_update.hpp"
#include "app/core/domain/operations/fulfill.hpp"
#include "app/core/domain/work/entry/draft.hpp"
#include "app/core/domain/work/materialization.hpp"

namespace orvella::domain::work::entry {

// Refuses an update that would leave a completed entry without observations, a sentiment or
// comments ("completed entries require {field}").
Result<void, error::Error> ensure_completed_entry_fields(
    const WorkspaceDocument& document, const EntryId& entry_id,
    const documents::workspace::work::EntryUpdate& update);
// Texts are stored untrimmed; a completed entry's next action cannot change.
Result<void, error::Error> edit_entry(WorkspaceDocument& document, const EntryId& entry_id,
                                      const EntryDraft& draft);
// As above, with whether the entry's occurrence is completed already known.
Result<void, error::Error> edit_entry(WorkspaceDocument& document, const EntryId& entry_id,
                                      const EntryDraft& draft, bool occurrence_completed);

namespace edit {

struct EditEntryOperation {
    using Output = operations::Nothing;

    EntryId entry_id;
    EntryDraft draft;

    Result<Output, error::Error> fulfill(workspace::WorkspaceWriter& writer) &&;
    operations::TransactionImpact transaction_impact(const WorkspaceDocument& before) const;
    Result<operations::AppliedOperation<Output>, error::Error> apply(
        workspace::WorkspaceWriter& writer, temporal::date::Date today) &&;
};

enum class EntryTextField { Observations, Comments };

struct EditEntryTextOperation {
    using Output = operations::Nothing;

    // None clears.
    OptionalText text;
    EntryId entry_id;
    EntryTextField field = EntryTextField::Observations;

    // A text set only adds content to the entry: see EditEntrySentimentOperation.
    bool leaves_work_alone() const { return text.has_value(); }
    Result<Output, error::Error> fulfill(workspace::WorkspaceWriter& writer) &&;
    operations::TransactionImpact transaction_impact(const WorkspaceDocument& before) const;
    Result<operations::AppliedOperation<Output>, error::Error> apply(
        workspace::WorkspaceWriter& writer, temporal::date::Date today) &&;
};

struct EditEntrySentimentOperation {
    using Output = operations::Nothing;

    // None clears.
    std::optional<Sentiment> sentiment;
    EntryId entry_id;

    // Setting a value only adds content to the entry. The one rule of the repair that reads
    // entry content keeps a run of duplicate open occurrences only while two or more of them
    // have content, so more content cannot break it; clearing can, and takes the whole repair.
    bool leaves_work_alone() const { return sentiment.has_value(); }
    Result<Output, error::Error> fulfill(workspace::WorkspaceWriter& writer) &&;
    operations::TransactionImpact transaction_impact(const WorkspaceDocument& before) const;
    Result<operations::AppliedOperation<Output>, error::Error> apply(
        workspace::WorkspaceWriter& writer, temporal::date::Date today) &&;
};

}  // namespace edit

}  // namespace orvella::domain::work::entry
