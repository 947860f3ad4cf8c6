/*
 * Dispatches the open workflow to the function that builds its view model and wraps the result in
 * the matching case of the view variant. The work of each form is done elsewhere; this code
 * decides which inputs reach it, such as the reader, avatars, today's date or the people snapshot.
 * Adding and editing a contact meet in one view case and differ in the saved avatar they pass.
 * Nothing is kept between calls, so the result reflects the workflow as it stands at the call.
 */
#include "app/core/view/authenticated/active/ready/workspace_activity/active/workflow_view_model.hpp"

#include "app/core/domain/workspace/reader.hpp"
#include "app/core/model/event.hpp"
#include "app/core/view/authenticated/active/ready/avatar/avatar_statuses.hpp"
#include "app/core/view/authenticated/active/ready/workspace_activity/active/action_removal.hpp"
#include "app/core/view/authenticated/active/ready/workspace_activity/active/action_workflow_view_model.hpp"
#include "app/core/view/authenticated/active/ready/workspace_activity/active/contact_delete.hpp"
#include "app/core/view/authenticated/active/ready/workspace_activity/active/contact_lifecycle_workflow.hpp"
#include "app/core/view/authenticated/active/ready/workspace_activity/active/journal_workflow_view_model.hpp"
#include "app/core/view/authenticated/active/ready/workspace_activity/contact/contact_workflow_view_model.hpp"
#include "app/core/view/authenticated/active/ready/workspace_activity/group/group_workflow_view_model.hpp"
#include "app/core/view/authenticated/active/ready/workspace_activity/user/user_workflow_view_model.hpp"
#include "app/core/view/authenticated/active/ready/workspace_activity/workspace_activity_view_model.hpp"
#include "app/core/workspace_activity/workflows/router/workspace_activity_workflow.hpp"
#include "lib/variant/overloaded.hpp"

namespace orvella::view::authenticated::active::ready::workspace_activity::active {

// The view is built from const inputs, so calling this changes neither the workflow nor the
// workspace.
WorkspaceActivityWorkflowViewModel active_workflow_view_model(
    const ::orvella::workspace_activity::workflows::WorkspaceActivityWorkflow& workflow,
    const domain::workspace::WorkspaceReader& reader,
    const avatar::WorkspaceAvatarStatuses& avatars, temporal::date::Date today,
    localization::Locale locale,
    const std::shared_ptr<const domain::profile::WorkspaceProfile>& people) {
    using Open = ::orvella::workspace_activity::workflows::WorkspaceActivityWorkflow;
    using View = WorkspaceActivityWorkflowViewModel;
    // Each lambda returns View, which gives the visit a single result type. There is no catch-all
    // lambda, so a new workflow kind needs its own case here. The captures are by reference, which
    // works because the chosen lambda runs before this function returns.
    return orvella::visit(
        orvella::Overloaded{
            [&](const Open::AddContact& add) {
                // A contact being added has no saved avatar. The nullopt makes
                // contact_avatar_editor_view_model return nothing, so the form gets no avatar
                // section.
                return View{View::Contact{contact::active_contact_workflow_view_model(
                    add.workflow, reader, today, locale, std::nullopt)}};
            },
            [&](const Open::EditContact& edit) {
                using Edit =
                    ::orvella::workspace_activity::workflows::contact::ContactWorkflow::Edit;
                // The contact workflow has both an Add and an Edit form, so the pointer is null
                // unless it really holds Edit.
                const auto* edited = orvella::get_if<Edit>(&edit.workflow.value);
                std::optional<avatar::AvatarStatusViewModel> saved;
                // With no Edit inside, `saved` stays empty and the form is built without an avatar
                // section instead of reading a contact id that is not there.
                if (edited != nullptr) {
                    saved = avatars.contact(edited->contact_id);
                }
                // Shares View::Contact with the adding case; the title and sections tell the two
                // apart further down.
                return View{View::Contact{contact::active_contact_workflow_view_model(
                    edit.workflow, reader, today, locale, std::move(saved))}};
            },
            [&](const Open::User& user) {
                // Takes the user's own avatar status directly, with no lookup by id as for a
                // contact.
                return View{View::User{
                    user::user_workflow_view_model(user.workflow, avatars.user, locale)}};
            },
            [&](const Open::Group& group) {
                return View{View::Group{group::group_workflow_view_model(group.workflow, locale)}};
            },
            [&](const Open::Action& add) {
                // `people` goes to this case and to RecordInteraction. It is a shared pointer that
                // defaults to null in the header, so a caller may leave it out for the other
                // kinds.
                return View{View::Action{
                    action_workflow_view_model(add.workflow, reader, today, locale, people)}};
            },
            [&](const Open::EditAction& edit) {
                // Editing gets neither the reader nor `people`, unlike adding an action.
                return View{View::EditAction{
                    edit_action_workflow_view_model(edit.workflow, today, locale)}};
            },
            [&](const Open::EditCompletedEntry& edit) {
                return View{View::EditCompletedEntry{
                    edit_completed_entry_workflow_view_model(edit.workflow, locale)}};
            },
            [&](const Open::RecordInteraction& record) {
                return View{View::RecordInteraction{record_interaction_workflow_view_model(
                    record.workflow, reader, today, locale, people)}};
            },
            [&](const Open::ActionDelete& deletion) {
                // Deleting is given today's date, while ending below is not.
                return View{View::ActionDelete{action_delete_workflow_view_model(
                    deletion.workflow, reader, avatars, today, locale)}};
            },
            [&](const Open::ActionEnd& end) {
                return View{View::ActionEnd{
                    action_end_workflow_view_model(end.workflow, reader, avatars, locale)}};
            },
            [&](const Open::ContactDelete& deletion) {
                return View{View::ContactDelete{
                    contact_delete_workflow_view_model(deletion.workflow, reader, locale)}};
            },
            [&](const Open::ContactLifecycle& lifecycle) {
                // The last of the contact cases; it needs the date as well as the reader, where
                // deleting a contact needs no date.
                return View{View::ContactLifecycle{contact_lifecycle_workflow_view_model(
                    lifecycle.workflow, reader, today, locale)}};
            }},
        workflow.value);
}

}  // namespace orvella::view::authenticated::active::ready::workspace_activity::active
