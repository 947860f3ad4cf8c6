// What an action edit made from one of its occurrences saves, and how its schedule change is
// resolved against the stored action before the series edit is applied.
#pragma once

#include <optional>
#include <string>

#include "app/core/documents/work/schedule.hpp"
#include "app/core/documents/workspace/operation_value.hpp"
#include "app/core/domain/workspace/reader.hpp"
#include "app/core/primitives/string.hpp"
#include "app/core/workspace_activity/screens/tasks/entry_next_action_state.hpp"

namespace orvella::workspace_activity::screens::tasks {

// The recurrence change of an edit.
struct ScheduleEdit {
    struct NoChange {
        friend bool operator==(const NoChange&, const NoChange&) = default;
    };
    struct OneTime {
        friend bool operator==(const OneTime&, const OneTime&) = default;
    };
    // Each part absent keeps what is stored; an ending given as none removes the ending.
    struct Repeating {
        std::optional<temporal::date::Date> starting;
        std::optional<std::string> repeats;
        std::optional<std::optional<temporal::date::Date>> ending;
        friend bool operator==(const Repeating&, const Repeating&) = default;
    };
    Variant<NoChange, OneTime, Repeating> value;
    friend bool operator==(const ScheduleEdit&, const ScheduleEdit&) = default;
};

struct ActionEditCommit {
    documents::id::OccurrenceId occurrence_id;
    documents::OperationValue<primitives::string::NonEmptyString> title;
    std::optional<temporal::date::Date> date;
    documents::OperationValue<documents::work::action_kind::ActionKind> kind;
    documents::OperationValue<documents::work::action_kind::Owner> owner;
    ScheduleEdit schedule;
};

}  // namespace orvella::workspace_activity::screens::tasks

namespace orvella::workspace_activity::activity_commits {

// The stored schedule the edit leads to, or none when the recurrence is left alone. The date is
// the occurrence date edited in the same form, if any.
Result<std::optional<documents::work::schedule::Schedule>, screens::tasks::ActionEditFailure>
resolve_schedule_edit(const domain::workspace::WorkspaceReader& reader,
                      const documents::id::OccurrenceId& occurrence_id,
                      std::optional<temporal::date::Date> date,
                      const screens::tasks::ScheduleEdit& edit);

}  // namespace orvella::workspace_activity::activity_commits
