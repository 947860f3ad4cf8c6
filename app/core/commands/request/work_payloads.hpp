// The payloads of the commands that change actions, occurrences, tasks and journal entries.
#pragma once

#include <optional>
#include <string>

#include "app/core/commands/individual.hpp"
#include "app/core/commands/request/wire_forms.hpp"
#include "app/core/documents/work/action_kind.hpp"
#include "app/core/documents/work/reaction.hpp"
#include "app/core/domain/concrete_operation_value/date_operation_value.hpp"
#include "app/core/domain/concrete_operation_value/operation_values.hpp"
#include "app/core/domain/date_value/date_value.hpp"
#include "app/core/domain/date_value/date_value_wire.hpp"
#include "app/core/domain_identifiers/id_value.hpp"
#include "lib/variant/variant.hpp"
#include "lib/wire/describe.hpp"

namespace orvella::commands {

namespace add_action {
// These payloads are plain aggregates that hold what a command was asked to do, with equality
// compared field by field. Member order matters twice: callers fill the structs by position, and
// the fields follow one another in that order on the wire. Some parts are shared, so a change to
// them spreads: the recurring schedule also serves as the new value of a recurrence edit, and the
// journal edit is embedded in the payloads for adding, editing and completing an entry. The macros
// at the end give the variants and the disposition their wire names, in the order of their cases.
struct ActionSchedule {
    struct OneTime {
        domain::date_value::DateValue date;
        friend bool operator==(const OneTime&, const OneTime&) = default;
    };
    // The rule stays text here; it is parsed when the command runs.
    struct Recurring {
        domain::date_value::DateValue starting;
        std::string repeats;
        // Without a value the recurrence has no end; on the wire that is a single zero byte with
        // no date after it.
        std::optional<domain::date_value::DateValue> ending;
        friend bool operator==(const Recurring&, const Recurring&) = default;
    };
    Variant<OneTime, Recurring> value;
    friend bool operator==(const ActionSchedule&, const ActionSchedule&) = default;
};

struct ActionAdd {
    individual::IndividualTarget target;
    // Without this initializer a default-initialized payload would hold an indeterminate kind; the
    // owner below has one for the same reason.
    documents::work::action_kind::ActionKind kind = documents::work::action_kind::ActionKind::Event;
    std::string name;
    ActionSchedule schedule;
    documents::work::action_kind::Owner owner = documents::work::action_kind::Owner::Mine;
    friend bool operator==(const ActionAdd&, const ActionAdd&) = default;
};
}  // namespace add_action

namespace update_action {
// Needs three cases because a recurrence can also be taken away, which a patch of only unchanged
// or changed could not express.
struct ActionRecurrenceEdit {
    struct Unchanged {
        friend bool operator==(const Unchanged&, const Unchanged&) = default;
    };
    using Set = add_action::ActionSchedule::Recurring;
    struct Remove {
        friend bool operator==(const Remove&, const Remove&) = default;
    };
    // Set is the same type as the schedule's Recurring, so it replaces the rule as a whole: moving
    // just the ending still means sending the starting day and the repeat text again.
    Variant<Unchanged, Set, Remove> value;
    friend bool operator==(const ActionRecurrenceEdit&, const ActionRecurrenceEdit&) = default;
};

struct ActionEdit {
    domain_identifiers::ActionIdValue action_id;
    domain::concrete_operation_value::TextOperationValue name;
    domain::concrete_operation_value::DateOperationValue date;
    domain::concrete_operation_value::OwnerOperationValue owner;
    ActionRecurrenceEdit recurrence;
    // Comes after the recurrence, and so last in the bytes. Moving it up beside the name would
    // change the layout of the payload.
    domain::concrete_operation_value::ActionKindOperationValue kind;
    friend bool operator==(const ActionEdit&, const ActionEdit&) = default;
};
}  // namespace update_action

namespace record_interaction {
// The fields are values and not patches, so there is no way to say that one is left as it was.
struct RecordInteraction {
    individual::IndividualTarget target;
    documents::work::action_kind::ActionKind kind = documents::work::action_kind::ActionKind::Event;
    std::string name;
    domain::date_value::DateValue date;
    documents::work::action_kind::Owner owner = documents::work::action_kind::Owner::Mine;
    std::string observations;
    // Starts as Neutral, which is a sentiment in its own right; this payload has no case for
    // leaving the sentiment out.
    documents::work::reaction::Sentiment sentiment = documents::work::reaction::Sentiment::Neutral;
    std::string comments;
    friend bool operator==(const RecordInteraction&, const RecordInteraction&) = default;
};
}  // namespace record_interaction

namespace reschedule_occurrence {
struct OccurrenceReschedule {
    domain_identifiers::OccurrenceIdValue occurrence_id;
    domain::date_value::DateValue date;
    friend bool operator==(const OccurrenceReschedule&, const OccurrenceReschedule&) = default;
};
}  // namespace reschedule_occurrence

namespace defer_task {
struct TaskDeferral {
    domain_identifiers::TaskIdValue task_id;
    domain::date_value::DateValue date;
    friend bool operator==(const TaskDeferral&, const TaskDeferral&) = default;
};
}  // namespace defer_task

namespace skip_occurrence {
struct OccurrenceSkip {
    domain_identifiers::OccurrenceIdValue occurrence_id;
    friend bool operator==(const OccurrenceSkip&, const OccurrenceSkip&) = default;
};
}  // namespace skip_occurrence

namespace update_entry {
// Clear is not the same as Set with Neutral: they compare unequal and travel as index 2 alone and
// as index 1 followed by the sentiment.
struct SentimentEdit {
    struct Unchanged {
        friend bool operator==(const Unchanged&, const Unchanged&) = default;
    };
    struct Set {
        documents::work::reaction::Sentiment sentiment =
            documents::work::reaction::Sentiment::Neutral;
        friend bool operator==(const Set&, const Set&) = default;
    };
    struct Clear {
        friend bool operator==(const Clear&, const Clear&) = default;
    };
    Variant<Unchanged, Set, Clear> value;
    friend bool operator==(const SentimentEdit&, const SentimentEdit&) = default;
};

// The case order differs from SentimentEdit: Clear is index 1 here and index 2 there, so an index
// cannot be carried over from one edit to the other.
struct JournalNextActionEdit {
    struct Unchanged {
        friend bool operator==(const Unchanged&, const Unchanged&) = default;
    };
    struct Clear {
        friend bool operator==(const Clear&, const Clear&) = default;
    };
    // Carries a day but no name, unlike Schedule, which needs both.
    struct Deferred {
        domain::date_value::DateValue date;
        friend bool operator==(const Deferred&, const Deferred&) = default;
    };
    struct Schedule {
        std::string name;
        domain::date_value::DateValue date;
        friend bool operator==(const Schedule&, const Schedule&) = default;
    };
    Variant<Unchanged, Clear, Deferred, Schedule> value;
    friend bool operator==(const JournalNextActionEdit&, const JournalNextActionEdit&) = default;
};

// Observations and comments have the same type, so swapping them in a positional initializer still
// compiles.
struct JournalEdit {
    domain::concrete_operation_value::TextOperationValue observations;
    SentimentEdit sentiment;
    domain::concrete_operation_value::TextOperationValue comments;
    JournalNextActionEdit next_action;
    friend bool operator==(const JournalEdit&, const JournalEdit&) = default;
};

struct EntryEdit {
    domain_identifiers::EntryIdValue entry_id;
    JournalEdit journal;
    friend bool operator==(const EntryEdit&, const EntryEdit&) = default;
};
}  // namespace update_entry

namespace add_entry {
enum class EntryDisposition : std::uint32_t { SaveDraft, Complete };

// Names the occurrence and not an entry: the payload has no entry identifier, unlike EntryEdit and
// EntryCompletion.
struct EntryAdd {
    domain_identifiers::OccurrenceIdValue occurrence_id;
    update_entry::JournalEdit journal;
    // A payload built without a disposition stays a draft, so completing has to be asked for
    // explicitly.
    EntryDisposition disposition = EntryDisposition::SaveDraft;
    friend bool operator==(const EntryAdd&, const EntryAdd&) = default;
};
}  // namespace add_entry

namespace complete_entry {
// Has the same fields as EntryEdit; what tells the two apart on the bridge is the index of the
// request case around them. The journal edit lets last changes travel together with the
// completion.
struct EntryCompletion {
    domain_identifiers::EntryIdValue entry_id;
    update_entry::JournalEdit journal;
    friend bool operator==(const EntryCompletion&, const EntryCompletion&) = default;
};
}  // namespace complete_entry

}  // namespace orvella::commands

// The count and the names have to follow the alternatives of the variant: oneTime is index 0 and
// recurring is index 1.
ORVELLA_WIRE_VARIANT(orvella::commands::add_action::ActionSchedule, "ActionSchedule", 2, oneTime,
                     recurring);
ORVELLA_WIRE_VARIANT(orvella::commands::update_action::ActionRecurrenceEdit, "ActionRecurrenceEdit",
                     3, unchanged, set, remove);
ORVELLA_WIRE_VARIANT(orvella::commands::update_entry::SentimentEdit, "SentimentEdit", 3, unchanged,
                     set, clear);
// With four cases the indices run from 0 to 3, so a schedule starts with 3, then its name, then
// its day.
ORVELLA_WIRE_VARIANT(orvella::commands::update_entry::JournalNextActionEdit,
                     "JournalNextActionEdit", 4, unchanged, clear, deferred, schedule);
ORVELLA_WIRE_ENUM(orvella::commands::add_entry::EntryDisposition, "EntryDisposition", SaveDraft,
                  Complete);
