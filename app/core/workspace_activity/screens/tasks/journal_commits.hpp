// The journal changes the tasks screen hands to the commit pipeline, and the answer it gets back
// for each text: addressed by entry and by the attachment number of the form that typed it, so
// that an answer for a form no longer attached is recognised and dropped.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "app/core/documents/id.hpp"
#include "app/core/documents/work/reaction.hpp"
#include "app/core/domain/work/entry/edit.hpp"
#include "app/core/primitives/string.hpp"
#include "app/core/workspace_activity/live_text/live_text_event.hpp"

namespace orvella::workspace_activity::screens::tasks {

using EntryTextField = domain::work::entry::edit::EntryTextField;

// "observations" or "comments".
std::string to_string(EntryTextField field);

enum class EntryTextCommitFailureKind {
    EntryUnavailable,
    EntryEditRefused,
    InvalidValue,
    TemporalValueRefused,
    DomainInvariantRefused,
};

// "entry unavailable", "entry edit refused", "invalid value", "temporal value refused",
// "domain invariant refused".
std::string to_string(EntryTextCommitFailureKind kind);

struct EntryTextCommit {
    documents::id::EntryId entry_id;
    EntryTextField field = EntryTextField::Observations;
    // None clears the field.
    std::optional<primitives::string::NonEmptyString> text;
    live_text::LiveTextRevision revision;
    std::uint64_t attachment = 0;
    friend bool operator==(const EntryTextCommit&, const EntryTextCommit&) = default;
};

struct EntryTextCommitResult {
    documents::id::EntryId entry_id;
    std::uint64_t attachment = 0;
    live_text::LiveTextRevision revision;
    EntryTextField field = EntryTextField::Observations;
    // None: the text was stored.
    std::optional<EntryTextCommitFailureKind> failure;
    friend bool operator==(const EntryTextCommitResult&, const EntryTextCommitResult&) = default;
};

struct EntrySentimentCommit {
    documents::id::EntryId entry_id;
    // None clears the sentiment.
    std::optional<documents::work::reaction::Sentiment> sentiment;
    friend bool operator==(const EntrySentimentCommit&, const EntrySentimentCommit&) = default;
};

}  // namespace orvella::workspace_activity::screens::tasks
