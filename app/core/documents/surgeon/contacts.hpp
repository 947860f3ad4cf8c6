// Stored contacts and contact groups.
#pragma once

#include <string_view>

#include "app/core/documents/people/contact.hpp"
#include "app/core/documents/surgeon/field_io.hpp"

namespace orvella::documents::surgeon {

namespace enums::contact_group {
using documents::people::group::ContactGroup;
// A group name in any letter case; written in lower case.
Hydrated<ContactGroup> hydrate(const crdt::Document& document, crdt::ObjectId map,
                               std::string_view key);
WriteResult reconcile(ContactGroup group, const Slot& slot);
}  // namespace enums::contact_group

namespace contacts {
using documents::people::contact::ContactDocument;
// A missing lifecycle reads as active; the context falls back to the legacy key "overview".
Hydrated<ContactDocument> hydrate_contact(const crdt::Document& document, crdt::ObjectId map,
                                          std::string_view key);
// The context is always written under "context"; a legacy "overview" stays as it is.
WriteResult reconcile_contact(const ContactDocument& contact, const Slot& slot);
}  // namespace contacts

}  // namespace orvella::documents::surgeon
