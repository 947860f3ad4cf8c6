// Stored individuals and schedules, both data-carrying enumerations.
//
// An individual is the string "User" or a map {"Contact": contact id text}; a schedule is a map
// {"OneTime": date text} or {"Repeating": recurrence map}.
#pragma once

#include <string_view>

#include "app/core/documents/people/individual.hpp"
#include "app/core/documents/surgeon/field_io.hpp"
#include "app/core/documents/work/schedule.hpp"

namespace orvella::documents::surgeon::work {

namespace individual_id {
using documents::people::individual::IndividualId;
Hydrated<IndividualId> hydrate(const crdt::Document& document, crdt::ObjectId map,
                               std::string_view key);
// A contact keeps its stored map, with every key but "Contact" removed.
WriteResult reconcile(const IndividualId& individual, const Slot& slot);
}  // namespace individual_id

namespace schedule {
using documents::work::schedule::Recurrence;
using documents::work::schedule::Schedule;
// "OneTime" is looked for first, so a map holding both variants reads as one-time.
Hydrated<Schedule> hydrate(const crdt::Document& document, crdt::ObjectId map,
                           std::string_view key);
WriteResult reconcile(const Schedule& schedule, const Slot& slot);

Hydrated<Recurrence> hydrate_recurrence(const crdt::Document& document, crdt::ObjectId map,
                                        std::string_view key);
WriteResult reconcile_recurrence(const Recurrence& recurrence, const Slot& slot);
}  // namespace schedule

}  // namespace orvella::documents::surgeon::work
