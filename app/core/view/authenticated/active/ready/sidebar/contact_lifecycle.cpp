/*
 * Pairs a contact's lifecycle with its localized sidebar label, looked up in the text catalog.
 */
#include "app/core/view/authenticated/active/ready/sidebar/contact_lifecycle.hpp"

#include "app/core/view/components/catalog/catalog_text.hpp"

namespace orvella::view::authenticated::active::ready::sidebar {

// Any lifecycle other than Active takes the inactive label, so a further state would need a case
// of its own here.
ContactLifecycleValue contact_lifecycle_value(ContactLifecycle lifecycle,
                                              localization::Locale locale) {
    return {lifecycle, components::catalog_text(lifecycle == ContactLifecycle::Active
                                                    ? "active.sidebar.lifecycle.active"
                                                    : "active.sidebar.lifecycle.inactive",
                                                locale)};
}

}  // namespace orvella::view::authenticated::active::ready::sidebar
