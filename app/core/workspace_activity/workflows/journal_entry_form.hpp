// The editable form of a journal entry's three values (observations, sentiment, comments), used
// when an interaction is recorded and when a completed entry is corrected.
#pragma once

#include <optional>
#include <string>

#include "app/core/documents/work/reaction.hpp"
#include "app/core/forms/text/field.hpp"
#include "app/core/workspace_activity/workflows/journal_entry_form_event.hpp"
#include "lib/result/result.hpp"
#include "lib/variant/variant.hpp"

namespace orvella::workspace_activity::workflows::journal_entry_form {

using documents::work::reaction::Sentiment;
using forms::forms::text::field::FieldError;

struct ResolvedJournal {
    primitives::string::NonEmptyString observations;
    primitives::string::NonEmptyString comments;
    Sentiment sentiment;
    friend bool operator==(const ResolvedJournal&, const ResolvedJournal&) = default;
};

struct JournalFormError {
    struct ObservationsInvalid {
        FieldError error;
        friend bool operator==(const ObservationsInvalid&, const ObservationsInvalid&) = default;
    };
    struct SentimentMissing {
        friend bool operator==(const SentimentMissing&, const SentimentMissing&) = default;
    };
    struct CommentsInvalid {
        FieldError error;
        friend bool operator==(const CommentsInvalid&, const CommentsInvalid&) = default;
    };
    Variant<ObservationsInvalid, SentimentMissing, CommentsInvalid> value;
    friend bool operator==(const JournalFormError&, const JournalFormError&) = default;
};

// "observations …", "sentiment positive", "comments …"; typed text stays out.
std::string to_string(const JournalEntryFormEvent& event);

struct JournalEntryForm {
    forms::forms::text::field::Field observations{
        forms::forms::text::field::FieldKind::TrimmedText};
    forms::forms::text::field::Field comments{forms::forms::text::field::FieldKind::TrimmedText};
    std::optional<Sentiment> sentiment;

    // Both texts as the system's.
    static JournalEntryForm seeded(std::string observations, std::optional<Sentiment> sentiment,
                                   std::string comments);

    void update(JournalEntryFormEvent event);
    // Observations, then the sentiment, then comments: the first failure is the answer.
    Result<ResolvedJournal, JournalFormError> resolve() const;
};

}  // namespace orvella::workspace_activity::workflows::journal_entry_form
