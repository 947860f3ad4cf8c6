/*
 * Turns an owner and an action kind into a localized label plus a flag for whether that owner
 * needs stating.
 */
#include "app/core/view/authenticated/active/ready/ownership/ownership.hpp"

#include "app/core/view/components/catalog/catalog_text.hpp"

namespace orvella::view::authenticated::active::ready::ownership {

std::string owner_label(Owner owner, localization::Locale locale) {
    // Any owner other than Mine gets the "theirs" text.
    return components::catalog_text(
        owner == Owner::Mine ? "active.tasks.owner.mine" : "active.tasks.owner.theirs", locale);
}

OwnershipViewModel ownership_view_model(Owner owner, ActionKind kind, localization::Locale locale) {
    // Visibility depends on the kind alone; the label is filled in even when it is Implicit.
    return {owner, owner_label(owner, locale),
            kind == ActionKind::Event ? OwnershipVisibilityViewModel::Implicit
                                      : OwnershipVisibilityViewModel::Explicit};
}

}  // namespace orvella::view::authenticated::active::ready::ownership
