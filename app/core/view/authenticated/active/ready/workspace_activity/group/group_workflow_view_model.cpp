/*
 * Turns the state of a group edit into the form the shell draws and leaves the workflow unchanged.
 * What the two texts are refused for is worked out anew from their current content on each call,
 * while the name-taken flag and the permission to save are read from the workflow. Save and cancel
 * carry finished root events, wrapped by one helper, so the caller supplies no route.
 */
#include "app/core/view/authenticated/active/ready/workspace_activity/group/group_workflow_view_model.hpp"

#include <utility>

#include "app/core/domain/people/group/group_name.hpp"
#include "app/core/model/event.hpp"
#include "app/core/view/authenticated/active/ready/root_event.hpp"
#include "app/core/view/components/catalog/catalog_text.hpp"
#include "app/core/view/components/form/text_refusal.hpp"
#include "app/core/workspace_activity/active/update/active_workspace_event.hpp"
#include "app/core/workspace_activity/workflows/group/group_workflow.hpp"

namespace orvella::view::authenticated::active::ready::workspace_activity::group {

namespace {

using components::catalog_text;
using components::command::Command;
using components::command::CommandAction;
using components::form::FormFieldId;
using components::form::FormFieldViewModel;
using components::text::TextInputKind;
using components::text::TextInputViewModel;
using ::orvella::workspace_activity::workflows::group::GroupWorkflow;
using ::orvella::workspace_activity::workflows::group::GroupWorkflowEvent;

// Wraps from the inside out: the group event becomes a workflow event, that an active workspace
// event, and that the root event. Save and cancel both take this path.
model::Event group_event(GroupWorkflowEvent event) {
    using ::orvella::workspace_activity::active::ActiveWorkspaceEvent;
    using ::orvella::workspace_activity::workflows::ActiveWorkspaceWorkflowEvent;
    return active_workspace_root_event(ActiveWorkspaceEvent{ActiveWorkspaceEvent::Workflow{
        ActiveWorkspaceWorkflowEvent{ActiveWorkspaceWorkflowEvent::Group{std::move(event)}}}});
}

// A group name has a rule of its own, shorter than other names; a blank one is told as missing.
std::optional<std::string> group_name_refusal(std::string_view name, localization::Locale locale) {
    using domain::people::group_name::GroupNameRefusal;
    // The order of this test matters: the refusal is read only after the parse is known to have
    // failed. A blank name gets no message from here, just like a valid one.
    const auto parsed = domain::people::group_name::GroupName::from_str(name);
    if (parsed || parsed.error() == GroupNameRefusal::Blank) {
        return std::nullopt;
    }
    if (parsed.error() == GroupNameRefusal::TooLong) {
        return components::form::too_long_message(
            domain::people::group_name::GroupName::kMaxCharacters, locale);
    }
    // A refusal other than blank or too long ends here, so a new kind would be told as a refused
    // character until it gets its own branch.
    return components::form::refused_character_message(locale);
}

}  // namespace

GroupWorkflowViewModel group_workflow_view_model(const GroupWorkflow& workflow,
                                                 localization::Locale locale) {
    auto name_error = group_name_refusal(workflow.name.content().value, locale);
    // Comes after the refusal so that it wins: the field takes one error, and a name marked as
    // taken shows that message even if its text is also refused.
    if (workflow.name_taken) {
        name_error = catalog_text("active.group.name_taken", locale);
    }
    std::vector<FormFieldViewModel> fields;
    fields.push_back({FormFieldViewModel::Text{
        {FormFieldId::GroupName,
         TextInputViewModel{catalog_text("active.action.name_label", locale), std::nullopt,
                            workflow.name.content(), TextInputKind::SingleLine,
                            components::text::TextInputDisplay::Plain},
         true, std::move(name_error)}}});
    fields.push_back({FormFieldViewModel::Text{
        {FormFieldId::GroupContext,
         TextInputViewModel::multiline_with_placeholder(
             catalog_text("active.group.context_label", locale),
             catalog_text("active.group.context_placeholder", locale), workflow.context.content()),
         true,
         components::form::text_refusal_message(workflow.context.content().value,
                                                validation::TextShape::Prose, locale)}}});
    // Save follows the workflow's own answer, not the messages built above, so a change to the
    // naming rule must keep the two in step.
    return {catalog_text("active.user.edit_title", locale),
            components::form::FormViewModel::fields(std::move(fields)),
            Command{catalog_text("onboarding.people.contact.save", locale), std::nullopt,
                    CommandAction::SaveGroup, group_event({GroupWorkflowEvent::Save{}}),
                    workflow.can_save()},
            Command{catalog_text("onboarding.people.contact.cancel", locale), std::nullopt,
                    CommandAction::Cancel, group_event({GroupWorkflowEvent::Cancel{}}), true}};
}

}  // namespace orvella::view::authenticated::active::ready::workspace_activity::group
