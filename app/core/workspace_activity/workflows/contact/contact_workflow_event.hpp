// The add-or-edit-contact workflow's events: field edits, the group, the new contact's next
// step, a picture change, save or cancel.
#pragma once

#include "app/core/commands/avatar.hpp"
#include "app/core/documents/people/group.hpp"
#include "app/core/documents/people/people_wire.hpp"
#include "app/core/forms/date/date_picker.hpp"
#include "app/core/forms/date/date_picker_wire.hpp"
#include "app/core/forms/text/content.hpp"
#include "app/core/forms/text/content_wire.hpp"
#include "lib/variant/variant.hpp"
#include "lib/wire/describe.hpp"
#include "lib/wire/wire.hpp"

namespace orvella::workspace_activity::workflows::contact {

using documents::people::group::ContactGroup;

// One event is a single alternative in value, and the payload belongs to that alternative. None of
// them names a contact or says whether one is being added or edited, because the workflow passed
// to update beside the event holds that.
struct ContactWorkflowEvent {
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
    // The group here is a plain value while the form's group is optional, so an event can pick or
    // replace a group but can't clear one.
    struct SelectGroup {
        ContactGroup group;
        friend bool operator==(const SelectGroup&, const SelectGroup&) = default;
    };
    // ChooseEvent and ChooseDefer carry no data: the alternative held is itself the choice.
    struct ChooseEvent {
        friend bool operator==(const ChooseEvent&, const ChooseEvent&) = default;
    };
    struct ChooseDefer {
        friend bool operator==(const ChooseDefer&, const ChooseDefer&) = default;
    };
    struct EditEventName {
        forms::forms::text::content::TextContent content;
        friend bool operator==(const EditEventName&, const EditEventName&) = default;
    };
    // Carries the date picker's own event rather than a finished date, so the picker's steps pass
    // through this workflow.
    struct EditDate {
        forms::forms::date::date_picker::DatePickerEvent event;
        friend bool operator==(const EditDate&, const EditDate&) = default;
    };
    struct SetAvatar {
        orvella::commands::avatar::AvatarContent content;
        friend bool operator==(const SetAvatar&, const SetAvatar&) = default;
    };
    // Removal is a separate alternative, so it isn't expressed as a SetAvatar with empty content.
    struct RemoveAvatar {
        friend bool operator==(const RemoveAvatar&, const RemoveAvatar&) = default;
    };
    struct Save {
        friend bool operator==(const Save&, const Save&) = default;
    };
    struct Cancel {
        friend bool operator==(const Cancel&, const Cancel&) = default;
    };
    Variant<EditFirstName, EditLastName, EditContext, SelectGroup, ChooseEvent, ChooseDefer,
            EditEventName, EditDate, SetAvatar, RemoveAvatar, Save, Cancel>
        value;
    // Two events are equal when they hold the same alternative with equal members, which is why
    // each nested struct defines its own comparison.
    friend bool operator==(const ContactWorkflowEvent&, const ContactWorkflowEvent&) = default;
};

}  // namespace orvella::workspace_activity::workflows::contact

// The twelve names follow the order of the Variant's alternatives, from EditFirstName as
// editFirstName to Cancel as cancel. A new alternative needs its name at the matching place and a
// higher count.
ORVELLA_WIRE_VARIANT(orvella::workspace_activity::workflows::contact::ContactWorkflowEvent,
                     "ContactWorkflowEvent", 12, editFirstName, editLastName, editContext,
                     selectGroup, chooseEvent, chooseDefer, editEventName, editDate, setAvatar,
                     removeAvatar, save, cancel);
ORVELLA_WIRE_DECLARE(orvella::workspace_activity::workflows::contact::ContactWorkflowEvent);
