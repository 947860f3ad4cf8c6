/*
 * Turns a contact group and the user's own name for it into what the windows and the integration
 * answers show. group_look holds each group's fixed label key, icon and colour. The display name
 * is the trimmed user name or the catalog label, and both builders take it from
 * group_display_name, so they agree for the same input.
 */
#include "app/core/view/authenticated/active/ready/contact_group/contact_group.hpp"

#include <utility>

#include "app/core/view/components/catalog/catalog_text.hpp"
#include "lib/temporal/text.hpp"

namespace orvella::view::authenticated::active::ready::contact_group {

namespace {

struct GroupLook {
    std::string_view label_key;
    icon::AppIcon icon;
    color::AppColor color;
};

// Network leaves through break, so the return after the switch serves it and a value with no case
// of its own too; a new group without a case would look like Network.
GroupLook group_look(ContactGroup group) {
    switch (group) {
        case ContactGroup::Align:
            return {"onboarding.people.group.align", icon::AppIcon::Align, color::AppColor::Align};
        case ContactGroup::Partner:
            return {"onboarding.people.group.partner", icon::AppIcon::Partner,
                    color::AppColor::Partner};
        case ContactGroup::Guide:
            return {"onboarding.people.group.guide", icon::AppIcon::Guide, color::AppColor::Guide};
        case ContactGroup::Network:
            break;
    }
    return {"onboarding.people.group.network", icon::AppIcon::Network, color::AppColor::Network};
}

}  // namespace

std::string default_group_label(ContactGroup group, localization::Locale locale) {
    return components::catalog_text(group_look(group).label_key, locale);
}

std::string group_display_name(ContactGroup group, std::string_view user_name,
                               localization::Locale locale) {
    const std::string_view trimmed = temporal::text::trim(user_name);
    return trimmed.empty() ? default_group_label(group, locale) : std::string(trimmed);
}

ContactGroupViewModel contact_group_view_model(ContactGroup group, std::string_view user_name,
                                               localization::Locale locale) {
    const GroupLook look = group_look(group);
    std::string label = default_group_label(group, locale);
    std::string name = group_display_name(group, user_name, locale);
    std::optional<std::string> purpose_label;
    // Compared without regard to case: " align " under the English label "Align" gives no purpose
    // label, while "Inner circle" gives "Align". An empty user name makes name and label equal, so
    // nothing is repeated.
    if (temporal::text::to_lower(name) != temporal::text::to_lower(label)) {
        purpose_label = std::move(label);
    }
    return {group, std::move(name), std::move(purpose_label), look.icon, look.color};
}

ContactGroupValue contact_group_value(ContactGroup group, std::string_view user_name,
                                      localization::Locale locale) {
    return {group, group_display_name(group, user_name, locale)};
}

}  // namespace orvella::view::authenticated::active::ready::contact_group
