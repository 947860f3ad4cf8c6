// The review step's events: a group's context and the check-in date as edited, going back or
// to the user step, and finishing.
#pragma once

#include "app/core/documents/people/group.hpp"
#include "app/core/documents/people/people_wire.hpp"
#include "app/core/forms/date/date_picker.hpp"
#include "app/core/forms/date/date_picker_wire.hpp"
#include "app/core/forms/text/content.hpp"
#include "app/core/forms/text/content_wire.hpp"
#include "lib/variant/variant.hpp"
#include "lib/wire/describe.hpp"
#include "lib/wire/wire.hpp"

namespace orvella::workspace_activity::onboard::review {

using documents::people::group::ContactGroup;

// The edits carry data, the ways out carry none: `update` works out what to store from the edits
// the screen has already received. An edit not sent before Back, EditUser or Finish is therefore
// missing from the commits.
struct ReviewScreenEvent {
    struct EditGroupContext {
        // May name a group without contacts; `update` then logs a warning and drops the edit.
        ContactGroup group;
        forms::forms::text::content::TextContent content;
        friend bool operator==(const EditGroupContext&, const EditGroupContext&) = default;
    };
    struct EditCheckIn {
        // The date picker's own event, passed on to the picker unopened.
        forms::forms::date::date_picker::DatePickerEvent event;
        friend bool operator==(const EditCheckIn&, const EditCheckIn&) = default;
    };
    struct Back {
        friend bool operator==(const Back&, const Back&) = default;
    };
    struct EditUser {
        friend bool operator==(const EditUser&, const EditUser&) = default;
    };
    struct Finish {
        friend bool operator==(const Finish&, const Finish&) = default;
    };
    Variant<EditGroupContext, EditCheckIn, Back, EditUser, Finish> value;
    friend bool operator==(const ReviewScreenEvent&, const ReviewScreenEvent&) = default;
};

}  // namespace orvella::workspace_activity::onboard::review

// Five names for five alternatives, in the order `value` declares them; a new event needs its
// place in both lists and a new count.
ORVELLA_WIRE_VARIANT(orvella::workspace_activity::onboard::review::ReviewScreenEvent,
                     "ReviewScreenEvent", 5, editGroupContext, editCheckIn, back, editUser, finish);
