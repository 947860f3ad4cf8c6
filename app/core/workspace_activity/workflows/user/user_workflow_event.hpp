// The edit-user workflow's events: names, context and picture as edited, save or cancel.
#pragma once

#include "app/core/commands/avatar.hpp"
#include "app/core/forms/text/content.hpp"
#include "app/core/forms/text/content_wire.hpp"
#include "lib/variant/variant.hpp"
#include "lib/wire/describe.hpp"
#include "lib/wire/wire.hpp"

namespace orvella::workspace_activity::workflows::user {

// One step of the edit-user dialogue. The text and picture events carry their new content, while
// Save and Cancel carry nothing because update reads everything from the workflow it is given.
struct UserWorkflowEvent {
    struct EditFirstName {
        // The field's whole new content, not a difference: update replaces what the field held.
        forms::forms::text::content::TextContent content;
        friend bool operator==(const EditFirstName&, const EditFirstName&) = default;
    };
    struct EditLastName {
        forms::forms::text::content::TextContent content;
        friend bool operator==(const EditLastName&, const EditLastName&) = default;
    };
    struct EditContext {
        forms::forms::text::content::TextContent content;
        friend bool operator==(const EditContext&, const EditContext&) = default;
    };
    // Only noted in the workflow until a save.
    struct SetAvatar {
        orvella::commands::avatar::AvatarContent content;
        friend bool operator==(const SetAvatar&, const SetAvatar&) = default;
    };
    struct RemoveAvatar {
        friend bool operator==(const RemoveAvatar&, const RemoveAvatar&) = default;
    };
    // A request that may be refused: with an invalid field the workflow stays open.
    struct Save {
        friend bool operator==(const Save&, const Save&) = default;
    };
    struct Cancel {
        friend bool operator==(const Cancel&, const Cancel&) = default;
    };
    Variant<EditFirstName, EditLastName, EditContext, SetAvatar, RemoveAvatar, Save, Cancel> value;
    // The defaulted comparison needs each alternative to be comparable, which is why even the
    // empty ones declare equality.
    friend bool operator==(const UserWorkflowEvent&, const UserWorkflowEvent&) = default;
};

}  // namespace orvella::workspace_activity::workflows::user

// The names stand in the order of the alternatives in the variant, and 7 is their count; keep all
// three in step when adding an event.
ORVELLA_WIRE_VARIANT(orvella::workspace_activity::workflows::user::UserWorkflowEvent,
                     "UserWorkflowEvent", 7, editFirstName, editLastName, editContext, setAvatar,
                     removeAvatar, save, cancel);
ORVELLA_WIRE_DECLARE(orvella::workspace_activity::workflows::user::UserWorkflowEvent);
