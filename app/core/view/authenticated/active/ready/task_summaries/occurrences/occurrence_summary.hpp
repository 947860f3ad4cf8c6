// One occurrence of an action as the task lists show it: its date, its state with a label, whom
// it concerns, its kind and owner, and the summary of its action.
#pragma once

#include <string>

#include "app/core/documents/work/occurrence.hpp"
#include "app/core/documents/work/occurrence_wire.hpp"
#include "app/core/documents/work/work_wire.hpp"
#include "app/core/view/authenticated/active/ready/ownership/ownership.hpp"
#include "app/core/view/authenticated/active/ready/task_summaries/actions/action_summary.hpp"
#include "app/core/view/authenticated/active/ready/task_summaries/target.hpp"
#include "lib/wire/wire.hpp"

namespace orvella::view::authenticated::active::ready::task_summaries::occurrences {

using documents::work::occurrence::OccurrenceState;
using documents::work::occurrence::ShownOccurrenceState;

struct OccurrenceStateValue {
    ShownOccurrenceState value = ShownOccurrenceState::Scheduled;
    std::string label;
    friend bool operator==(const OccurrenceStateValue&, const OccurrenceStateValue&) = default;
};

struct OccurrenceSummaryViewModel {
    std::string id;
    std::string action_id;
    std::string title;
    // ISO date text.
    std::string date;
    OccurrenceStateValue state;
    target::TargetViewModel target;
    actions::ActionKindValue kind;
    ownership::OwnershipViewModel ownership;
    actions::OwnerValue owner;
    actions::ActionSummaryViewModel action;
    friend bool operator==(const OccurrenceSummaryViewModel&,
                           const OccurrenceSummaryViewModel&) = default;
};

}  // namespace orvella::view::authenticated::active::ready::task_summaries::occurrences

ORVELLA_WIRE_DECLARE(
    orvella::view::authenticated::active::ready::task_summaries::occurrences::OccurrenceStateValue);
ORVELLA_WIRE_DECLARE(orvella::view::authenticated::active::ready::task_summaries::occurrences::
                         OccurrenceSummaryViewModel);
