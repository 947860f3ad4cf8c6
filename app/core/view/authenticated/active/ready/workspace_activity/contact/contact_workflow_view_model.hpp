// The workflow that adds or edits a contact, as the shell draws it: the form with names, context,
// group and, when adding, the next step, and when editing in the active workspace, the avatar;
// the group and mode choices beside it, and the save and cancel commands. One builder serves the
// active workspace and the onboarding people step; a route says where its events go.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/core/documents/people/group.hpp"
#include "app/core/documents/people/people_wire.hpp"
#include "app/core/localization/locale.hpp"
#include "app/core/view/authenticated/active/ready/avatar/avatar.hpp"
#include "app/core/view/authenticated/active/ready/workspace_activity/next_action_form/next_action_mode.hpp"
#include "app/core/view/components/command.hpp"
#include "app/core/view/components/date/date_picker.hpp"
#include "app/core/view/components/form/form.hpp"
#include "app/core/view/components/text/text.hpp"
#include "lib/temporal/date.hpp"
#include "lib/wire/boxed.hpp"
#include "lib/wire/describe.hpp"
#include "lib/wire/wire.hpp"

namespace orvella::domain::workspace {
class WorkspaceReader;
}  // namespace orvella::domain::workspace

namespace orvella::workspace_activity::workflows::contact {
struct ContactWorkflow;
struct ContactWorkflowEvent;
}  // namespace orvella::workspace_activity::workflows::contact

namespace orvella::view::authenticated::active::ready::workspace_activity::contact {

using documents::people::group::ContactGroup;

struct ContactGroupChoiceViewModel {
    // The group's display name.
    std::string label;
    bool selected = false;
    ContactGroup value = ContactGroup::Align;
    // Puts the contact into this group.
    wire::Boxed<model::Event> select;
    friend bool operator==(const ContactGroupChoiceViewModel&,
                           const ContactGroupChoiceViewModel&) = default;
};

struct ContactWorkflowViewModel {
    std::string title;
    components::form::FormViewModel form;
    // Always the four groups: align, partner, guide, network.
    std::vector<ContactGroupChoiceViewModel> group_choices;
    // Event, then follow-up, when adding; empty when editing.
    std::vector<next_action_form::NextActionModeChoiceViewModel> next_action_mode_choices;
    // The chosen mode's date picker; absent when editing or while no mode is chosen.
    std::optional<components::date::DatePickerViewModel> next_action_date;
    // Enabled exactly when the workflow can save.
    components::command::Command save;
    // Always enabled.
    components::command::Command cancel;

    // "Edit Contact" or "Add Contact", with "Save" and "Cancel" commands around the given parts.
    static ContactWorkflowViewModel make(
        localization::Locale locale, bool editing, components::form::FormViewModel form,
        std::vector<ContactGroupChoiceViewModel> group_choices,
        std::vector<next_action_form::NextActionModeChoiceViewModel> mode_choices,
        std::optional<components::date::DatePickerViewModel> date, model::Event save_event,
        model::Event cancel_event, bool can_save);

    friend bool operator==(const ContactWorkflowViewModel&,
                           const ContactWorkflowViewModel&) = default;
};

// Lifts a contact workflow event to the root event along the host's own path.
using ContactWorkflowEventRoute = std::function<model::Event(
    ::orvella::workspace_activity::workflows::contact::ContactWorkflowEvent)>;

// The contact form; `avatar` is the saved avatar of the contact edited, and only with it does the
// form show the avatar editor.
ContactWorkflowViewModel contact_workflow_view_model_with_route(
    const ::orvella::workspace_activity::workflows::contact::ContactWorkflow& workflow,
    const domain::workspace::WorkspaceReader& reader, temporal::date::Date today,
    localization::Locale locale, std::optional<avatar::AvatarStatusViewModel> avatar,
    const ContactWorkflowEventRoute& route);

// The onboarding people step's contact form: its events go through that step; no avatar editor.
ContactWorkflowViewModel contact_workflow_view_model(
    const ::orvella::workspace_activity::workflows::contact::ContactWorkflow& workflow,
    const domain::workspace::WorkspaceReader& reader, temporal::date::Date today,
    localization::Locale locale);

// The active workspace's contact form: its events go to the open workflow.
ContactWorkflowViewModel active_contact_workflow_view_model(
    const ::orvella::workspace_activity::workflows::contact::ContactWorkflow& workflow,
    const domain::workspace::WorkspaceReader& reader, temporal::date::Date today,
    localization::Locale locale, std::optional<avatar::AvatarStatusViewModel> avatar);

// The four groups in order, under their display names, `current` selected.
std::vector<ContactGroupChoiceViewModel> group_options(
    const domain::workspace::WorkspaceReader& reader, std::optional<ContactGroup> current,
    localization::Locale locale, const ContactWorkflowEventRoute& route);

// The choice as the group field's option, with the group's context summary as help.
components::form::FormChoiceOptionViewModel contact_group_form_option(
    ContactGroupChoiceViewModel choice, std::string summary);

// The empty context input: multiline, "Context", with its placeholder.
components::text::TextInputViewModel default_context_input(localization::Locale locale);

}  // namespace orvella::view::authenticated::active::ready::workspace_activity::contact

ORVELLA_WIRE_DECLARE(orvella::view::authenticated::active::ready::workspace_activity::contact::
                         ContactGroupChoiceViewModel);
ORVELLA_WIRE_DECLARE(orvella::view::authenticated::active::ready::workspace_activity::contact::
                         ContactWorkflowViewModel);
