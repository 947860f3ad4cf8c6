// The recurrence field of the action form: the current choice, the offered recurrences, the
// dates it runs between, and the expression entry while one is open.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/core/view/authenticated/active/ready/workspace_activity/active/recurrence/editor.hpp"
#include "app/core/view/components/command.hpp"
#include "app/core/view/components/form/form_field_id.hpp"
#include "app/core/view/components/text/text.hpp"
#include "app/core/workspace_activity/recurrence_selection.hpp"
#include "lib/wire/boxed.hpp"
#include "lib/wire/wire.hpp"

namespace orvella::model {
// Declared but not defined here, which is enough because this header names the event just as the
// argument of wire::Boxed.
struct Event;
}  // namespace orvella::model

namespace orvella::view::authenticated::active::ready::workspace_activity::active {

// Equality is member by member and includes the event, so two choices with the same label that
// send different events are unequal.
struct RecurrenceChoiceViewModel {
    std::string label;
    bool selected = false;
    orvella::workspace_activity::workflows::action::RecurrenceSelection value;
    // Boxed lets the field name model::Event from the forward declaration above, where a plain
    // member would need the complete type.
    wire::Boxed<model::Event> select;
    friend bool operator==(const RecurrenceChoiceViewModel&,
                           const RecurrenceChoiceViewModel&) = default;
};

// Submit and cancel are plain members, so they exist whether or not the optional editor does.
struct RecurrenceExpressionWorkflowViewModel {
    // Empty when the expression entry has no editor to draw; two entries that both lack one
    // compare equal here.
    std::optional<recurrence::RecurrenceEditorViewModel> editor;
    components::text::TextInputViewModel input;
    components::command::Command submit;
    components::command::Command cancel;
    friend bool operator==(const RecurrenceExpressionWorkflowViewModel&,
                           const RecurrenceExpressionWorkflowViewModel&) = default;
};

struct RecurrenceSectionViewModel {
    components::form::FormFieldId id = components::form::FormFieldId::ActionRecurrence;
    std::string label;
    // Stored apart from the `selected` flag of each option, so code that builds the section must
    // keep the two in agreement.
    orvella::workspace_activity::workflows::action::RecurrenceSelection selected;
    // ISO dates "YYYY-MM-DD".
    std::optional<std::string> starting;
    // Independent of `starting`: either date may be absent without the other.
    std::optional<std::string> ending;
    std::vector<RecurrenceChoiceViewModel> options;
    // Empty while no expression entry is open.
    std::optional<RecurrenceExpressionWorkflowViewModel> expression;
    friend bool operator==(const RecurrenceSectionViewModel&,
                           const RecurrenceSectionViewModel&) = default;
};

}  // namespace orvella::view::authenticated::active::ready::workspace_activity::active

// These declarations stand at global scope, so they spell out the full namespace of the types.
ORVELLA_WIRE_DECLARE(orvella::view::authenticated::active::ready::workspace_activity::active::
                         RecurrenceSectionViewModel);
ORVELLA_WIRE_DECLARE(orvella::view::authenticated::active::ready::workspace_activity::active::
                         RecurrenceExpressionWorkflowViewModel);
