// One of the four contact groups as the windows show it: the name, the default label beside a
// name of the user's own, and the group's icon and colour.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "app/core/documents/people/group.hpp"
#include "app/core/documents/people/people_wire.hpp"
#include "app/core/localization/locale.hpp"
#include "app/core/view/color.hpp"
#include "app/core/view/icon.hpp"
#include "lib/wire/wire.hpp"

namespace orvella::view::authenticated::active::ready::contact_group {

using documents::people::group::ContactGroup;

struct ContactGroupViewModel {
    ContactGroup group = ContactGroup::Align;
    std::string name;
    // The default label, present only under a name of the user's own.
    std::optional<std::string> purpose_label;
    icon::AppIcon icon = icon::AppIcon::Align;
    color::AppColor color = color::AppColor::Align;
    friend bool operator==(const ContactGroupViewModel&, const ContactGroupViewModel&) = default;
};

// A group with its label, as the integration answers carry it.
struct ContactGroupValue {
    ContactGroup value = ContactGroup::Align;
    std::string label;
    friend bool operator==(const ContactGroupValue&, const ContactGroupValue&) = default;
};

// The group's default label in the locale ("Align" ... in English).
std::string default_group_label(ContactGroup group, localization::Locale locale);
// The user's name for the group, trimmed, or the default label when that leaves nothing.
std::string group_display_name(ContactGroup group, std::string_view user_name,
                               localization::Locale locale);
ContactGroupViewModel contact_group_view_model(ContactGroup group, std::string_view user_name,
                                               localization::Locale locale);
ContactGroupValue contact_group_value(ContactGroup group, std::string_view user_name,
                                      localization::Locale locale);

}  // namespace orvella::view::authenticated::active::ready::contact_group

ORVELLA_WIRE_DECLARE(
    orvella::view::authenticated::active::ready::contact_group::ContactGroupViewModel);
ORVELLA_WIRE_DECLARE(orvella::view::authenticated::active::ready::contact_group::ContactGroupValue);
