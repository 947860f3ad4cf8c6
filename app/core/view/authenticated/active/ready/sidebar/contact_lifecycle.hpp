// A contact's lifecycle as the sidebar labels it, and the sidebar's choice of which contacts to
// list.
#pragma once

#include <cstdint>
#include <string>

#include "app/core/documents/people/contact_lifecycle.hpp"
#include "app/core/documents/people/people_wire.hpp"
#include "app/core/localization/locale.hpp"
#include "lib/wire/describe.hpp"
#include "lib/wire/wire.hpp"

namespace orvella::view::authenticated::active::ready::sidebar {

using documents::people::contact::ContactLifecycle;

// The value and its label travel together. The row memo compares only `value` with the contact's
// lifecycle, so a label must belong to its value.
struct ContactLifecycleValue {
    ContactLifecycle value = ContactLifecycle::Active;
    std::string label;
    // The label counts too: Active labelled in two languages compares unequal.
    friend bool operator==(const ContactLifecycleValue&, const ContactLifecycleValue&) = default;
};

// All stands for both states rather than one a contact can be in, so the filter has an enum apart
// from ContactLifecycle.
enum class ContactLifecycleFilterViewModel : std::uint32_t { Active, Inactive, All };

ContactLifecycleValue contact_lifecycle_value(ContactLifecycle lifecycle,
                                              localization::Locale locale);

}  // namespace orvella::view::authenticated::active::ready::sidebar

// The enumerators are listed again here, so a change to the enum has to be repeated.
ORVELLA_WIRE_ENUM(
    orvella::view::authenticated::active::ready::sidebar::ContactLifecycleFilterViewModel,
    "ContactLifecycleFilterViewModel", Active, Inactive, All);
ORVELLA_WIRE_DECLARE(orvella::view::authenticated::active::ready::sidebar::ContactLifecycleValue);
ORVELLA_WIRE_DECLARE(
    orvella::view::authenticated::active::ready::sidebar::ContactLifecycleFilterViewModel);
