#include "app/desktop/OrvellaKit/Views/Workflows/action_workflow_view.hpp"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "app/desktop/OrvellaKit/Components/identifier.hpp"
#include "app/desktop/OrvellaKit/Components/shown_label.hpp"
#include "app/desktop/OrvellaKit/Style/colors.hpp"
#include "app/desktop/OrvellaKit/Style/icons.hpp"
#include "app/desktop/OrvellaKit/Style/layout.hpp"
#include "app/desktop/OrvellaKit/Views/Workspace/tab_chain.hpp"
#include "app/desktop/OrvellaRegressionIdentifiers/identifiers.hpp"

namespace orvella::kit::workflows {

namespace ids = identifiers::workspace_action;

ActionWorkflowView::ActionWorkflowView(CoreUpdater& updater, Route event, QWidget* parent)
    : QWidget(parent),
      failure_(new QWidget),
      failure_text_(new QLabel),
      form_(new ActionFormView(updater, ActionFormIdentifiers::workspace_edit(),
                               ActionFormEdits::routed(std::move(event)))),
      cancel_(new CommandButton(updater, qid(ids::cancel_button))),
      save_(new CommandButton(updater, qid(ids::save_button))) {
    setObjectName(qid(ids::workflow_root));
    setMinimumWidth(style::max_content_width);
    setMaximumWidth(style::form_sheet_width);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(style::spacing::form, style::spacing::form, style::spacing::form,
                               style::spacing::form);
    layout->setSpacing(style::spacing::form);

    auto* failure_row = new QHBoxLayout(failure_);
    failure_row->setContentsMargins(0, 0, 0, 0);
    failure_row->setSpacing(style::spacing::label);
    auto* mark = new QLabel;
    const auto red = style::error_color(palette());
    mark->setPixmap(style::tinted(style::icon(style::ShellIcon::Warning), 16, red));
    failure_row->addWidget(mark, 0, Qt::AlignTop);
    failure_text_->setObjectName(qid(ids::failure));
    failure_text_->setWordWrap(true);
    failure_text_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto text_palette = failure_text_->palette();
    text_palette.setColor(QPalette::WindowText, red);
    failure_text_->setPalette(text_palette);
    failure_row->addWidget(failure_text_, 1);
    failure_->hide();
    layout->addWidget(failure_);

    layout->addWidget(form_);
    layout->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(style::spacing::form);
    buttons->addStretch();
    buttons->addWidget(cancel_);
    buttons->addWidget(save_);
    // Return saves, through the button, only while the core allows it.
    save_->setDefault(true);
    save_->setAutoDefault(true);
    cancel_->setAutoDefault(false);
    layout->addLayout(buttons);
}

void ActionWorkflowView::apply(const ActionWorkflowModel& model) {
    title_ = QString::fromStdString(model.title);
    failure_->setVisible(model.failure.has_value());
    if (model.failure) {
        show_label(*failure_text_, model.failure->message);
    }
    form_->apply(model.form, model.save);
    // Fields appear as the core asks for them, after the buttons were made.
    workspace::tab_before(*cancel_, {form_->form()});
    cancel_->apply(model.cancel);
    save_->apply(model.save);
}

}  // namespace orvella::kit::workflows
