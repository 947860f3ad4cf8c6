/*
 * Offers a set of options as a row of joined buttons, and swaps the row for a menu of the same
 * options when the width is too small for it. Options enter through apply, which refreshes both
 * forms and then measures which one fits; a resize measures again. The stored options are the
 * shared state that drawing, clicking and a theme change all read. A click sends the option's
 * event through the updater, and the highlight moves only when a later apply brings options with
 * another selection.
 */
#include "app/desktop/OrvellaKit/Components/segmented_choice_view.hpp"

#include <QKeyEvent>
#include <QResizeEvent>
#include <QVBoxLayout>
#include <algorithm>

#include "app/desktop/OrvellaKit/Components/command_event.hpp"
#include "app/desktop/OrvellaKit/Style/colors.hpp"
#include "app/desktop/OrvellaKit/Style/fonts.hpp"
#include "app/desktop/OrvellaKit/Style/layout.hpp"

namespace orvella::kit {

SegmentedChoiceView::SegmentedChoiceView(CoreUpdater& updater, QString identifier, bool shows_label,
                                         QWidget* parent)
    : QWidget(parent),
      updater_(updater),
      identifier_(std::move(identifier)),
      label_(new QLabel),
      row_(new QWidget),
      row_layout_(new QHBoxLayout(row_)),
      menu_(new PickerChoiceView(updater, identifier_ + QStringLiteral(".menu"), false)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(style::spacing::label);
    label_->setFont(style::headline(label_->font()));
    label_->setVisible(shows_label);
    row_->setObjectName(identifier_);
    row_layout_->setContentsMargins(0, 0, 0, 0);
    row_layout_->setSpacing(0);
    row_layout_->addStretch();
    menu_->setVisible(false);
    layout->addWidget(label_);
    layout->addWidget(row_);
    layout->addWidget(menu_);
    // Room the control is given beyond its row stays below it, so that the row stands on the
    // line of a label beside it.
    layout->addStretch();
}

void SegmentedChoiceView::apply(const std::string& label, std::vector<ChoiceOption> options) {
    const auto caption = QString::fromStdString(label);
    if (label_->text() != caption) {
        label_->setText(caption);
        row_->setAccessibleName(caption);
    }
    // Stored first because the argument is empty after the move: the menu and the segments both
    // read the member.
    options_ = std::move(options);
    menu_->apply(label, options_);
    show_segments();
    // Measured last, since new texts or another number of segments change the width the row wants.
    fit();
}

// Reuses the buttons by position and rewrites only what differs. Buttons are added and dropped at
// the end alone, so the position each one captured for its click stays right whatever option it
// now shows.
void SegmentedChoiceView::show_segments() {
    while (segments_.size() < options_.size()) {
        const auto position = segments_.size();
        auto* segment = new QToolButton;
        segment->setCheckable(true);
        segment->setAutoRaise(false);
        segment->setFocusPolicy(Qt::StrongFocus);
        segment->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        segment->installEventFilter(this);
        connect(segment, &QToolButton::clicked, this, [this, position] { choose(position); });
        // Goes in before the trailing stretch: with two segments the stretch is item 2, so the
        // third segment takes 2 and the stretch moves to 3.
        row_layout_->insertWidget(static_cast<int>(position), segment);
        segments_.push_back(segment);
    }
    while (segments_.size() > options_.size()) {
        // Deleted later rather than at once, so a button whose click is still being handled
        // outlives that handling.
        segments_.back()->deleteLater();
        segments_.pop_back();
    }
    const auto selected = selected_position(options_);
    for (std::size_t position = 0; position < options_.size(); ++position) {
        auto& segment = *segments_[position];
        const auto& option = options_[position];
        const QSignalBlocker block(segment);
        const auto text = QString::fromStdString(option.label);
        if (segment.text() != text) {
            segment.setText(text);
            segment.setAccessibleName(text);
        }
        // The base "view" and the option "week" give "view.week".
        const auto name =
            identifier_ + QLatin1Char('.') + QString::fromStdString(option.identifier);
        if (segment.objectName() != name) {
            segment.setObjectName(name);
        }
        const auto help = option.help ? QString::fromStdString(*option.help) : QString();
        if (segment.toolTip() != help) {
            segment.setToolTip(help);
            segment.setAccessibleDescription(help);
        }
        segment.setChecked(selected == position);
        segment.setEnabled(option.enabled);
        // The chosen segment takes its option's colour in the current theme; the others keep
        // none of their own, so they follow a theme the desktop switches to.
        if (selected == position && option.color) {
            // The row's palette, not the segment's: a theme reaches the row before its segments.
            const QColor tint = style::color(*option.color, this->palette());
            QPalette palette = segment.palette();
            if (palette.color(QPalette::Button) != tint) {
                palette.setColor(QPalette::Button, tint);
                segment.setPalette(palette);
            }
        } else if (segment.testAttribute(Qt::WA_SetPalette)) {
            // An empty palette drops the segment's own colours, so it inherits the row's again.
            segment.setPalette(QPalette());
        }
    }
    row_->setEnabled(any_enabled(options_));
}

// A checkable button has already flipped itself when its click arrives, so the segments are first
// redrawn from the stored options. A disabled option, or one without an event, then sends nothing.
void SegmentedChoiceView::choose(std::size_t position) {
    // The highlight follows the core, not the click.
    show_segments();
    if (position >= options_.size()) {
        return;
    }
    const auto& option = options_[position];
    if (!option.enabled || !option.select) {
        return;
    }
    if (auto event = root_event(*option.select)) {
        updater_(*event);
    }
}

int SegmentedChoiceView::first_line_height() const {
    return (showing_menu_ ? static_cast<QWidget*>(menu_) : row_)->sizeHint().height();
}

// Taken from the menu, not the row: asking for the row's width would keep a layout from ever
// making the control narrow enough to switch. A menu of 120 by 30 under a label of 160 by 18 gives
// 160 wide and 48 plus the gap high.
QSize SegmentedChoiceView::minimumSizeHint() const {
    const auto menu = menu_->sizeHint();
    const bool labelled = label_->isVisibleTo(this);
    const auto label = labelled ? label_->sizeHint() : QSize(0, 0);
    const int gap = labelled ? style::spacing::label : 0;
    return {std::max(menu.width(), label.width()), label.height() + gap + menu.height()};
}

void SegmentedChoiceView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    fit();
}

void SegmentedChoiceView::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // The chosen segment's colour is taken again in the new theme.
    if (event->type() == QEvent::PaletteChange) {
        show_segments();
    }
}

// A row wanting 300 stays at a width of 300 and gives way to the menu at 299. A width of 0 counts
// as not laid out yet and keeps the row.
void SegmentedChoiceView::fit() {
    const bool menu = row_layout_->sizeHint().width() > width() && width() > 0;
    // Visibility is asked relative to this widget, so the test also holds while the window is
    // hidden.
    if (menu == showing_menu_ && row_->isVisibleTo(this) != menu) {
        return;
    }
    showing_menu_ = menu;
    row_->setVisible(!menu);
    menu_->setVisible(menu);
    // Focus given to the control lands on the menu while that is shown; null removes the
    // redirection.
    setFocusProxy(menu ? static_cast<QWidget*>(menu_) : nullptr);
}

// Moves the focus only, not the choice. Disabled segments are skipped and the ends do not wrap:
// with segment 2 of 0 to 3 disabled, a step of 1 from 1 lands on 3, and from 3 returns false.
bool SegmentedChoiceView::move_focus(QToolButton* from, int step) {
    const auto found = std::find(segments_.begin(), segments_.end(), from);
    if (found == segments_.end()) {
        return false;
    }
    auto position = static_cast<int>(found - segments_.begin());
    const auto count = static_cast<int>(segments_.size());
    for (position += step; position >= 0 && position < count; position += step) {
        auto* segment = segments_[static_cast<std::size_t>(position)];
        if (segment->isEnabled()) {
            segment->setFocus(step > 0 ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return true;
        }
    }
    return false;
}

bool SegmentedChoiceView::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const auto key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Left || key == Qt::Key_Right) {
            // The row reads in the interface's direction: Right goes on in left-to-right.
            const bool forward = (key == Qt::Key_Right) == (layoutDirection() == Qt::LeftToRight);
            move_focus(qobject_cast<QToolButton*>(watched), forward ? 1 : -1);
            // Taken even when the focus could not move, or the button's own arrow key handling
            // would act on it.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace orvella::kit
