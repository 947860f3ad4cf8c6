/*
 * Makes the figures for sidebar tiles, whose two factories differ only at zero: group_members(0)
 * gives Empty with a catalog text, due_tasks(0) gives Count 0, so only the first needs a locale.
 */
#include "app/core/view/authenticated/active/ready/sidebar_count_view_model/sidebar_count_view_model.hpp"

#include "app/core/view/components/catalog/catalog_text.hpp"

namespace orvella::view::authenticated::active::ready::sidebar_count_view_model {

SidebarCountViewModel SidebarCountViewModel::group_members(std::uint64_t count,
                                                           localization::Locale locale) {
    if (count == 0) {
        return {Empty{components::catalog_text("active.group.contacts_empty", locale)}};
    }
    return {Count{count}};
}

SidebarCountViewModel SidebarCountViewModel::due_tasks(std::uint64_t count) {
    return {Count{count}};
}

}  // namespace orvella::view::authenticated::active::ready::sidebar_count_view_model
