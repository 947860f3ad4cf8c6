// The shell's tasks screen event and the live text it carries. The core also declares the answers
// it raises for itself (a stored journal text, a debounce timer); they never cross the bridge and
// the shell declares only the cases that do. Every payload else is the core's own.
#pragma once

#include <cstdint>

#include "app/core/workspace_activity/live_text/live_text_event.hpp"
#include "app/core/workspace_activity/screens/tasks/screen/tasks_screen_event.hpp"
#include "lib/variant/variant.hpp"
#include "lib/wire/describe.hpp"
#include "lib/wire/wire.hpp"

namespace orvella::app {

// The aliases make these five cases the core's very types, so their payloads cannot drift from the
// core's. Only the list of cases is the shell's own, with indices 0 for Edited to 4 for Flush.
struct LiveTextContentEvent {
    using Core = workspace_activity::live_text::LiveTextContentEvent;
    using Edited = Core::Edited;
    using CommitAccepted = Core::CommitAccepted;
    using CommitRejected = Core::CommitRejected;
    using ObserveCommitted = Core::ObserveCommitted;
    using Flush = Core::Flush;
    Variant<Edited, CommitAccepted, CommitRejected, ObserveCommitted, Flush> value;
    friend bool operator==(const LiveTextContentEvent&, const LiveTextContentEvent&) = default;
};

// Pairs a live text event with an attachment number, which stays outside the event so that all
// five cases share it. It is 0 until the sender sets it.
struct AttachedLiveTextEvent {
    std::uint64_t attachment = 0;
    LiveTextContentEvent event;
    friend bool operator==(const AttachedLiveTextEvent&, const AttachedLiveTextEvent&) = default;
};

// Reuses the core's cases by alias except Observations and Comments. Those two are declared anew
// because their payload leads to the shell's shorter live text event.
struct TasksScreenEvent {
    using Core = workspace_activity::screens::tasks::TasksScreenEvent;
    using TasksSection = Core::TasksSection;
    using EditTaskDate = Core::EditTaskDate;
    using EditScheduleTask = Core::EditScheduleTask;
    using EditOccurrenceDate = Core::EditOccurrenceDate;
    struct Observations {
        AttachedLiveTextEvent event;
        friend bool operator==(const Observations&, const Observations&) = default;
    };
    // Holds the same payload type as Observations, so only the case tells which of the two texts
    // an event is for.
    struct Comments {
        AttachedLiveTextEvent event;
        friend bool operator==(const Comments&, const Comments&) = default;
    };
    using EditEntrySentiment = Core::EditEntrySentiment;
    using EditEntryNextAction = Core::EditEntryNextAction;
    using CompleteStoredEntry = Core::CompleteStoredEntry;
    using SkipOccurrence = Core::SkipOccurrence;
    using ActionDetails = Core::ActionDetails;
    // A comment edit is Comments at 5, then its attachment number, then Edited at 0. Inside the
    // active workspace event all of that sits under Tasks, also at index 5.
    Variant<TasksSection, EditTaskDate, EditScheduleTask, EditOccurrenceDate, Observations,
            Comments, EditEntrySentiment, EditEntryNextAction, CompleteStoredEntry, SkipOccurrence,
            ActionDetails>
        value;
    friend bool operator==(const TasksScreenEvent&, const TasksScreenEvent&) = default;
};

}  // namespace orvella::app

ORVELLA_WIRE_VARIANT(orvella::app::LiveTextContentEvent, "LiveTextContentEvent", 5, edited,
                     commitAccepted, commitRejected, observeCommitted, flush);
// Eleven names for indices 0 to 10, in the Variant's order. Exchanging observations and comments
// would be easy to miss, since their payloads have the same type.
ORVELLA_WIRE_VARIANT(orvella::app::TasksScreenEvent, "TasksScreenEvent", 11, tasksSection,
                     editTaskDate, editScheduleTask, editOccurrenceDate, observations, comments,
                     editEntrySentiment, editEntryNextAction, completeStoredEntry, skipOccurrence,
                     actionDetails);
ORVELLA_WIRE_DECLARE(orvella::app::LiveTextContentEvent);
// AttachedLiveTextEvent is a plain struct, so it has a codec declaration but no list of case names
// above.
ORVELLA_WIRE_DECLARE(orvella::app::AttachedLiveTextEvent);
ORVELLA_WIRE_DECLARE(orvella::app::TasksScreenEvent);
