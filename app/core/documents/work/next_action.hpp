// What follows a journal entry: an action still being drafted, an action already created, a
// date the follow-up is put off to, or an occurrence already planned.
#pragma once

#include "app/core/documents/id.hpp"
#include "app/core/documents/work/action.hpp"
#include "lib/temporal/date.hpp"
#include "lib/variant/variant.hpp"

namespace orvella::documents::work::entry {

struct NextActionDocument {
    struct NewActionDraft {
        action::NextActionDraftDocument draft;
        friend bool operator==(const NewActionDraft&, const NewActionDraft&) = default;
    };
    struct NewAction {
        id::ActionId action_id;
        friend bool operator==(const NewAction&, const NewAction&) = default;
    };
    struct Defer {
        temporal::date::Date date;
        friend bool operator==(const Defer&, const Defer&) = default;
    };
    struct ExistingUpcoming {
        id::OccurrenceId occurrence_id;
        friend bool operator==(const ExistingUpcoming&, const ExistingUpcoming&) = default;
    };

    Variant<NewActionDraft, NewAction, Defer, ExistingUpcoming> value;

    friend bool operator==(const NextActionDocument&, const NextActionDocument&) = default;
};

}  // namespace orvella::documents::work::entry
