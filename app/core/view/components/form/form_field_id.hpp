// Which value a form field edits; the shell keys a field's edits and its accessibility
// identifier by it.
#pragma once

#include <cstdint>

#include "lib/wire/describe.hpp"
#include "lib/wire/wire.hpp"

namespace orvella::view::components::form {

// No enumerator has an explicit value, so they count up from zero: UserFirstName is 0, ActionKind
// 9 and ContactAvatar 22. Inserting one in the middle shifts the number of every enumerator after
// it, while adding one at the end leaves the others as they are.
enum class FormFieldId : std::uint32_t {
    UserFirstName,
    UserLastName,
    UserContext,
    GroupName,
    GroupContext,
    ContactFirstName,
    ContactLastName,
    ContactContext,
    ContactGroup,
    ActionKind,
    ActionTarget,
    ActionName,
    ActionDate,
    ActionOwner,
    ActionRecurrence,
    Observations,
    Sentiment,
    Comments,
    NextActionMode,
    NextActionEventName,
    NextActionDate,
    UserAvatar,
    ContactAvatar,
};

}  // namespace orvella::view::components::form

// Repeats the enumerators in declaration order, so a new field id has to be added in both places.
ORVELLA_WIRE_ENUM(orvella::view::components::form::FormFieldId, "FormFieldId", UserFirstName,
                  UserLastName, UserContext, GroupName, GroupContext, ContactFirstName,
                  ContactLastName, ContactContext, ContactGroup, ActionKind, ActionTarget,
                  ActionName, ActionDate, ActionOwner, ActionRecurrence, Observations, Sentiment,
                  Comments, NextActionMode, NextActionEventName, NextActionDate, UserAvatar,
                  ContactAvatar);
ORVELLA_WIRE_DECLARE(orvella::view::components::form::FormFieldId);
