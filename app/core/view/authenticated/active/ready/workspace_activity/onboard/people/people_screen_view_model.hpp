// The third onboarding step as the shell draws it: every contact of the workspace by group, with
// its edit and delete buttons, and the add-contact, back and continue buttons.
#pragma once

#include <string>
#include <vector>

#include "app/core/documents/people/group.hpp"
#include "app/core/documents/people/people_wire.hpp"
#include "app/core/localization/locale.hpp"
#include "app/core/view/authenticated/active/ready/workspace_activity/active/contact_delete.hpp"
#include "app/core/view/components/command.hpp"
#include "lib/temporal/date.hpp"
#include "lib/wire/wire.hpp"

namespace orvella::domain::workspace {
class WorkspaceReader;
}  // namespace orvella::domain::workspace

namespace orvella::workspace_activity::onboard::people {
struct PeopleScreen;
}  // namespace orvella::workspace_activity::onboard::people

namespace orvella::view::authenticated::active::ready::workspace_activity::onboard::people {

struct PeopleContactViewModel {
    std::string id;
    std::string name;
    std::string context;
    components::command::Command edit;
    // Disabled when the deletion would be refused.
    components::command::Command delete_command;
    // "Delete %{name}" in English.
    std::string delete_confirmation;
    // All zero when the deletion would be refused.
    active::ContactDeleteImpactViewModel delete_impact;
    friend bool operator==(const PeopleContactViewModel&, const PeopleContactViewModel&) = default;
};

struct PeopleContactGroupViewModel {
    documents::people::group::ContactGroup value = documents::people::group::ContactGroup::Align;
    std::string title;
    // Never empty.
    std::vector<PeopleContactViewModel> contacts;
    friend bool operator==(const PeopleContactGroupViewModel&,
                           const PeopleContactGroupViewModel&) = default;
};

struct PeopleScreenViewModel {
    std::string heading;
    std::string subtext;
    std::string empty_title;
    std::string empty_subtext;
    // Only the groups that have contacts, in group order.
    std::vector<PeopleContactGroupViewModel> groups;
    components::command::Command add_contact;
    components::command::Command back;
    // Enabled only when a contact is listed.
    components::command::Command continue_command;

    friend bool operator==(const PeopleScreenViewModel&, const PeopleScreenViewModel&) = default;
};

}  // namespace orvella::view::authenticated::active::ready::workspace_activity::onboard::people

ORVELLA_WIRE_DECLARE(orvella::view::authenticated::active::ready::workspace_activity::onboard::
                         people::PeopleContactViewModel);
ORVELLA_WIRE_DECLARE(orvella::view::authenticated::active::ready::workspace_activity::onboard::
                         people::PeopleContactGroupViewModel);
ORVELLA_WIRE_DECLARE(orvella::view::authenticated::active::ready::workspace_activity::onboard::
                         people::PeopleScreenViewModel);
