/*
 * Supplies the group form's field names and text events to the shared form workflow view, which
 * builds the widgets and handles updates. Typed text is wrapped as a group event, then as an
 * active workspace event, and converted to an app event. The name switch decides which fields are
 * drawn, and the event switch has to yield an event for each text field among them.
 */
#include "app/desktop/OrvellaKit/Views/Workflows/group_workflow_view.hpp"

#include <utility>

#include "app/core/workspace_activity/workflows/router/workflow_event.hpp"
#include "app/desktop/OrvellaKit/Components/identifier.hpp"
#include "app/desktop/OrvellaKit/Core/event_conversions.hpp"
#include "app/desktop/OrvellaRegressionIdentifiers/identifiers.hpp"

namespace orvella::kit::workflows {

namespace {

namespace group_ids = identifiers::workspace_group;
using view::components::form::FormFieldId;

FormOptions group_form_options() {
    FormOptions options;
    // Only the fields with an identifier are drawn, so every text edit has its group event.
    options.text_edit = [](FormFieldId field, forms::forms::text::content::TextContent content) {
        using workspace_activity::workflows::ActiveWorkspaceWorkflowEvent;
        // The dereference holds because both switches list the same two fields. A text field added
        // to group_field_identifier needs its case in group_text_edit too.
        return into(ActiveWorkspaceWorkflowEvent{
            ActiveWorkspaceWorkflowEvent::Group{*group_text_edit(field, std::move(content))}});
    };
    options.identifier = group_field_identifier;
    // The sizing ignores which field asks, so any further multiline field would be sized the same
    // way.
    options.multiline_sizing = [](FormFieldId) { return MultilineSizing::content_sized(120); };
    return options;
}

}  // namespace

QString group_field_identifier(FormFieldId field) {
    switch (field) {
        case FormFieldId::GroupName:
            return qid(group_ids::name_input);
        case FormFieldId::GroupContext:
            return qid(group_ids::context_input);
        // The empty name makes the base view drop the field before drawing.
        default:
            return {};
    }
}

std::optional<GroupEvent> group_text_edit(FormFieldId field,
                                          forms::forms::text::content::TextContent content) {
    switch (field) {
        case FormFieldId::GroupName:
            return GroupEvent{GroupEvent::EditName{std::move(content)}};
        case FormFieldId::GroupContext:
            return GroupEvent{GroupEvent::EditContext{std::move(content)}};
        default:
            return std::nullopt;
    }
}

GroupWorkflowView::GroupWorkflowView(CoreUpdater& updater, QWidget* parent)
    : FormWorkflowView(updater,
                       {qid(group_ids::workflow_root), qid(group_ids::cancel_button),
                        qid(group_ids::save_button)},
                       group_form_options(), Content::Scrolling, parent) {}

void GroupWorkflowView::apply(const GroupWorkflowModel& model) {
    apply_form(model.title, model.form, model.save, model.cancel);
}

}  // namespace orvella::kit::workflows
