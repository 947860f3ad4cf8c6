// The third onboarding step as the shell draws it: every contact of the workspace by group, with
// its edit and delete buttons, the add-contact, back and continue buttons, and the contact form
// and the delete confirmation while one is open. The contact form is boxed, so a file holding
// this view model does not compile it.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/core/documents/id.hpp"
#include "app/core/documents/people/contact.hpp"
#include "app/core/documents/people/group.hpp"
#include "app/core/documents/people/people_wire.hpp"
#include "app/core/localization/locale.hpp"
#include "app/core/view/authenticated/active/ready/workspace_activity/active/contact_delete.hpp"
#include "app/core/view/components/command.hpp"
#include "lib/temporal/date.hpp"
#include "lib/wire/boxed.hpp"
#include "lib/wire/wire.hpp"

namespace orvella::domain::workspace {
class WorkspaceReader;
}  // namespace orvella::domain::workspace

namespace orvella::workspace_activity::onboard::people {
struct PeopleScreen;
}  // namespace orvella::workspace_activity::onboard::people

namespace orvella::view::authenticated::active::ready::workspace_activity::contact {
struct ContactWorkflowViewModel;
}  // namespace orvella::view::authenticated::active::ready::workspace_activity::contact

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
    // Why the picture chosen for the contact is not saved yet, while the disk refuses it.
    std::optional<std::string> picture_refusal;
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
    // The add or edit form, while open.
    std::optional<wire::Boxed<contact::ContactWorkflowViewModel>> workflow;
    // The delete confirmation, or why the deletion failed, while open.
    std::optional<wire::Boxed<active::ContactDeleteWorkflowViewModel>> delete_workflow;

    static PeopleScreenViewModel make(
        localization::Locale locale, std::vector<PeopleContactGroupViewModel> groups,
        std::optional<contact::ContactWorkflowViewModel> workflow,
        std::optional<active::ContactDeleteWorkflowViewModel> delete_workflow);

    friend bool operator==(const PeopleScreenViewModel&, const PeopleScreenViewModel&) = default;
};

PeopleContactViewModel people_contact_view_model(
    const documents::id::ContactId& id, const documents::people::contact::ContactDocument& contact,
    const domain::workspace::WorkspaceReader& reader, localization::Locale locale);

PeopleScreenViewModel people_screen_view_model_from_reader(
    const ::orvella::workspace_activity::onboard::people::PeopleScreen& screen,
    const domain::workspace::WorkspaceReader& reader, temporal::date::Date today,
    localization::Locale locale);

}  // namespace orvella::view::authenticated::active::ready::workspace_activity::onboard::people

ORVELLA_WIRE_DECLARE(orvella::view::authenticated::active::ready::workspace_activity::onboard::
                         people::PeopleContactViewModel);
ORVELLA_WIRE_DECLARE(orvella::view::authenticated::active::ready::workspace_activity::onboard::
                         people::PeopleContactGroupViewModel);
ORVELLA_WIRE_DECLARE(orvella::view::authenticated::active::ready::workspace_activity::onboard::
                         people::PeopleScreenViewModel);
ORVELLA_WIRE_BOXED_DECLARE(orvella::view::authenticated::active::ready::workspace_activity::
                               contact::ContactWorkflowViewModel);
ORVELLA_WIRE_BOXED_DECLARE(orvella::view::authenticated::active::ready::workspace_activity::active::
                               ContactDeleteWorkflowViewModel);
