/*
 * Lays out a heading with a help button above a body that is either a placeholder or prose, and
 * switches between the two on each apply. The help text is kept in a tooltip and in a popup panel,
 * which are updated together. The popup's place and size are worked out at the moment it opens, so
 * apply never has to move it.
 */
#include "app/desktop/OrvellaKit/Views/Profile/context_view.hpp"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "app/desktop/OrvellaKit/Components/capped_column.hpp"
#include "app/desktop/OrvellaKit/Components/identifier.hpp"
#include "app/desktop/OrvellaKit/Components/qt_text.hpp"
#include "app/desktop/OrvellaKit/Components/shown_label.hpp"
#include "app/desktop/OrvellaKit/Style/colors.hpp"
#include "app/desktop/OrvellaKit/Style/fonts.hpp"
#include "app/desktop/OrvellaKit/Style/icons.hpp"
#include "app/desktop/OrvellaKit/Style/layout.hpp"
#include "app/desktop/OrvellaRegressionIdentifiers/identifiers.hpp"

namespace orvella::kit::profile {

namespace {

// The explanation wraps at this width; a long one makes the panel taller, never wider.
constexpr int help_width = 320;
// With 16 on both sides of the 320 wide text, the panel's content is 352 wide.
constexpr int help_padding = 16;

}  // namespace

// The help panel is a child of this view, which owns it, but the popup flag makes it a window of
// its own, so it stays out of the column and can reach past the view's edges.
ContextView::ContextView(QWidget* parent)
    : QWidget(parent),
      label_(new QLabel),
      help_(new QToolButton),
      help_panel_(new QFrame(this, Qt::Popup)),
      help_text_(new QLabel),
      placeholder_(new QLabel),
      prose_(new ProseTextView(qid(identifiers::profile::context_disclosure_button))) {
    setMaximumWidth(style::max_wide_content_width);
    auto* column = new CappedColumn(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(style::spacing::label);
    auto* heading = new QHBoxLayout;
    heading->setSpacing(0);
    label_->setFont(style::sized(label_->font(), 1.2, QFont::DemiBold));
    help_->setObjectName(qid(identifiers::profile::context_help_button));
    help_->setAutoRaise(true);
    help_->setIcon(style::icon(style::ShellIcon::Information));
    help_->setCursor(Qt::PointingHandCursor);
    connect(help_, &QToolButton::clicked, this, [this] { toggle_help(); });
    heading->addWidget(label_);
    heading->addStretch();
    // The heading's own spacing is 0, so this keeps a gap before the button even when the stretch
    // has shrunk to nothing.
    heading->addSpacing(style::spacing::label);
    heading->addWidget(help_);
    column->addLayout(heading);
    help_panel_->setObjectName(qid(identifiers::profile::context_help));
    help_panel_->setFrameShape(QFrame::StyledPanel);
    auto* panel = new QVBoxLayout(help_panel_);
    panel->setContentsMargins(help_padding, help_padding, help_padding, help_padding);
    help_text_->setWordWrap(true);
    help_text_->setFixedWidth(help_width);
    // Plain text keeps any markup characters in the explanation visible as typed instead of being
    // rendered.
    help_text_->setTextFormat(Qt::PlainText);
    panel->addWidget(help_text_);
    placeholder_->setWordWrap(true);
    placeholder_->setTextFormat(Qt::PlainText);
    style::show_secondary(*placeholder_);
    column->addWidget(placeholder_);
    column->addWidget(prose_);
}

void ContextView::toggle_help() {
    if (help_panel_->isVisible()) {
        help_panel_->hide();
        return;
    }
    // The text may have changed since the last opening, so the panel is measured again before it
    // is shown.
    help_panel_->adjustSize();
    // A popup is placed in screen coordinates, so the button's bottom left corner is mapped to
    // them first.
    help_panel_->move(help_->mapToGlobal(QPoint(0, help_->height())));
    help_panel_->show();
}

void ContextView::apply(const profile_models::ContextViewModel& context) {
    show_label(*label_, context.label);
    const auto help = qtext(context.help);
    // The tooltip doubles as the record of the last text applied. The panel's label is only
    // written in this branch, so the two must keep changing together.
    if (help_->toolTip() != help) {
        help_->setToolTip(help);
        help_text_->setText(help);
        help_text_->setAccessibleName(help);
    }
    if (help_->accessibleName() != qtext(context.help_label)) {
        help_->setAccessibleName(qtext(context.help_label));
    }
    using Content = profile_models::ContextContent;
    if (const auto* placeholder = orvella::get_if<Content::Placeholder>(&context.content.value)) {
        show_label(*placeholder_, placeholder->text);
        placeholder_->show();
        prose_->hide();
    } else {
        // The prose is read without a test because the placeholder case was ruled out above. Each
        // branch hides the other body, so one of the two is showing after any apply.
        prose_->apply(orvella::get<Content::Prose>(context.content.value).prose);
        placeholder_->hide();
        prose_->show();
    }
}

}  // namespace orvella::kit::profile
