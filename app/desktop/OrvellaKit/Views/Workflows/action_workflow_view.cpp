#include "app/desktop/OrvellaKit/Views/Workflows/action_workflow_view.hpp"

#include <QVBoxLayout>

#include "app/desktop/OrvellaKit/Components/identifier.hpp"
#include "app/desktop/OrvellaRegressionIdentifiers/identifiers.hpp"

namespace orvella::kit::workflows {

namespace ids = identifiers::workspace_action;

ActionWorkflowView::ActionWorkflowView(CoreUpdater& updater, Route event, QWidget* parent)
    : QWidget(parent),
      form_(new ActionFormView(updater, ActionFormIdentifiers::workspace_edit(),
                               ActionFormEdits::routed(std::move(event)))),
      frame_(new WorkflowFormFrame(
          updater, {qid(ids::failure), qid(ids::cancel_button), qid(ids::save_button)}, form_,
          form_->form())) {
    setObjectName(qid(ids::workflow_root));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(frame_);
}

void ActionWorkflowView::apply(const ActionWorkflowModel& model) {
    title_ = QString::fromStdString(model.title);
    frame_->apply_title(qid(ids::heading), title_);
    form_->apply(model.form, model.save);
    frame_->apply(model.failure ? std::optional(model.failure->message) : std::nullopt,
                  model.cancel, model.save);
}

}  // namespace orvella::kit::workflows
