/*
 * Shows a paragraph that can be cut to a few lines with a toggle to open it. New models, width
 * changes and clicks on the toggle all end in fit, which measures the text at the current width
 * and sets the label's maximum height and the toggle's caption and visibility from it. The
 * expansion flag changes only on a click, so it outlasts both new models and new widths.
 */
#include "app/desktop/OrvellaKit/Components/prose_text_view.hpp"

#include <QFontMetrics>
#include <QResizeEvent>
#include <QVBoxLayout>
#include <climits>

#include "app/desktop/OrvellaKit/Components/capped_column.hpp"
#include "app/desktop/OrvellaKit/Style/layout.hpp"

namespace orvella::kit {
namespace {

using Policy = view::components::prose_text::ExpansionPolicy;

constexpr int caption_spacing = 2;

}  // namespace

ProseTextView::ProseTextView(const QString& identifier, QWidget* parent)
    : QWidget(parent), text_(new LongWordsLabel), toggle_(new QPushButton) {
    setMaximumWidth(style::max_wide_content_width);
    auto* layout = new CappedColumn(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(caption_spacing);
    text_->setObjectName(identifier + QStringLiteral(".text"));
    text_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    text_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    text_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    toggle_->setObjectName(identifier);
    toggle_->setFlat(true);
    toggle_->setCursor(Qt::PointingHandCursor);
    auto palette = toggle_->palette();
    auto tint = palette.color(QPalette::Highlight);
    tint.setAlphaF(0.7F);
    palette.setColor(QPalette::ButtonText, tint);
    toggle_->setPalette(palette);
    toggle_->setVisible(false);
    layout->addWidget(text_);
    layout->addWidget(toggle_, 0, Qt::AlignRight);
    // The text keeps its own height; room left over stays below.
    layout->addStretch();
    connect(toggle_, &QPushButton::clicked, this, [this] {
        expanded_ = !expanded_;
        fit();
    });
}

void ProseTextView::apply(const view::components::prose_text::ProseTextViewModel& model) {
    // Before the first call model_ is empty and equals no model, so the first one is always
    // applied.
    if (model_ == model) {
        return;
    }
    model_ = model;
    text_->apply(model.text);
    fit();
}

void ProseTextView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // fit decides by the width, so a resize that comes from its own change of height leads to the
    // same answer and settles.
    fit();
}

void ProseTextView::fit() {
    // Without a model, or with a policy that is not expandable, this is null and the text keeps
    // its full height with no toggle.
    const auto* expandable =
        model_ ? orvella::get_if<Policy::Expandable>(&model_->policy.value) : nullptr;
    bool collapsible = false;
    int preview_height = 0;
    if (expandable != nullptr) {
        // The text's height at the width it has, against five lines.
        const QFontMetrics metrics(text_->font());
        const int width = std::max(1, contentsRect().width());
        const int full =
            metrics.boundingRect(QRect(0, 0, width, INT_MAX), Qt::TextWordWrap, text_->text())
                .height();
        // The last line needs no spacing below it. With a line height of 16 and a line spacing of
        // 18, five lines take 18 * 4 + 16 = 88; text of exactly that height is not cut.
        preview_height = metrics.lineSpacing() * (collapsed_lines - 1) + metrics.height();
        collapsible = full > preview_height;
    }
    // expanded_ is kept while the text fits, so a text opened in a narrow window is open again
    // when the window is widened and then narrowed.
    const bool limited = collapsible && !expanded_;
    text_->setMaximumHeight(limited ? preview_height : QWIDGETSIZE_MAX);
    // collapsible is set only where `expandable` is not null, so the captions can be read here.
    if (collapsible) {
        const auto caption =
            QString::fromStdString(expanded_ ? expandable->less_label : expandable->more_label);
        if (toggle_->text() != caption) {
            toggle_->setText(caption);
            toggle_->setAccessibleName(caption);
        }
    }
    if (toggle_->isVisibleTo(this) != collapsible) {
        toggle_->setVisible(collapsible);
    }
}

}  // namespace orvella::kit
