/*
 * Turns what the user types or picks in their profile form into events of the open workflow. The
 * view hands its base a set of callbacks: a text edit goes through user_text_edit, an avatar edit
 * through its own branch, and active_user_event wraps either as the User case.
 * user_field_identifier names the widgets and, by giving no name, keeps other fields from being
 * drawn. The two switches depend on each other, because a text field that is named must also have
 * an event. apply only passes the model's parts to the base.
 */
#include "app/desktop/OrvellaKit/Views/Workflows/user_workflow_view.hpp"

#include <utility>

#include "app/core/workspace_activity/workflows/router/workflow_event.hpp"
#include "app/desktop/OrvellaKit/Components/identifier.hpp"
#include "app/desktop/OrvellaKit/Core/event_conversions.hpp"
#include "app/desktop/OrvellaRegressionIdentifiers/identifiers.hpp"

namespace orvella::kit::workflows {

namespace {

namespace user_ids = identifiers::workspace_user;
using view::components::form::FormFieldId;

app::Event active_user_event(UserEvent event) {
    using workspace_activity::workflows::ActiveWorkspaceWorkflowEvent;
    return into(ActiveWorkspaceWorkflowEvent{ActiveWorkspaceWorkflowEvent::User{std::move(event)}});
}

FormOptions user_form_options() {
    FormOptions options;
    // Only the fields with an identifier are drawn, so every text edit has its user event.
    options.text_edit = [](FormFieldId field, forms::forms::text::content::TextContent content) {
        // The optional is dereferenced unchecked, so a text field newly named in
        // user_field_identifier needs its case in user_text_edit too; otherwise its first edit
        // would read an empty optional.
        return active_user_event(*user_text_edit(field, std::move(content)));
    };
    options.avatar_edit = [](FormFieldId, AvatarFormEdit edit) {
        // An edit has two meanings, told apart by `select`: with an image it sets the avatar,
        // without one it removes it.
        return edit.select ? active_user_event({UserEvent::SetAvatar{std::move(*edit.select)}})
                           : active_user_event({UserEvent::RemoveAvatar{}});
    };
    options.identifier = user_field_identifier;
    options.avatar_identifiers = [](FormFieldId) {
        return AvatarEditorIdentifiers{
            qid(user_ids::avatar_preview), qid(user_ids::avatar_select_button),
            qid(user_ids::avatar_paste_button), qid(user_ids::avatar_remove_button)};
    };
    return options;
}

}  // namespace

QString user_field_identifier(FormFieldId field) {
    switch (field) {
        case FormFieldId::UserFirstName:
            return qid(user_ids::first_name_input);
        case FormFieldId::UserLastName:
            return qid(user_ids::last_name_input);
        case FormFieldId::UserContext:
            return qid(user_ids::context_input);
        case FormFieldId::UserAvatar:
            // The same name that avatar_identifiers gives the preview, so the field as a whole is
            // known by its preview.
            return qid(user_ids::avatar_preview);
        default:
            return {};
    }
}

std::optional<UserEvent> user_text_edit(FormFieldId field,
                                        forms::forms::text::content::TextContent content) {
    switch (field) {
        case FormFieldId::UserFirstName:
            return UserEvent{UserEvent::EditFirstName{std::move(content)}};
        case FormFieldId::UserLastName:
            return UserEvent{UserEvent::EditLastName{std::move(content)}};
        case FormFieldId::UserContext:
            return UserEvent{UserEvent::EditContext{std::move(content)}};
        // UserAvatar ends here as well: it is drawn, but it is not a text.
        default:
            return std::nullopt;
    }
}

UserWorkflowView::UserWorkflowView(CoreUpdater& updater, QWidget* parent)
    : FormWorkflowView(
          updater,
          {qid(user_ids::workflow_root), qid(user_ids::cancel_button), qid(user_ids::save_button)},
          user_form_options(), Content::Plain, parent) {}

void UserWorkflowView::apply(const UserWorkflowModel& model) {
    apply_form(model.title, model.form, model.save, model.cancel);
}

}  // namespace orvella::kit::workflows
