/*
 * Converts contacts, with their group and lifecycle, between structs and stored maps. Most fields
 * use a plain or shared converter, but two tolerate older data when read: lifecycle has a default
 * and context may come from another key. Writing is not symmetrical with that, as it stores both
 * under their current keys, so a contact read and written back no longer depends on either
 * fallback.
 */
#include "app/core/documents/surgeon/contacts.hpp"

#include <string>
#include <utility>

#include "app/core/documents/surgeon/assets.hpp"
#include "app/core/documents/surgeon/contexts.hpp"

namespace orvella::documents::surgeon {

namespace enums::contact_group {

// Parses with contact_group_from_str, while reconcile writes from kContactGroupTexts; every text
// in that table must therefore be one the parser accepts.
Hydrated<ContactGroup> hydrate(const crdt::Document& document, crdt::ObjectId map,
                               std::string_view key) {
    return hydrate_string(document, map, key)
        .and_then([](const std::string& text) -> Hydrated<ContactGroup> {
            if (const auto group = documents::people::group::contact_group_from_str(text)) {
                return *group;
            }
            // The stored text itself is reported, so the error shows which group name was not
            // recognised.
            return Unexpected{HydrateError::unexpected("a valid ContactGroup", text)};
        });
}

WriteResult reconcile(ContactGroup group, const Slot& slot) {
    return reconcile_choice(documents::people::group::kContactGroupTexts, group, slot);
}

}  // namespace enums::contact_group

namespace contacts {

namespace {

using documents::people::contact::ContactLifecycle;
using documents::people::contact::kContactLifecycleTexts;

// Looks for the key before decoding it, to tell a missing lifecycle from a wrong one. With no key
// the result is Active; with "Inactive" stored, hydrate_choice gives Inactive; an unknown text is
// left to hydrate_choice and does not fall back to Active.
Hydrated<ContactLifecycle> hydrate_lifecycle(const crdt::Document& document, crdt::ObjectId map,
                                             std::string_view key) {
    return value_at(document, map, key)
        .and_then([&](const std::optional<crdt::Value>& value) -> Hydrated<ContactLifecycle> {
            if (!value) {
                return ContactLifecycle::Active;
            }
            return hydrate_choice(document, map, key, kContactLifecycleTexts,
                                  one_of({"Active", "Inactive"}));
        });
}

// Active is written out too, although a missing key would read the same.
WriteResult reconcile_lifecycle(ContactLifecycle lifecycle, const Slot& slot) {
    return reconcile_choice(kContactLifecycleTexts, lifecycle, slot);
}

}  // namespace

Hydrated<ContactDocument> hydrate_contact(const crdt::Document& document, crdt::ObjectId map,
                                          std::string_view key) {
    return hydrate_map(document, map, key).and_then([&](crdt::ObjectId stored) {
        FieldReader reader(document, stored);
        auto first_name = reader.read("first_name", hydrate_string);
        auto last_name = reader.read("last_name", hydrate_string);
        auto group = reader.read("group", enums::contact_group::hydrate);
        auto lifecycle = reader.read("lifecycle", hydrate_lifecycle);
        // The reader passes "context", but hydrate_context may take the value from the legacy key
        // instead.
        auto context = reader.read("context", contexts::hydrate_context);
        auto avatar = reader.read("avatar", assets::hydrate_optional_reference);
        // ContactDocument is filled by position; first and last name are both strings, so swapping
        // them would still compile.
        return std::move(reader).finish([&] {
            return ContactDocument{
                std::move(*first_name), std::move(*last_name), *group, *lifecycle,
                std::move(*context),    std::move(*avatar)};
        });
    });
}

// The context needs only reconcile_string: reading prefers "context" when present, so a legacy
// value left in the map no longer counts after this write.
WriteResult reconcile_contact(const ContactDocument& contact, const Slot& slot) {
    return reconcile_map(slot).and_then([&](crdt::ObjectId map) {
        return FieldWriter(slot.document, map)
            .write("first_name", contact.first_name, reconcile_string)
            .write("last_name", contact.last_name, reconcile_string)
            .write("group", contact.group, enums::contact_group::reconcile)
            .write("lifecycle", contact.lifecycle, reconcile_lifecycle)
            .write("context", contact.context, reconcile_string)
            .write("avatar", contact.avatar, assets::reconcile_optional_reference)
            .finish();
    });
}

}  // namespace contacts

}  // namespace orvella::documents::surgeon
