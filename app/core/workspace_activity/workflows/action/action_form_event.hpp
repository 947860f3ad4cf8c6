// An edit of the action form or of its recurrence section.
#pragma once

#include <optional>
#include <string>

#include "app/core/commands/individual.hpp"
#include "app/core/commands/request/wire_forms.hpp"
#include "app/core/documents/work/action_kind.hpp"
#include "app/core/documents/work/work_wire.hpp"
#include "app/core/forms/date/date_picker.hpp"
#include "app/core/forms/date/date_picker_wire.hpp"
#include "app/core/forms/text/content.hpp"
#include "app/core/forms/text/content_wire.hpp"
#include "app/core/workspace_activity/recurrence_selection.hpp"
#include "app/core/workspace_activity/workflows/action/recurrence_editor_event.hpp"
#include "lib/variant/variant.hpp"
#include "lib/wire/describe.hpp"
#include "lib/wire/wire.hpp"

namespace orvella::workspace_activity::workflows::action {

using documents::work::action_kind::ActionKind;
using documents::work::action_kind::Owner;
using orvella::commands::individual::IndividualTarget;

// One edit of how the action repeats. It reaches the form wrapped in ActionFormEvent::Recurrence,
// and the alternative held decides which part of the section the edit is for.
struct RecurrenceSectionEvent {
    struct Select {
        RecurrenceSelection selection;
        friend bool operator==(const Select&, const Select&) = default;
    };
    // An ISO date text; none clears.
    struct Starting {
        // Kept as text, so holding this event does not mean the date is valid. No value and an
        // empty string are different events.
        std::optional<std::string> text;
        friend bool operator==(const Starting&, const Starting&) = default;
    };
    // Has the same field as Starting. The separate type is what tells the two bounds apart in the
    // Variant.
    struct Ending {
        std::optional<std::string> text;
        friend bool operator==(const Ending&, const Ending&) = default;
    };
    struct EditExpression {
        std::string text;
        friend bool operator==(const EditExpression&, const EditExpression&) = default;
    };
    // Passes an event through to the open RecurrenceEditor, which checks it itself: a frequency,
    // weekday or month name it does not know changes nothing, while an interval is stored as
    // typed.
    struct EditCustom {
        recurrence_editor::RecurrenceEditorEvent event;
        friend bool operator==(const EditCustom&, const EditCustom&) = default;
    };
    // Carries no data, so what is submitted has to come from what the section already holds.
    struct SubmitExpression {
        friend bool operator==(const SubmitExpression&, const SubmitExpression&) = default;
    };
    struct DismissExpression {
        friend bool operator==(const DismissExpression&, const DismissExpression&) = default;
    };
    // The alternatives stand in the same order as the names given to ORVELLA_WIRE_VARIANT below;
    // keep the two lists in step.
    Variant<Select, Starting, Ending, EditExpression, EditCustom, SubmitExpression,
            DismissExpression>
        value;
    friend bool operator==(const RecurrenceSectionEvent&, const RecurrenceSectionEvent&) = default;
};

// One edit of the action form. ActionWorkflowEvent carries it as its form event, and the
// workflow's update hands it to ActionForm::update together with today's date.
struct ActionFormEvent {
    struct SelectTarget {
        IndividualTarget target;
        friend bool operator==(const SelectTarget&, const SelectTarget&) = default;
    };
    struct SelectKind {
        ActionKind kind;
        friend bool operator==(const SelectKind&, const SelectKind&) = default;
    };
    struct EditTitle {
        forms::forms::text::content::TextContent content;
        friend bool operator==(const EditTitle&, const EditTitle&) = default;
    };
    struct EditDate {
        forms::forms::date::date_picker::DatePickerEvent event;
        friend bool operator==(const EditDate&, const EditDate&) = default;
    };
    // Any owner can be sent whatever the kind is. That Theirs goes only with a commitment is a
    // rule of the form, not of this type.
    struct SelectOwner {
        Owner owner;
        friend bool operator==(const SelectOwner&, const SelectOwner&) = default;
    };
    struct Recurrence {
        RecurrenceSectionEvent event;
        friend bool operator==(const Recurrence&, const Recurrence&) = default;
    };
    Variant<SelectTarget, SelectKind, EditTitle, EditDate, SelectOwner, Recurrence> value;
    friend bool operator==(const ActionFormEvent&, const ActionFormEvent&) = default;
};

}  // namespace orvella::workspace_activity::workflows::action

// Seven names for seven alternatives, in the Variant's order. Adding or moving an alternative
// means changing the count and the names here too.
ORVELLA_WIRE_VARIANT(orvella::workspace_activity::workflows::action::RecurrenceSectionEvent,
                     "RecurrenceSectionEvent", 7, select, starting, ending, editExpression,
                     editCustom, submitExpression, dismissExpression);
// The last name, recurrence, stands for the alternative that nests a whole RecurrenceSectionEvent,
// whose own names are listed above.
ORVELLA_WIRE_VARIANT(orvella::workspace_activity::workflows::action::ActionFormEvent,
                     "ActionFormEvent", 6, selectTarget, selectKind, editTitle, editDate,
                     selectOwner, recurrence);
ORVELLA_WIRE_DECLARE(orvella::workspace_activity::workflows::action::ActionFormEvent);
