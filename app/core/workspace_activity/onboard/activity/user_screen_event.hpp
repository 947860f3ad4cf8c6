// The user step's events: the user's names and context as edited, and submit.
#pragma once

#include "app/core/forms/text/content.hpp"
#include "app/core/forms/text/content_wire.hpp"
#include "lib/variant/variant.hpp"
#include "lib/wire/describe.hpp"
#include "lib/wire/wire.hpp"

namespace orvella::workspace_activity::onboard::user {

// The three edits carry the same kind of payload and differ only in type, so the type alone tells
// which field is meant: a first-name edit and a last-name edit with equal content still compare
// unequal. Submit carries no texts, so whoever handles it has to take them from the edits received
// before.
struct UserScreenEvent {
    struct EditFirstName {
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
    struct Submit {
        friend bool operator==(const Submit&, const Submit&) = default;
    };
    Variant<EditFirstName, EditLastName, EditContext, Submit> value;
    friend bool operator==(const UserScreenEvent&, const UserScreenEvent&) = default;
};

}  // namespace orvella::workspace_activity::onboard::user

// The count and the four names follow the alternatives of `value` in their declared order; keep
// both in step when an event is added, removed or moved.
ORVELLA_WIRE_VARIANT(orvella::workspace_activity::onboard::user::UserScreenEvent, "UserScreenEvent",
                     4, editFirstName, editLastName, editContext, submit);
