// A journal entry as the task lists show it: its status, its texts and sentiment, what it says
// happens next, and the occurrence it records.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "app/core/documents/work/reaction.hpp"
#include "app/core/documents/work/work_wire.hpp"
#include "app/core/view/authenticated/active/ready/task_summaries/actions/action_summary.hpp"
#include "app/core/view/authenticated/active/ready/task_summaries/occurrences/occurrence_summary.hpp"
#include "lib/variant/variant.hpp"
#include "lib/wire/describe.hpp"
#include "lib/wire/wire.hpp"

namespace orvella::view::authenticated::active::ready::task_summaries::entries {

using documents::work::reaction::Sentiment;

// Neutral is a sentiment like the others and also the default. An entry without a sentiment is
// expressed by an absent optional in EntrySummaryViewModel, not by Neutral.
struct SentimentValue {
    Sentiment value = Sentiment::Neutral;
    std::string label;
    friend bool operator==(const SentimentValue&, const SentimentValue&) = default;
};

// The values are listed again, in the same order, in ORVELLA_WIRE_ENUM below; a new status has to
// be added in both places.
enum class EntrySummaryStatusViewModel : std::uint32_t { Draft, Completed };

struct EntryStatusValue {
    EntrySummaryStatusViewModel value = EntrySummaryStatusViewModel::Draft;
    std::string label;
    friend bool operator==(const EntryStatusValue&, const EntryStatusValue&) = default;
};

// What an entry's next step names: an action, an occurrence, a task, an entry, with their date,
// title and recurrence, each where known.
struct EntryNextActionReferenceViewModel {
    // Every field of the reference is optional, so the type also allows a reference with nothing
    // in it. Readers have to check each field on its own, as one being present promises nothing
    // about the others.
    std::optional<std::string> action_id;
    std::optional<std::string> occurrence_id;
    std::optional<std::string> task_id;
    std::optional<std::string> entry_id;
    std::optional<std::string> date;
    std::optional<std::string> title;
    std::optional<actions::ActionRecurrenceViewModel> recurrence;
    friend bool operator==(const EntryNextActionReferenceViewModel&,
                           const EntryNextActionReferenceViewModel&) = default;
};

// What the entry says happens next, as exactly one of seven cases. The cases differ in what they
// guarantee: some hold required text, some a reference with optional fields and some nothing at
// all.
struct EntryNextActionViewModel {
    // Not the same as NotRequired, though both are empty: here no next step is given, there none
    // is needed.
    struct Missing {
        friend bool operator==(const Missing&, const Missing&) = default;
    };
    // Has a date and a title but no identifiers, since a draft does not name an action; NewAction
    // carries a reference that can.
    struct NewActionDraft {
        std::string date;
        std::string title;
        friend bool operator==(const NewActionDraft&, const NewActionDraft&) = default;
    };
    struct NewAction {
        EntryNextActionReferenceViewModel reference;
        friend bool operator==(const NewAction&, const NewAction&) = default;
    };
    // The entry is always named and the task only where there is one, so follow `entry_id` when a
    // link is needed in every case.
    struct Deferred {
        std::string date;
        std::optional<std::string> task_id;
        std::string entry_id;
        friend bool operator==(const Deferred&, const Deferred&) = default;
    };
    // NewAction, AlreadyDefined and RecurringAction hold the same kind of reference, and only the
    // case tells them apart. Equal references under two of these cases still make unequal next
    // steps.
    struct AlreadyDefined {
        EntryNextActionReferenceViewModel reference;
        friend bool operator==(const AlreadyDefined&, const AlreadyDefined&) = default;
    };
    struct RecurringAction {
        EntryNextActionReferenceViewModel reference;
        friend bool operator==(const RecurringAction&, const RecurringAction&) = default;
    };
    struct NotRequired {
        friend bool operator==(const NotRequired&, const NotRequired&) = default;
    };
    // The order matches the seven names in the wire macro below and has to change together with
    // it.
    Variant<Missing, NewActionDraft, NewAction, Deferred, AlreadyDefined, RecurringAction,
            NotRequired>
        value;
    friend bool operator==(const EntryNextActionViewModel&,
                           const EntryNextActionViewModel&) = default;
};

struct EntrySummaryViewModel {
    std::string id;
    // Goes with `completed`: a Draft status has no completion text. The type does not enforce
    // this, so set both from the same source.
    EntryStatusValue status;
    // Absent while the entry is a draft.
    std::optional<std::string> completed;
    // Absent and empty are different values here: an entry with no observations does not equal one
    // whose observations are an empty string. The same goes for `comments`.
    std::optional<std::string> observations;
    std::optional<SentimentValue> sentiment;
    std::optional<std::string> comments;
    EntryNextActionViewModel next_action;
    std::optional<std::string> task_id;
    // Held whole and by value, including the action summary inside it, so an entry can be shown
    // without looking up its occurrence. It also means a change in that action's title or labels
    // makes two entry summaries unequal.
    occurrences::OccurrenceSummaryViewModel occurrence;
    friend bool operator==(const EntrySummaryViewModel&, const EntrySummaryViewModel&) = default;
};

}  // namespace orvella::view::authenticated::active::ready::task_summaries::entries

// Names the enum's values exactly as they are spelled in it, whereas the variant below uses names
// with a small first letter.
ORVELLA_WIRE_ENUM(orvella::view::authenticated::active::ready::task_summaries::entries::
                      EntrySummaryStatusViewModel,
                  "EntrySummaryStatusViewModel", Draft, Completed);
// Seven names in the order of the alternatives in `value`, from missing to notRequired.
ORVELLA_WIRE_VARIANT(
    orvella::view::authenticated::active::ready::task_summaries::entries::EntryNextActionViewModel,
    "EntryNextActionViewModel", 7, missing, newActionDraft, newAction, deferred, alreadyDefined,
    recurringAction, notRequired);
ORVELLA_WIRE_DECLARE(
    orvella::view::authenticated::active::ready::task_summaries::entries::SentimentValue);
// The enum needs its own declaration besides the ORVELLA_WIRE_ENUM line that lists its values.
// Sentiment gets none here, as it comes from the work documents.
ORVELLA_WIRE_DECLARE(orvella::view::authenticated::active::ready::task_summaries::entries::
                         EntrySummaryStatusViewModel);
ORVELLA_WIRE_DECLARE(
    orvella::view::authenticated::active::ready::task_summaries::entries::EntryStatusValue);
ORVELLA_WIRE_DECLARE(orvella::view::authenticated::active::ready::task_summaries::entries::
                         EntryNextActionReferenceViewModel);
ORVELLA_WIRE_DECLARE(
    orvella::view::authenticated::active::ready::task_summaries::entries::EntryNextActionViewModel);
ORVELLA_WIRE_DECLARE(
    orvella::view::authenticated::active::ready::task_summaries::entries::EntrySummaryViewModel);
