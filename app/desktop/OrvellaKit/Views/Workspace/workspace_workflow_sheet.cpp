/*
 * Presents a workflow in a window-modal sheet whose visibility follows the model: apply() with a
 * model fills and opens it, apply() with null finishes and clears it. A user's attempt to close it
 * ends in reject(), which only sends the stored close event to the updater. The sheet then stays
 * up until an apply() with null arrives.
 */
#include "app/desktop/OrvellaKit/Views/Workspace/workspace_workflow_sheet.hpp"

#include <QCloseEvent>
#include <QLabel>
#include <QVBoxLayout>

#include "app/desktop/OrvellaKit/Components/focus.hpp"
#include "app/desktop/OrvellaKit/Components/shown_label.hpp"
#include "app/desktop/OrvellaKit/Style/error_tint.hpp"
#include "app/desktop/OrvellaKit/Style/layout.hpp"
#include "app/desktop/OrvellaKit/Views/Workflows/active_workspace_workflow_view.hpp"

namespace orvella::kit::workspace {

WorkspaceWorkflowSheet::WorkspaceWorkflowSheet(CoreUpdater& updater, QWidget* parent)
    : Sheet(parent,
            Qt::Sheet | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      updater_(updater),
      save_refusal_(new QLabel),
      content_(new workflows::ActiveWorkspaceWorkflowView(updater)) {
    setObjectName(QStringLiteral("workspace.activity.workflow.sheet"));
    setWindowModality(Qt::WindowModal);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    save_refusal_->setObjectName(QStringLiteral("workspace.activity.workflow.save_refusal"));
    save_refusal_->setWordWrap(true);
    save_refusal_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    save_refusal_->setContentsMargins(style::spacing::form, style::spacing::form,
                                      style::spacing::form, 0);
    style::tint_error(*save_refusal_, QPalette::WindowText);
    save_refusal_->hide();
    layout->addWidget(save_refusal_);
    layout->addWidget(content_);
    // The sheet takes its content's own size.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void WorkspaceWorkflowSheet::apply(
    const ready_models::workspace_activity::WorkspaceActivityWorkflowViewModel* model,
    const std::optional<std::string>& save_refusal) {
    save_refusal_->setVisible(model != nullptr && save_refusal.has_value());
    if (model != nullptr && save_refusal) {
        show_label(*save_refusal_, *save_refusal);
    }
    if (model == nullptr) {
        // Dropped before the dialog finishes, so a reject() from here on sends nothing for a
        // workflow that is gone.
        close_event_.reset();
        if (isVisible()) {
            done(QDialog::Accepted);
        }
        // A workflow opened again is a new one: its form starts untouched.
        content_->clear();
        return;
    }
    content_->apply(*model);
    // Taken from the model on each apply, so closing sends the event that fits the workflow's
    // current state.
    close_event_ = workflows::workspace_workflow_close_event(*model);
    const auto title = content_->title();
    if (windowTitle() != title) {
        setWindowTitle(title);
    }
    // Opening and focusing happen only on the way from hidden to visible; repeating them on every
    // update would pull the focus away from the field being typed in.
    if (!isVisible()) {
        open();
        // A form is typed into at once; a confirmation leaves the focus where the sheet puts it.
        focus_first_text_field(*this);
    }
}

// Does not call the base class, whose reject() would hide the dialog at once, for instance on
// Escape. Without a stored event nothing happens.
void WorkspaceWorkflowSheet::reject() {
    // The core closes the sheet once it has closed the workflow.
    if (close_event_) {
        updater_(*close_event_);
    }
}

void WorkspaceWorkflowSheet::closeEvent(QCloseEvent* event) {
    // Ignoring the event keeps the window open, so the title bar's close button takes the same
    // path as Escape.
    event->ignore();
    reject();
}

}  // namespace orvella::kit::workspace
