/*
 * Ties the ActionKind and Owner text tables to hydrate_choice and reconcile_choice, so that
 * reading and writing a type go through the same table and use the same texts.
 */
#include "app/core/documents/surgeon/enums.hpp"

namespace orvella::documents::surgeon::enums {

using documents::work::action_kind::kActionKindTexts;
using documents::work::action_kind::kOwnerTexts;

namespace action_kind {
Hydrated<ActionKind> hydrate(const crdt::Document& document, crdt::ObjectId map,
                             std::string_view key) {
    // A string outside the table fails with this name as the expected part and the text itself as
    // the found part.
    return hydrate_choice(document, map, key, kActionKindTexts, "a valid ActionKind");
}
WriteResult reconcile(ActionKind kind, const Slot& slot) {
    return reconcile_choice(kActionKindTexts, kind, slot);
}
}  // namespace action_kind

namespace owner {
Hydrated<Owner> hydrate(const crdt::Document& document, crdt::ObjectId map, std::string_view key) {
    return hydrate_choice(document, map, key, kOwnerTexts, "a valid Owner");
}
WriteResult reconcile(Owner owner, const Slot& slot) {
    return reconcile_choice(kOwnerTexts, owner, slot);
}
}  // namespace owner

}  // namespace orvella::documents::surgeon::enums
