// The edit-group workflow's events: its name and context as edited, save or cancel.
#pragma once

#include "app/core/forms/text/content.hpp"
#include "app/core/forms/text/content_wire.hpp"
#include "lib/variant/variant.hpp"
#include "lib/wire/describe.hpp"
#include "lib/wire/wire.hpp"

namespace orvella::workspace_activity::workflows::group {

// Input to the group workflow's `update`, one alternative per event. The edits carry content that
// replaces what the field held.
struct GroupWorkflowEvent {
    struct EditName {
        forms::forms::text::content::TextContent content;
        friend bool operator==(const EditName&, const EditName&) = default;
    };
    struct EditContext {
        forms::forms::text::content::TextContent content;
        friend bool operator==(const EditContext&, const EditContext&) = default;
    };
    // Carries no values: `update` works out the patches from the fields as they stand.
    struct Save {
        friend bool operator==(const Save&, const Save&) = default;
    };
    // Completes the workflow without an attempt, so the edits are dropped.
    struct Cancel {
        friend bool operator==(const Cancel&, const Cancel&) = default;
    };
    Variant<EditName, EditContext, Save, Cancel> value;
    friend bool operator==(const GroupWorkflowEvent&, const GroupWorkflowEvent&) = default;
};

}  // namespace orvella::workspace_activity::workflows::group

// The count and the wire names follow the order of the alternatives in `value`; a new or moved
// alternative has to be changed in both places.
ORVELLA_WIRE_VARIANT(orvella::workspace_activity::workflows::group::GroupWorkflowEvent,
                     "GroupWorkflowEvent", 4, editName, editContext, save, cancel);
ORVELLA_WIRE_DECLARE(orvella::workspace_activity::workflows::group::GroupWorkflowEvent);
