/*
 * Stores one live journal text into its entry and answers with the same entry, attachment,
 * revision and field the commit came with. The answer starts out with no failure; the text rule,
 * the entry lookup and the store operation then run in that order, and the first to refuse sets
 * the failure and ends the run. Domain errors from the last two pass through one mapping to the
 * screen's failure kinds. A refusal is also logged with its field, revision and kind, but without
 * the text.
 */
#include "app/core/workspace_activity/activity_commits/entry_text_commit.hpp"

#include <string>

#include "app/core/domain/work/entry/edit.hpp"
#include "app/core/validation/free_text.hpp"
#include "lib/log/log.hpp"

namespace orvella::workspace_activity::activity_commits {

namespace {

constexpr const char* kEntryTextCommitTarget = "workspace_activity::entry_text_commit";

void warn_entry_text(const char* message, const screens::tasks::EntryTextCommit& commit,
                     screens::tasks::EntryTextCommitFailureKind kind) {
    ORVELLA_LOG_WARN(kEntryTextCommitTarget, message,
                     {{"field", screens::tasks::to_string(commit.field)},
                      {"revision", live_text::to_string(commit.revision)},
                      {"kind", screens::tasks::to_string(kind)}});
}

}  // namespace

// An error with no branch here falls through to DomainInvariantRefused, so a new domain error is
// reported that way until it gets its own branch.
screens::tasks::EntryTextCommitFailureKind entry_text_failure_kind(
    const domain::error::Error& refusal) {
    using Error = domain::error::Error;
    using Kind = screens::tasks::EntryTextCommitFailureKind;
    if (orvella::holds_alternative<Error::EntryNotFound>(refusal.value)) {
        return Kind::EntryUnavailable;
    }
    if (orvella::holds_alternative<Error::EntryNotEditable>(refusal.value)) {
        return Kind::EntryEditRefused;
    }
    if (orvella::holds_alternative<Error::Primitive>(refusal.value)) {
        return Kind::InvalidValue;
    }
    if (orvella::holds_alternative<Error::Temporal>(refusal.value)) {
        return Kind::TemporalValueRefused;
    }
    return Kind::DomainInvariantRefused;
}

screens::tasks::EntryTextCommitResult apply_entry_text_commit(
    const screens::tasks::EntryTextCommit& commit, WorkspaceStore& store) {
    screens::tasks::EntryTextCommitResult result{commit.entry_id, commit.attachment,
                                                 commit.revision, commit.field, std::nullopt};
    // Live text reaches the workspace here, without a form: it passes the free text rule the
    // same way.
    if (commit.text &&
        validation::text_refusal(commit.text->as_str(), validation::TextShape::Prose)) {
        // Only a present text can be refused here; an absent one skips the rule and reaches the
        // operation still absent.
        result.failure = screens::tasks::EntryTextCommitFailureKind::InvalidValue;
        warn_entry_text("entry text commit refused", commit, *result.failure);
        return result;
    }
    const auto entry = store.reader().resolve_entry(commit.entry_id);
    if (!entry) {
        result.failure = entry_text_failure_kind(entry.error());
        warn_entry_text("entry text commit target unavailable", commit, *result.failure);
        return result;
    }
    // The operation takes the resolved entry rather than the id, which is why the lookup has to
    // succeed first.
    auto applied = store.apply_operation(
        domain::work::entry::edit::EditEntryTextOperation{commit.text, *entry, commit.field});
    if (!applied) {
        result.failure = entry_text_failure_kind(applied.error());
        warn_entry_text("entry text commit rejected", commit, *result.failure);
    }
    return result;
}

}  // namespace orvella::workspace_activity::activity_commits
