// The custom recurrence editor: the repeat interval, its unit word, and groups of choices, each
// choice carrying the event that picks it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/core/view/components/text/text.hpp"
#include "lib/wire/boxed.hpp"
#include "lib/wire/describe.hpp"
#include "lib/wire/wire.hpp"

namespace orvella::model {
// Declared but not defined, so this header does not pull in the event model. Code that creates an
// event includes its full definition.
struct Event;
}  // namespace orvella::model

namespace orvella::view::authenticated::active::ready::workspace_activity::active::recurrence {

// Tells which question a group answers. The numeric order is not the display order, which follows
// from the order in which the builder adds the groups.
enum class RecurrenceEditorGroupKind : std::uint32_t {
    Frequency,
    Weekdays,
    Months,
    Mode,
    Ordinal,
    DayKind,
    MonthDays,
};

struct RecurrenceEditorChoiceViewModel {
    // The choice's word in the recurrence grammar.
    std::string id;
    std::string label;
    bool selected = false;
    // The complete event for picking this choice, already routed to its form, so the receiver need
    // not work out anything from the id or the group kind.
    wire::Boxed<model::Event> select;
    friend bool operator==(const RecurrenceEditorChoiceViewModel&,
                           const RecurrenceEditorChoiceViewModel&) = default;
};

// An empty group starts as a single-choice frequency group. The builder sets all four fields.
struct RecurrenceEditorGroupViewModel {
    RecurrenceEditorGroupKind kind = RecurrenceEditorGroupKind::Frequency;
    std::string label;
    // True when several choices may be selected at once, as with weekdays, months and month days.
    bool multiple = false;
    std::vector<RecurrenceEditorChoiceViewModel> choices;
    friend bool operator==(const RecurrenceEditorGroupViewModel&,
                           const RecurrenceEditorGroupViewModel&) = default;
};

struct RecurrenceEditorViewModel {
    components::text::TextInputViewModel interval;
    // Follows both the frequency and the typed interval, so it has to be rebuilt when either
    // changes.
    std::string interval_unit;
    // Holds just the groups that apply to the current frequency and mode, so its length varies. A
    // daily rule has the frequency group alone.
    std::vector<RecurrenceEditorGroupViewModel> groups;
    friend bool operator==(const RecurrenceEditorViewModel&,
                           const RecurrenceEditorViewModel&) = default;
};

}  // namespace orvella::view::authenticated::active::ready::workspace_activity::active::recurrence

// The names are listed by hand, so a new enumerator has to be added here too. The macros stand
// outside the namespace and therefore need qualified names.
ORVELLA_WIRE_ENUM(orvella::view::authenticated::active::ready::workspace_activity::active::
                      recurrence::RecurrenceEditorGroupKind,
                  "RecurrenceEditorGroupKind", Frequency, Weekdays, Months, Mode, Ordinal, DayKind,
                  MonthDays);
ORVELLA_WIRE_DECLARE(orvella::view::authenticated::active::ready::workspace_activity::active::
                         recurrence::RecurrenceEditorGroupKind);
ORVELLA_WIRE_DECLARE(orvella::view::authenticated::active::ready::workspace_activity::active::
                         recurrence::RecurrenceEditorViewModel);
