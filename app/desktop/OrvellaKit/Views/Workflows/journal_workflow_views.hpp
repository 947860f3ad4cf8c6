// The two forms that write a journal entry in the active workspace. Recording an interaction:
// whom it was with (unless it was opened for one person), its kind, name, date and owner, then
// what happened, the reaction and comments; the form itself carries the workflow's identifier.
// Correcting a completed entry: the core's refusal in red above the entry's observations,
// reaction and comments, named as the tasks screen's journal form names them. Typed text goes
// out as the workflow's form events; every choice sends the core's own event, and a field either
// form does not hold is not drawn, so it sends nothing. Return in a field saves while the core
// allows saving; so does Save.
#pragma once

#include <QString>
#include <QWidget>
#include <optional>
#include <string>

#include "app/core/view/authenticated/active/ready/workspace_activity/active/journal_workflow_view_model.hpp"
#include "app/core/workspace_activity/workflows/journal_entry_form_event.hpp"
#include "app/core/workspace_activity/workflows/record_interaction_event.hpp"
#include "app/desktop/OrvellaKit/Components/form_view.hpp"
#include "app/desktop/OrvellaKit/Views/Workflows/workflow_form_frame.hpp"

namespace orvella::kit::workflows {

using RecordInteractionModel = view::authenticated::active::ready::workspace_activity::active::
    RecordInteractionWorkflowViewModel;
using EditCompletedEntryModel = view::authenticated::active::ready::workspace_activity::active::
    EditCompletedEntryWorkflowViewModel;

// The identifier of a field of the interaction form; empty for a field it does not hold.
QString interaction_field_identifier(view::components::form::FormFieldId field);
// The interaction form's event for typed text; none for a field without one.
std::optional<workspace_activity::workflows::record_interaction::RecordInteractionFormEvent>
interaction_text_edit(view::components::form::FormFieldId field,
                      forms::forms::text::content::TextContent content);

// The identifier of a field of the correction form; empty for a field it does not hold.
QString correction_field_identifier(view::components::form::FormFieldId field);
// The correction form's event for typed text; none for a field without one.
std::optional<workspace_activity::workflows::journal_entry_form::JournalEntryFormEvent>
correction_text_edit(view::components::form::FormFieldId field,
                     forms::forms::text::content::TextContent content);
// The refusal's message, the same for either case; none without a refusal.
std::optional<std::string> correction_failure_message(
    const std::optional<view::authenticated::active::ready::workspace_activity::active::
                            EditCompletedEntryWorkflowFailureViewModel>& failure);

class RecordInteractionWorkflowView final : public QWidget {
  public:
    explicit RecordInteractionWorkflowView(CoreUpdater& updater, QWidget* parent = nullptr);
    void apply(const RecordInteractionModel& model);
    const QString& title() const { return title_; }

  private:
    QString title_;
    FormView* form_;
    WorkflowFormFrame* frame_;
};

class EditCompletedEntryWorkflowView final : public QWidget {
  public:
    explicit EditCompletedEntryWorkflowView(CoreUpdater& updater, QWidget* parent = nullptr);
    void apply(const EditCompletedEntryModel& model);
    const QString& title() const { return title_; }

  private:
    QString title_;
    FormView* form_;
    WorkflowFormFrame* frame_;
};

}  // namespace orvella::kit::workflows
