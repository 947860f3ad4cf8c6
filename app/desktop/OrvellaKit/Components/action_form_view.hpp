// An action's form wherever one is planned or edited: the core's schema drawn by the generic form,
// its six controls named by the caller's identifiers, and the three free edits an action form can
// make (the name, a custom date, the recurrence interval) sent through the caller's functions.
// Choices (recipient, kind, owner, repetition, the editor's choices) send their own events.
#pragma once

#include <QWidget>
#include <functional>
#include <optional>
#include <string>

#include "app/core/view/authenticated/active/ready/workspace_activity/active/action_form.hpp"
#include "app/core/workspace_activity/workflows/action/action_form_event.hpp"
#include "app/desktop/OrvellaKit/Components/form_view.hpp"

namespace orvella::kit {

struct ActionFormIdentifiers {
    QString target_choice;
    QString kind_choice;
    QString name_input;
    QString date_picker;
    QString owner_choice;
    QString recurrence_choice;

    // The action form of the active workspace's action workflows ("workspace.action.…").
    static const ActionFormIdentifiers& workspace_edit();
};

// The identifier of an action form's field; the name input's for any other field.
QString action_field_identifier(const ActionFormIdentifiers& identifiers,
                                view::components::form::FormFieldId field);

struct ActionFormEdits {
    std::function<app::Event(forms::forms::text::content::TextContent)> name;
    std::function<app::Event(std::string)> date;
    std::function<app::Event(workspace_activity::workflows::action::RecurrenceSectionEvent)>
        recurrence;

    // Each edit as the action form event it is, lifted by `route`.
    static ActionFormEdits routed(
        std::function<app::Event(workspace_activity::workflows::action::ActionFormEvent)> route);
};

class ActionFormView final : public QWidget {
  public:
    ActionFormView(CoreUpdater& updater, ActionFormIdentifiers identifiers, ActionFormEdits edits,
                   QWidget* parent = nullptr);
    void apply(
        const view::authenticated::active::ready::workspace_activity::active::ActionFormViewModel&
            model,
        std::optional<view::components::command::Command> submit);
    FormView* form() const { return form_; }

  private:
    FormView* form_;
};

}  // namespace orvella::kit
