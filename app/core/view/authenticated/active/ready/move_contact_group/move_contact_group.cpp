/*
 * Builds the label and the command for moving a contact into a named group, with the command
 * taking its text from the label function so the two agree.
 */
#include "app/core/view/authenticated/active/ready/move_contact_group/move_contact_group.hpp"

#include <utility>

#include "app/core/view/components/catalog/catalog_text.hpp"

namespace orvella::view::authenticated::active::ready::move_contact_group {

std::string move_contact_group_label(std::string_view group_name, localization::Locale locale) {
    // The catalog text has a "group" placeholder, filled here with an owned copy of the name.
    return components::catalog_text_with("active.contact.move_to", locale,
                                         {{"group", std::string(group_name)}});
}

components::command::Command move_contact_group_command(std::string_view group_name,
                                                        localization::Locale locale,
                                                        wire::Boxed<model::Event> event,
                                                        bool enabled) {
    // The values fill the command by position, so their order must follow its fields; the boxed
    // event is moved in, not copied.
    return {move_contact_group_label(group_name, locale), icon::AppIcon::Move,
            components::command::CommandAction::MoveContactGroup, std::move(event), enabled};
}

}  // namespace orvella::view::authenticated::active::ready::move_contact_group
