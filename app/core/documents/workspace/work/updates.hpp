// Changes of some fields of an action or an occurrence: an absent slot keeps the field. An
// occurrence's action never changes.
#pragma once

#include <optional>
#include <string>

#include "app/core/documents/people/individual.hpp"
#include "app/core/documents/work/action_kind.hpp"
#include "app/core/documents/work/occurrence.hpp"
#include "app/core/documents/work/schedule.hpp"
#include "lib/temporal/date.hpp"

namespace orvella::documents::workspace::work {

struct ActionUpdate {
    std::optional<people::individual::IndividualId> target{};
    std::optional<documents::work::action_kind::ActionKind> kind{};
    std::optional<std::string> name{};
    std::optional<documents::work::schedule::Schedule> schedule{};
    std::optional<documents::work::action_kind::Owner> owner{};
};

struct OccurrenceUpdate {
    std::optional<people::individual::IndividualId> target{};
    std::optional<documents::work::action_kind::ActionKind> kind{};
    std::optional<std::string> name{};
    std::optional<documents::work::action_kind::Owner> owner{};
    std::optional<temporal::date::Date> date{};
    std::optional<documents::work::occurrence::OccurrenceState> state{};
};

}  // namespace orvella::documents::workspace::work
