// A task asks the user for one thing to do: to plan work with an individual, or to write the
// journal entry of an occurrence. It is open until it has a completion instant.
#pragma once

#include <optional>
#include <unordered_map>

#include "app/core/documents/id.hpp"
#include "app/core/documents/people/individual.hpp"
#include "lib/temporal/date.hpp"
#include "lib/temporal/time.hpp"
#include "lib/variant/variant.hpp"

namespace orvella::documents::work::task {

struct TaskReference {
    struct Schedule {
        people::individual::IndividualId individual;
        friend bool operator==(const Schedule&, const Schedule&) = default;
    };
    struct Journal {
        id::OccurrenceId occurrence_id;
        friend bool operator==(const Journal&, const Journal&) = default;
    };

    Variant<Schedule, Journal> value;

    friend bool operator==(const TaskReference&, const TaskReference&) = default;
};

struct TaskDocument {
    TaskReference kind;
    temporal::date::Date created;
    temporal::date::Date due;
    std::optional<temporal::time::Instant> completed_at;

    friend bool operator==(const TaskDocument&, const TaskDocument&) = default;
};

using Tasks = std::unordered_map<id::TaskId, TaskDocument>;

}  // namespace orvella::documents::work::task
