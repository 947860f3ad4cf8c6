// One dated instance of an action. It keeps its own copy of the action's target, kind, name
// and owner.
#pragma once

#include <string>

#include "app/core/documents/id.hpp"
#include "app/core/documents/people/individual.hpp"
#include "app/core/documents/text_table.hpp"
#include "app/core/documents/work/action_kind.hpp"
#include "lib/temporal/date.hpp"

namespace orvella::documents::work::occurrence {

enum class OccurrenceState { Scheduled, Skipped };

inline constexpr TextTable<OccurrenceState, 2> kOccurrenceStateTexts{{
    {OccurrenceState::Scheduled, "Scheduled"},
    {OccurrenceState::Skipped, "Skipped"},
}};

struct OccurrenceDocument {
    id::ActionId action_id;
    people::individual::IndividualId target;
    action_kind::ActionKind kind = action_kind::ActionKind::Event;
    std::string name;
    action_kind::Owner owner = action_kind::Owner::Mine;
    temporal::date::Date date;
    OccurrenceState state = OccurrenceState::Scheduled;

    friend bool operator==(const OccurrenceDocument&, const OccurrenceDocument&) = default;
};

}  // namespace orvella::documents::work::occurrence
