// How the contact groups and a contact's lifecycle cross the bridge: as their case indices.
#pragma once

#include "app/core/documents/people/contact_lifecycle.hpp"
#include "app/core/documents/people/group.hpp"
#include "lib/wire/describe.hpp"

ORVELLA_WIRE_ENUM(orvella::documents::people::group::ContactGroup, "ContactGroup", Align, Partner,
                  Guide, Network);
ORVELLA_WIRE_ENUM(orvella::documents::people::contact::ContactLifecycle, "ContactLifecycle", Active,
                  Inactive);
