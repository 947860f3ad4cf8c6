/*
 * Turns a journal request into a domain entry draft and applies it, either as a plain edit or as a
 * completion. Both paths first confirm that the entry is still a draft, then work out a patch for
 * the next step from the entry's state, and only then combine it with the text and sentiment
 * changes. Completion adds two demands: a next step where the entry lacks one, and a journal with
 * all three values. Every check reads through a WorkspaceReader, and the store is changed only by
 * the last call of each execute.
 */
#include "app/core/workspace_activity/commands/entry.hpp"

#include <utility>

#include "app/core/domain/work/entry/edit.hpp"
#include "app/core/domain/work/entry/operations.hpp"
#include "app/core/workspace_activity/activity_commits/helpers.hpp"
#include "app/core/workspace_activity/screens/tasks/entry_next_action_state.hpp"
#include "app/core/workspace_activity/trimmed_text.hpp"
#include "lib/log/log.hpp"
#include "lib/variant/overloaded.hpp"

namespace orvella::workspace_activity::commands::entry {

namespace {

constexpr const char* kEntryCommandTarget = "workspace_activity::commands::entry";

using domain::work::entry::NextActionDraft;
using screens::tasks::EntryNextActionState;
using Choice = NextActionChoice;

// Text that is empty once trimmed counts as missing.
bool blank(std::string_view text) {
    return trimmed_text(text).empty();
}

// Whether the entry already records exactly the requested next step.
bool records(const documents::work::entry::EntryDocument& entry, const Choice& choice) {
    using Recorded = documents::work::entry::NextActionDocument;
    if (!entry.next_action) {
        return false;
    }
    if (const auto* defer = orvella::get_if<Choice::Defer>(&choice.value)) {
        const auto* stored = orvella::get_if<Recorded::Defer>(&entry.next_action->value);
        return stored != nullptr && stored->date == defer->date;
    }
    // Unchanged and Clear requests leave this pointer null and so never count as recorded.
    const auto* event = orvella::get_if<Choice::Event>(&choice.value);
    const auto* stored = orvella::get_if<Recorded::NewActionDraft>(&entry.next_action->value);
    if (event == nullptr || stored == nullptr) {
        return false;
    }
    const auto* once = orvella::get_if<documents::work::schedule::Schedule::OneTime>(
        &stored->draft.schedule.value);
    // A request carries a single date, so a stored draft on any schedule but a one-time one does
    // not match, even under the same name.
    return stored->draft.name == event->name && once != nullptr && once->date == event->date;
}

bool is_missing(const EntryNextActionState& state) {
    return orvella::holds_alternative<EntryNextActionState::Missing>(state.value);
}

// The value of a text the completion would store: the request's when changed, else the entry's.
bool written(const documents::OperationValue<std::string>& change,
             const std::optional<documents::SharedText>& stored) {
    // A changed text replaces the stored one, so the stored text is not consulted. With "Fine"
    // stored and a change to an empty text, the answer is false.
    if (change.is_changed()) {
        return !blank(*change.value());
    }
    return stored && !blank(*stored);
}

documents::OperationValue<domain::work::entry::OptionalText> text_patch(
    const documents::OperationValue<std::string>& change) {
    return change.map([](const std::string& text) {
        return primitives::string::NonEmptyString::from_optional(text);
    });
}

// The next-step decision of a completion: the entry's state turns an unchanged request into a
// cleared one, or into the failure that a next step is required.
Result<std::pair<documents::id::EntryId, NextActionPatch>, EntryCommandFailure>
completion_next_action(const CompleteEntryCommand& command,
                       const domain::workspace::WorkspaceReader& reader) {
    auto entry = draft_entry_id(reader, command.entry);
    if (!entry) {
        return Unexpected(entry.error());
    }
    const auto state = EntryNextActionState::for_entry(reader, *entry);
    auto change = next_action_change(reader, *entry, command.next_action);
    if (!change) {
        return Unexpected(change.error());
    }
    // An unchanged patch can come from an Unchanged request, from a Clear with nothing to clear,
    // or from a step the entry already records. If the state is Missing, it fails the completion,
    // so a Clear that is accepted when saving a draft still ends here as NextActionRequired. In
    // states other than the two tested, the patch stays unchanged.
    if (!change->is_changed()) {
        if (const auto* defined =
                orvella::get_if<EntryNextActionState::AlreadyDefined>(&state.value)) {
            // The later occurrence is the next step. Completing with no next step at all would
            // be refused by the completion rules, so it is named rather than cleared.
            *change = NextActionPatch::changed(
                NextActionDraft{NextActionDraft::ExistingUpcoming{defined->occurrence_id}});
        } else if (is_missing(state)) {
            return Unexpected(EntryCommandFailure::NextActionRequired);
        }
    }
    return std::pair{*entry, std::move(*change)};
}

}  // namespace

std::string to_string(EntryCommandFailure failure) {
    switch (failure) {
        case EntryCommandFailure::NotFound:
            return "not found";
        case EntryCommandFailure::Completed:
            return "completed";
        case EntryCommandFailure::NextActionLocked:
            return "next action locked";
        case EntryCommandFailure::NextActionNotNeeded:
            return "next action not needed";
        case EntryCommandFailure::NextActionIncomplete:
            return "next action incomplete";
        case EntryCommandFailure::NextActionRequired:
            return "next action required";
        case EntryCommandFailure::JournalIncomplete:
            return "journal incomplete";
        // Rejected leaves the switch, so the final return also gives a text for a value outside
        // the enumerators.
        case EntryCommandFailure::Rejected:
            break;
    }
    return "rejected";
}

// Returns the resolved id, which the callers use for their later reads and for the operation. An
// entry with a completion time is reported as Completed, so neither saving nor completing goes
// further with it.
Result<documents::id::EntryId, EntryCommandFailure> draft_entry_id(
    const domain::workspace::WorkspaceReader& reader, const documents::id::EntryId& entry) {
    auto resolved = reader.resolve_entry(entry);
    if (!resolved) {
        return Unexpected(EntryCommandFailure::NotFound);
    }
    const auto stored = reader.entry(*resolved);
    if (!stored) {
        return Unexpected(EntryCommandFailure::NotFound);
    }
    if (stored->completed_at) {
        return Unexpected(EntryCommandFailure::Completed);
    }
    return *resolved;
}

namespace {

// A deferral or a new event for the entry: refused while it needs no next action, unchanged when
// it already records this one, else the patch `plan` makes.
template <class Plan>
NextActionChange planned(const domain::workspace::WorkspaceReader& reader,
                         const documents::id::EntryId& entry, const NextActionChoice& choice,
                         Plan plan) {
    const auto stored = reader.entry(entry);
    if (!stored) {
        return Unexpected(EntryCommandFailure::NotFound);
    }
    // This test has to come before the state test. A repeat of the recorded step passes as
    // unchanged here, whereas the state test would turn it away as not needed once the entry is no
    // longer Missing a step.
    if (records(*stored->document, choice)) {
        return NextActionPatch::unchanged();
    }
    if (!is_missing(EntryNextActionState::for_entry(reader, entry))) {
        return Unexpected(EntryCommandFailure::NextActionNotNeeded);
    }
    return plan();
}

}  // namespace

// Computes the patch without applying it. The two choices that add a step go through planned,
// while Unchanged and Clear are settled on the spot.
NextActionChange next_action_change(const domain::workspace::WorkspaceReader& reader,
                                    const documents::id::EntryId& entry,
                                    const NextActionChoice& choice) {
    return orvella::visit(
        Overloaded{
            [](const Choice::Unchanged&) -> NextActionChange {
                return NextActionPatch::unchanged();
            },
            [&](const Choice::Clear&) -> NextActionChange {
                // Clear never produces a changed patch. It is accepted as unchanged when there is
                // no step to remove, and any other state answers NextActionLocked.
                const auto state = EntryNextActionState::for_entry(reader, entry);
                if (is_missing(state) ||
                    orvella::holds_alternative<EntryNextActionState::NotRequired>(state.value)) {
                    return NextActionPatch::unchanged();
                }
                return Unexpected(EntryCommandFailure::NextActionLocked);
            },
            [&](const Choice::Defer& defer) {
                return planned(reader, entry, choice, [&]() -> NextActionChange {
                    return NextActionPatch::changed(
                        activity_commits::entry_next_action_from_commit(defer));
                });
            },
            [&](const Choice::Event& event) -> NextActionChange {
                // The name is tested before the entry is looked at, so a blank one answers
                // NextActionIncomplete whatever state the entry is in.
                if (blank(event.name)) {
                    return Unexpected(EntryCommandFailure::NextActionIncomplete);
                }
                // The draft is built inside the callback, so that work happens only after planned
                // has found the step both new and needed. The name goes in trimmed.
                return planned(reader, entry, choice, [&]() -> NextActionChange {
                    auto draft = activity_commits::entry_next_action_from_commit(
                        reader, entry,
                        Choice::Event{std::string(trimmed_text(event.name)), event.date});
                    if (!draft) {
                        return Unexpected(EntryCommandFailure::NextActionIncomplete);
                    }
                    return NextActionPatch::changed(std::move(*draft));
                });
            },
        },
        choice.value);
}

// The sentiment change passes through as it is, while both texts are converted to optional
// non-empty strings. The next step must already be decided, as it is only moved in.
domain::work::entry::EntryDraft entry_draft(const JournalChanges& changes,
                                            NextActionPatch next_action) {
    return {text_patch(changes.observations), changes.sentiment, text_patch(changes.comments),
            std::move(next_action)};
}

// Saving does not ask for a complete journal: missing texts, a missing sentiment or a missing next
// step are all accepted here and matter only on completion.
Result<std::monostate, EntryCommandRefusal> SaveDraftEntryCommand::execute(
    WorkspaceStore& store) && {
    const auto reader = store.reader();
    auto id = draft_entry_id(reader, entry);
    if (!id) {
        return Unexpected(EntryCommandRefusal{id.error(), std::nullopt});
    }
    auto change = next_action_change(reader, *id, next_action);
    if (!change) {
        return Unexpected(EntryCommandRefusal{change.error(), std::nullopt});
    }
    auto draft = entry_draft(changes, std::move(*change));
    // All four parts must be unchanged to skip the operation. For example, a request that only
    // repeats the recorded deferral arrives here with nothing changed and succeeds without
    // touching the store.
    if (!draft.observations.is_changed() && !draft.sentiment.is_changed() &&
        !draft.comments.is_changed() && !draft.next_action.is_changed()) {
        return std::monostate{};
    }
    auto applied =
        store.apply_operation(domain::work::entry::edit::EditEntryOperation{*id, std::move(draft)});
    if (!applied) {
        // The log line reads the error before the return below moves it into the refusal.
        ORVELLA_LOG_WARN(kEntryCommandTarget, "save draft entry command failed: " +
                                                  domain::error::to_string(applied.error()));
        return Unexpected(
            EntryCommandRefusal{EntryCommandFailure::Rejected, std::move(applied).error()});
    }
    return std::monostate{};
}

// The next step is decided before the journal is examined, so an entry lacking both reports
// NextActionRequired and not JournalIncomplete. The same function serves check and execute, which
// keeps their answers alike for the same workspace.
Result<CompleteEntryCommand::CompletionDraft, EntryCommandFailure>
CompleteEntryCommand::completion_draft(const domain::workspace::WorkspaceReader& reader) const {
    auto decided = completion_next_action(*this, reader);
    if (!decided) {
        return Unexpected(decided.error());
    }
    auto& [id, next] = *decided;
    const auto stored = reader.entry(id);
    if (!stored) {
        return Unexpected(EntryCommandFailure::NotFound);
    }
    const auto& document = *stored->document;
    // The outer value is the change and the inner one the sentiment. A change to none therefore
    // counts as no sentiment, even when the entry has one stored.
    const bool sentiment = changes.sentiment.is_changed() ? changes.sentiment.value()->has_value()
                                                          : document.sentiment.has_value();
    // Each of the three values may come from the request or from the entry, so an unchanged
    // request can complete an entry whose journal was saved earlier.
    if (!written(changes.observations, document.observations) || !sentiment ||
        !written(changes.comments, document.comments)) {
        return Unexpected(EntryCommandFailure::JournalIncomplete);
    }
    auto draft = entry_draft(changes, std::move(next));
    // An empty draft still leads to a completion: execute passes the none on, and the operation
    // runs without edits to save.
    if (!draft.observations.is_changed() && !draft.sentiment.is_changed() &&
        !draft.comments.is_changed() && !draft.next_action.is_changed()) {
        return CompletionDraft{id, std::nullopt};
    }
    return CompletionDraft{id, std::move(draft)};
}

Result<std::monostate, EntryCommandFailure> CompleteEntryCommand::check(
    const domain::workspace::WorkspaceReader& reader) const {
    return completion_draft(reader).transform([](const auto&) { return std::monostate{}; });
}

Result<std::monostate, EntryCommandFailure> CompleteEntryCommand::check_next_action(
    const domain::workspace::WorkspaceReader& reader) const {
    // A missing or already completed entry still fails here, because deciding the next step starts
    // with draft_entry_id.
    return completion_next_action(*this, reader).transform([](const auto&) {
        return std::monostate{};
    });
}

Result<std::monostate, EntryCommandRefusal> CompleteEntryCommand::execute(
    WorkspaceStore& store, temporal::time::Instant completed_at, temporal::date::Date today) && {
    // The draft is prepared again from the current store, so an earlier check is not relied on if
    // the workspace has changed since.
    auto prepared = completion_draft(store.reader());
    if (!prepared) {
        return Unexpected(EntryCommandRefusal{prepared.error(), std::nullopt});
    }
    auto applied = store.apply_operation(domain::work::entry::complete::CompleteEntryOperation{
        std::move(prepared->draft), prepared->entry, completed_at, today});
    if (!applied) {
        ORVELLA_LOG_WARN(kEntryCommandTarget, "entry completion commit failed: " +
                                                  domain::error::to_string(applied.error()));
        // The failure is chosen before the error is moved out below. An entry the domain cannot
        // find keeps its own code, and other refusals become Rejected.
        const auto failure =
            orvella::holds_alternative<domain::error::Error::EntryNotFound>(applied.error().value)
                ? EntryCommandFailure::NotFound
                : EntryCommandFailure::Rejected;
        return Unexpected(EntryCommandRefusal{failure, std::move(applied).error()});
    }
    return std::monostate{};
}

}  // namespace orvella::workspace_activity::commands::entry
