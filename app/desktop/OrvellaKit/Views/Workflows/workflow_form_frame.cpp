/*
 * Lays out the frame around a workflow's form: heading, form, Cancel and Save at the right, and a
 * row for a refusal. The constructor builds these widgets once, with heading and refusal hidden;
 * apply_title and apply then update them from each new model and show only what has content. A
 * refusal's message goes both to its row and to the Save button, where it takes precedence over
 * the missing fields.
 */
#include "app/desktop/OrvellaKit/Views/Workflows/workflow_form_frame.hpp"

#include <QEvent>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "app/desktop/OrvellaKit/Components/qt_text.hpp"
#include "app/desktop/OrvellaKit/Components/shown_label.hpp"
#include "app/desktop/OrvellaKit/Style/colors.hpp"
#include "app/desktop/OrvellaKit/Style/error_tint.hpp"
#include "app/desktop/OrvellaKit/Style/icons.hpp"
#include "app/desktop/OrvellaKit/Style/layout.hpp"
#include "app/desktop/OrvellaKit/Views/Workspace/tab_chain.hpp"

namespace orvella::kit::workflows {

namespace {

constexpr int failure_mark = 16;

}  // namespace

// `form` is what gets laid out; `fields` is the widget whose fields precede Cancel in the tab
// order, and a null one means the form itself. The widgets are made without a parent and become
// children of the frame, which then deletes them, as they enter its layouts; this includes the
// caller's form.
WorkflowFormFrame::WorkflowFormFrame(CoreUpdater& updater, WorkflowFrameIdentifiers identifiers,
                                     QWidget* form, QWidget* fields, QWidget* parent)
    : QWidget(parent),
      heading_(new QLabel),
      failure_(new QWidget),
      failure_mark_(new QLabel),
      failure_text_(new QLabel),
      fields_(fields != nullptr ? fields : form),
      cancel_(new CommandButton(updater, identifiers.cancel)),
      save_(new CommandButton(updater, identifiers.save)) {
    setMinimumWidth(style::max_content_width);
    setMaximumWidth(style::form_sheet_width);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(style::spacing::form, style::spacing::form, style::spacing::form,
                               style::spacing::form);
    layout->setSpacing(style::spacing::form);

    auto heading_font = heading_->font();
    heading_font.setBold(true);
    // Relative to the default font: 10 points become 14.
    heading_font.setPointSizeF(heading_font.pointSizeF() * 1.4);
    heading_->setFont(heading_font);
    heading_->setWordWrap(true);
    heading_->hide();
    layout->addWidget(heading_);

    auto* failure_row = new QHBoxLayout(failure_);
    failure_row->setContentsMargins(0, 0, 0, 0);
    failure_row->setSpacing(style::spacing::label);
    show_mark();
    failure_row->addWidget(failure_mark_, 0, Qt::AlignTop);
    failure_text_->setObjectName(identifiers.failure);
    failure_text_->setWordWrap(true);
    failure_text_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    style::tint_error(*failure_text_, QPalette::WindowText);
    failure_row->addWidget(failure_text_, 1);
    failure_->hide();

    layout->addWidget(form);
    // Takes up spare height, so the buttons stay at the bottom when the frame is taller than its
    // content.
    layout->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(style::spacing::form);
    buttons->addStretch();
    buttons->addWidget(cancel_);
    buttons->addWidget(save_);
    // Return saves, through the button, only while the core allows it.
    save_->setDefault(true);
    save_->setAutoDefault(true);
    // In a dialog, an auto-default button becomes the default while it has the focus. Without this
    // line, Return on a focused Cancel would press Cancel instead of Save.
    cancel_->setAutoDefault(false);
    layout->addLayout(buttons);
    // A refusal appears under the buttons: the sheet grows down, and the button the person just
    // pressed stays under the pointer.
    layout->addWidget(failure_);
}

// Name and text are set only when they differ, so repeated models cause no needless updates. An
// empty title hides the heading, which then takes no room in the layout.
void WorkflowFormFrame::apply_title(const QString& identifier, const QString& title) {
    if (heading_->objectName() != identifier) {
        heading_->setObjectName(identifier);
    }
    if (heading_->text() != title) {
        heading_->setText(title);
        heading_->setAccessibleName(title);
    }
    heading_->setVisible(!title.isEmpty());
}

void WorkflowFormFrame::apply(const std::optional<std::string>& failure,
                              const view::components::command::Command& cancel,
                              const view::components::command::Command& save,
                              const QString& missing) {
    // The row is shown or hidden by the failure alone; the old text stays in the hidden label
    // until the next refusal replaces it.
    failure_->setVisible(failure.has_value());
    if (failure) {
        show_label(*failure_text_, *failure);
    }
    // Fields appear as the core asks for them, after the buttons were made.
    workspace::tab_before(*cancel_, {fields_});
    cancel_->apply(cancel);
    // A refusal of the core's own says why; otherwise the fields that are still missing.
    save_->apply(save, failure ? qtext(*failure) : missing);
}

void WorkflowFormFrame::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // The mark is a pixmap with its colour painted in, so it does not follow a switch of palette,
    // such as to a dark theme, unless it is drawn again.
    if (event->type() == QEvent::PaletteChange) {
        show_mark();
    }
}

void WorkflowFormFrame::show_mark() {
    failure_mark_->setPixmap(style::tinted(style::icon(style::ShellIcon::Warning), failure_mark,
                                           style::error_color(palette())));
}

}  // namespace orvella::kit::workflows
