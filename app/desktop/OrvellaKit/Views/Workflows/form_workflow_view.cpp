/*
 * Builds a form, optionally inside a scroll area, frames it with its buttons, and feeds both from
 * each model update. The caller's identifier function is kept, and every update passes through it,
 * so that fields it gives an empty name are dropped before drawing. Updates reach the form first
 * and the frame last, because the frame is told what the form reports as missing.
 */
#include "app/desktop/OrvellaKit/Views/Workflows/form_workflow_view.hpp"

#include <QScrollArea>
#include <QVBoxLayout>
#include <utility>

namespace orvella::kit::workflows {

namespace {

using view::components::form::FormFieldId;
using view::components::form::FormFieldViewModel;

// Takes the form by value, so erasing leaves the caller's model whole. A section that loses all
// its fields stays, empty.
view::components::form::FormViewModel named_fields(
    view::components::form::FormViewModel form,
    const std::function<QString(FormFieldId)>& identifier) {
    for (auto& section : form.sections) {
        std::erase_if(section.fields, [&](const FormFieldViewModel& field) {
            return identifier(form_field_id(field)).isEmpty();
        });
    }
    return form;
}

}  // namespace

// identifier_ is copied in the initialiser list, before the body moves options into the FormView.
FormWorkflowView::FormWorkflowView(CoreUpdater& updater, FormWorkflowIdentifiers identifiers,
                                   FormOptions options, Content content, QWidget* parent)
    : QWidget(parent), identifier_(options.identifier) {
    form_ = new FormView(updater, std::move(options));
    QWidget* shown = form_;
    // The root name goes to the scroll area or to this widget, not to both.
    if (content == Content::Scrolling) {
        auto* scroll = new QScrollArea;
        scroll->setObjectName(identifiers.workflow_root);
        scroll->setAccessibleName(identifiers.workflow_root);
        scroll->setWidgetResizable(true);
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        scroll->setWidget(form_);
        shown = scroll;
    } else {
        setObjectName(identifiers.workflow_root);
        setAccessibleName(identifiers.workflow_root);
    }
    frame_ = new WorkflowFormFrame(
        updater, {{}, identifiers.cancel_button, identifiers.save_button}, shown, form_);
    frame_->on_refused_save([this] { form_->reveal_missing(); });
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(frame_);
}

void FormWorkflowView::apply_form(const std::string& title,
                                  const view::components::form::FormViewModel& form,
                                  const view::components::command::Command& save,
                                  const view::components::command::Command& cancel) {
    title_ = QString::fromStdString(title);
    form_->set_submit(save);
    form_->apply(named_fields(form, identifier_));
    frame_->apply(std::nullopt, cancel, save, form_->missing());
}

}  // namespace orvella::kit::workflows
