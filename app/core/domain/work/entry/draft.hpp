// The pending changes of one journal entry: what a draft save or a completion writes into it.
#pragma once

#include <optional>

#include "app/core/documents/id.hpp"
#include "app/core/documents/work/next_action.hpp"
#include "app/core/documents/work/reaction.hpp"
#include "app/core/documents/workspace/operation_value.hpp"
#include "app/core/primitives/string.hpp"
#include "lib/temporal/date.hpp"
#include "lib/variant/variant.hpp"

namespace orvella::domain::work::entry {

using documents::work::entry::NextActionDocument;
using documents::work::reaction::Sentiment;

// The drafted next step; an edit never stores an already created action.
struct NextActionDraft {
    struct NewAction {
        documents::work::action::NextActionDraftDocument draft;
        friend bool operator==(const NewAction&, const NewAction&) = default;
    };
    struct Defer {
        temporal::date::Date date;
        friend bool operator==(const Defer&, const Defer&) = default;
    };
    struct ExistingUpcoming {
        documents::id::OccurrenceId occurrence_id;
        friend bool operator==(const ExistingUpcoming&, const ExistingUpcoming&) = default;
    };

    Variant<NewAction, Defer, ExistingUpcoming> value;

    NextActionDocument to_document() const;

    friend bool operator==(const NextActionDraft&, const NextActionDraft&) = default;
};

using OptionalText = std::optional<primitives::string::NonEmptyString>;

// Each field: unchanged, or changed to a value where none clears.
struct EntryDraft {
    documents::OperationValue<OptionalText> observations;
    documents::OperationValue<std::optional<Sentiment>> sentiment;
    documents::OperationValue<OptionalText> comments;
    documents::OperationValue<std::optional<NextActionDraft>> next_action;
};

}  // namespace orvella::domain::work::entry
