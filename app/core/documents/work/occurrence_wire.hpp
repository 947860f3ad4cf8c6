// How an occurrence's state crosses the bridge: as its case index.
#pragma once

#include <cstdint>
#include <string>

#include "app/core/documents/work/occurrence.hpp"
#include "lib/result/result.hpp"
#include "lib/wire/describe.hpp"

namespace orvella::documents::work::occurrence {

// The state's cases as the wire numbers them.
enum class OccurrenceStateForm : std::uint32_t { Scheduled, Skipped };

// The state an occurrence is shown in where its stored state would read "Scheduled" for work
// already done: the stored state, or completed once its journal entry is.
enum class ShownOccurrenceState : std::uint32_t { Scheduled, Skipped, Completed };

inline ShownOccurrenceState shown_state(OccurrenceState stored, bool completed) {
    if (completed) {
        return ShownOccurrenceState::Completed;
    }
    return stored == OccurrenceState::Scheduled ? ShownOccurrenceState::Scheduled
                                                : ShownOccurrenceState::Skipped;
}

}  // namespace orvella::documents::work::occurrence

ORVELLA_WIRE_ENUM(orvella::documents::work::occurrence::OccurrenceStateForm, "OccurrenceState",
                  Scheduled, Skipped);
ORVELLA_WIRE_ENUM(orvella::documents::work::occurrence::ShownOccurrenceState, "OccurrenceState",
                  Scheduled, Skipped, Completed);

template <>
struct orvella::wire::Leaf<orvella::documents::work::occurrence::OccurrenceState> {
    using Value = orvella::documents::work::occurrence::OccurrenceState;
    using Wire = orvella::documents::work::occurrence::OccurrenceStateForm;

    static Wire to_wire(Value state) {
        return state == Value::Scheduled ? Wire::Scheduled : Wire::Skipped;
    }
    static orvella::Result<Value, std::string> from_wire(Wire form) {
        return form == Wire::Scheduled ? Value::Scheduled : Value::Skipped;
    }
};
