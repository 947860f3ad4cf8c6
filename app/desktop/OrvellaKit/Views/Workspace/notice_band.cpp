/*
 * A framed row of symbol and wrapping text that sets its own geometry. The band remembers the last
 * area it was placed in, so a new text is measured and positioned again at once, without the
 * caller repeating the area.
 */
#include "app/desktop/OrvellaKit/Views/Workspace/notice_band.hpp"

#include <QHBoxLayout>
#include <QStyle>
#include <algorithm>

#include "app/desktop/OrvellaKit/Components/identifier.hpp"
#include "app/desktop/OrvellaKit/Components/shown_label.hpp"
#include "app/desktop/OrvellaKit/Style/colors.hpp"
#include "app/desktop/OrvellaKit/Style/error_tint.hpp"
#include "app/desktop/OrvellaKit/Style/icons.hpp"
#include "app/desktop/OrvellaKit/Style/layout.hpp"
#include "app/desktop/OrvellaRegressionIdentifiers/identifiers.hpp"

namespace orvella::kit::workspace {

namespace {

constexpr int notice_symbol_size = 16;

}  // namespace

NoticeBand::NoticeBand(QWidget* parent) : QFrame(parent), symbol_(new QLabel), text_(new QLabel) {
    setObjectName(qid(identifiers::workspace::notice));
    setFrameShape(QFrame::StyledPanel);
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);
    symbol_->setFixedSize(notice_symbol_size, notice_symbol_size);
    symbol_->setAccessibleName(QString());
    text_->setTextFormat(Qt::PlainText);
    text_->setWordWrap(true);
    style::tint_error(*text_, QPalette::WindowText);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(style::spacing::label, style::spacing::tight, style::spacing::label,
                            style::spacing::tight);
    row->setSpacing(style::spacing::label);
    row->addWidget(symbol_, 0, Qt::AlignTop);
    row->addWidget(text_, 1);
    hide();
}

void NoticeBand::show_notice(const std::optional<std::string>& notice) {
    if (!notice) {
        hide();
        return;
    }
    show_label(*text_, *notice);
    if (accessibleName() != text_->text()) {
        setAccessibleName(text_->text());
    }
    // The text has to be set by now, since the width is measured from it. Before any area is
    // known, the stored rectangle is empty and the width is held at 0.
    place(area_);
    // A notice that replaces a visible one changes only the text and the geometry; the symbol is
    // tinted and the band raised above its siblings only as it comes out of hiding.
    if (isHidden()) {
        // In the red of the palette it comes in, as the theme stands then.
        symbol_->setPixmap(style::tinted(style::icon(style::ShellIcon::Warning), notice_symbol_size,
                                         style::error_color(palette())));
        show();
        raise();
    }
}

void NoticeBand::place(const QRect& area) {
    area_ = area;
    // Clear of a scrolling screen's bar at the trailing edge.
    const int trailing =
        style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this) + style::spacing::label;
    const auto margins = contentsMargins() + layout()->contentsMargins();
    // A little over the text's advance, so a line that fits is never wrapped by rounding.
    const int chrome = margins.left() + margins.right() + notice_symbol_size + layout()->spacing() +
                       style::spacing::tight;
    const int one_line = text_->fontMetrics().horizontalAdvance(text_->text()) + chrome;
    // An area narrower than its insets would give a negative width, hence the floor of 0.
    const int width =
        std::max(0, std::min(one_line, area.width() - trailing - style::spacing::label));
    const int height = layout()->totalHeightForWidth(width);
    // QRect::right() is left + width - 1, hence the + 1. An area from x 0, 800 wide, with a
    // trailing inset of 20 and a band of 300, gives 799 + 1 - 20 - 300 = 480, so the band ends at
    // 780.
    const int left = isRightToLeft() ? area.left() + trailing : area.right() + 1 - trailing - width;
    setGeometry(left, area.top() + style::spacing::tight, width, height);
}

}  // namespace orvella::kit::workspace
