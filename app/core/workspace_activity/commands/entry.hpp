// The shared core of writing a journal entry: saving changes to a draft entry, and completing
// it with its observations, sentiment, comments and next step. Both check the request against
// the workspace, build the domain's entry draft and apply it through a workspace store.
#pragma once

#include <optional>
#include <string>

#include "app/core/domain/work/entry/draft.hpp"
#include "app/core/domain/workspace/reader.hpp"
#include "app/core/workspace_activity/store/workspace_store.hpp"
#include "lib/variant/variant.hpp"

namespace orvella::workspace_activity::commands::entry {

using documents::work::reaction::Sentiment;

// The requested next step of an entry.
struct NextActionChoice {
    struct Unchanged {
        friend bool operator==(const Unchanged&, const Unchanged&) = default;
    };
    struct Clear {
        friend bool operator==(const Clear&, const Clear&) = default;
    };
    struct Defer {
        temporal::date::Date date;
        friend bool operator==(const Defer&, const Defer&) = default;
    };
    struct Event {
        std::string name;
        temporal::date::Date date;
        friend bool operator==(const Event&, const Event&) = default;
    };
    Variant<Unchanged, Clear, Defer, Event> value;
    friend bool operator==(const NextActionChoice&, const NextActionChoice&) = default;
};

struct JournalChanges {
    documents::OperationValue<std::string> observations;
    // Changed to none clears the sentiment.
    documents::OperationValue<std::optional<Sentiment>> sentiment;
    documents::OperationValue<std::string> comments;
};

enum class EntryCommandFailure {
    NotFound,
    Completed,
    NextActionLocked,
    NextActionNotNeeded,
    NextActionIncomplete,
    NextActionRequired,
    JournalIncomplete,
    Rejected,
};

// "not found", "completed", "next action locked", … "rejected".
std::string to_string(EntryCommandFailure failure);

// Why a command wrote nothing, with the domain's refusal when it was the domain that refused.
struct EntryCommandRefusal {
    EntryCommandFailure failure;
    std::optional<domain::error::Error> refusal;
};

// Unchanged keeps the stored next step; changed to none clears it.
using NextActionPatch =
    documents::OperationValue<std::optional<domain::work::entry::NextActionDraft>>;
using NextActionChange = Result<NextActionPatch, EntryCommandFailure>;

// The entry while it is still a draft.
Result<documents::id::EntryId, EntryCommandFailure> draft_entry_id(
    const domain::workspace::WorkspaceReader& reader, const documents::id::EntryId& entry);
NextActionChange next_action_change(const domain::workspace::WorkspaceReader& reader,
                                    const documents::id::EntryId& entry,
                                    const NextActionChoice& choice);
// Texts are not trimmed here; an empty one clears its field.
domain::work::entry::EntryDraft entry_draft(const JournalChanges& changes,
                                            NextActionPatch next_action);

struct SaveDraftEntryCommand {
    NextActionChoice next_action;
    JournalChanges changes;
    documents::id::EntryId entry;

    // Nothing to change leaves the document untouched.
    Result<std::monostate, EntryCommandRefusal> execute(WorkspaceStore& store) &&;
};

struct CompleteEntryCommand {
    NextActionChoice next_action;
    JournalChanges changes;
    documents::id::EntryId entry;

    struct CompletionDraft {
        documents::id::EntryId entry;
        // None when nothing is to be saved before completing.
        std::optional<domain::work::entry::EntryDraft> draft;
    };

    Result<CompletionDraft, EntryCommandFailure> completion_draft(
        const domain::workspace::WorkspaceReader& reader) const;
    Result<std::monostate, EntryCommandFailure> check(
        const domain::workspace::WorkspaceReader& reader) const;
    // The next step alone, leaving the journal values aside.
    Result<std::monostate, EntryCommandFailure> check_next_action(
        const domain::workspace::WorkspaceReader& reader) const;
    Result<std::monostate, EntryCommandRefusal> execute(WorkspaceStore& store,
                                                        temporal::time::Instant completed_at,
                                                        temporal::date::Date today) &&;
};

}  // namespace orvella::workspace_activity::commands::entry
