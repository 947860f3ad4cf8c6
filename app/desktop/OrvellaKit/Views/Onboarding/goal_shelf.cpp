/*
 * Converts between pages and scroll offsets so the shelf can rest on a card at whatever width it
 * has. Arrow clicks and keyboard focus go through set_position, which stores position_ at once and
 * then moves the bar; the wheel works the other way, moving the bar first and letting scrolled
 * choose position_ from where it stands. Offsets are worked out afresh from the viewport's width,
 * so after a resize it is enough to place position_ again. The event filter joins these paths and
 * needs ids_ and the row to keep the same order.
 */
#include "app/desktop/OrvellaKit/Views/Onboarding/goal_shelf.hpp"

#include <QEnterEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

#include "app/desktop/OrvellaKit/Components/identifier.hpp"
#include "app/desktop/OrvellaKit/Style/icons.hpp"
#include "app/desktop/OrvellaKit/Style/layout.hpp"
#include "app/desktop/OrvellaRegressionIdentifiers/identifiers.hpp"

namespace orvella::kit::onboarding {

namespace {

constexpr int card_gap = 8;
constexpr int arrow_width = 32;
constexpr int arrow_height = 64;
constexpr int arrow_margin = 8;
constexpr qreal arrow_radius = 16;
// How long scrolling must pause before the shelf comes to rest on a card.
constexpr int settle_milliseconds = 150;

// A capsule on the window's own surface, so it reads over the cards in either theme; painted in
// the palette as it is when it paints, so it follows a theme the desktop switches to.
class ArrowButton final : public QToolButton {
  public:
    using QToolButton::QToolButton;

  protected:
    void paintEvent(QPaintEvent* /*event*/) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(palette().color(QPalette::Mid), 1));
        painter.setBrush(palette().color(underMouse() ? QPalette::Button : QPalette::Window));
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), arrow_radius,
                                arrow_radius);
        const auto size = iconSize();
        const QRect place(QPoint((width() - size.width()) / 2, (height() - size.height()) / 2),
                          size);
        icon().paint(&painter, place, Qt::AlignCenter,
                     isEnabled() ? QIcon::Normal : QIcon::Disabled);
        if (hasFocus()) {
            QStyleOptionFocusRect focus;
            focus.initFrom(this);
            focus.rect = rect().adjusted(2, 2, -2, -2);
            style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
        }
    }
};

QToolButton* arrow_button(std::string_view identifier, view::icon::AppIcon icon, QWidget* parent) {
    auto* arrow = new ArrowButton(parent);
    arrow->setObjectName(qid(identifier));
    arrow->setIcon(style::icon(icon));
    arrow->setIconSize({20, 20});
    arrow->setFixedSize(arrow_width, arrow_height);
    arrow->setCursor(Qt::PointingHandCursor);
    // Makes Qt repaint the button as the pointer enters and leaves, which paintEvent needs to
    // change its fill with underMouse.
    arrow->setAttribute(Qt::WA_Hover);
    arrow->hide();
    return arrow;
}

}  // namespace

// Works in indexes and caps the leading card at the second-to-last. With five ids the cap is 3:
// stepping forward goes 0, 2, 3 and then nowhere, and stepping back from 3 goes to 1 and then to
// 0. With two ids or fewer the cap is 0, so neither step finds a target.
std::optional<std::string> goal_shelf_neighbor(const std::vector<std::string>& ids,
                                               const std::optional<std::string>& position,
                                               int step) {
    const auto count = static_cast<long>(ids.size());
    const long last = count >= 2 ? count - 2 : 0;
    long current = 0;
    if (position) {
        const auto found = std::find(ids.begin(), ids.end(), *position);
        current = found == ids.end() ? 0 : std::min<long>(found - ids.begin(), last);
    }
    const long target = current + 2L * step;
    if (target < 1) {
        return current == 0 ? std::nullopt : std::optional(ids.front());
    }
    const long bounded = std::min(target, last);
    if (bounded == current) {
        return std::nullopt;
    }
    return ids[static_cast<std::size_t>(bounded)];
}

// At 832 visible pixels the four gaps leave 800, a column is 160, and a card covers two columns
// and the gap between them: 328. Two cards with their gaps take 672, which leaves 160 for the
// third.
int goal_card_width(int visible) {
    return 2 * (visible - 4 * card_gap) / 5 + card_gap;
}

GoalShelf::GoalShelf(QWidget* parent)
    : QWidget(parent),
      scroll_(new QScrollArea(this)),
      content_(new QWidget),
      row_(new QHBoxLayout(content_)),
      previous_(arrow_button(identifiers::onboarding_goal::previous_button,
                             view::icon::AppIcon::Back, this)),
      next_(arrow_button(identifiers::onboarding_goal::next_button, view::icon::AppIcon::Forward,
                         this)),
      animation_(new QVariantAnimation(this)),
      settle_(new QTimer(this)) {
    row_->setContentsMargins(0, 0, 0, 0);
    row_->setSpacing(card_gap);
    row_->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    // The scroll area takes ownership of content_ and turns its background filling on, so the
    // setAutoFillBackground(false) below has to come after this.
    scroll_->setWidget(content_);
    scroll_->setWidgetResizable(true);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The cards take the focus; the shelf follows it to them.
    scroll_->setFocusPolicy(Qt::NoFocus);
    scroll_->viewport()->setAutoFillBackground(false);
    content_->setAutoFillBackground(false);
    scroll_->viewport()->installEventFilter(this);
    content_->installEventFilter(this);
    // The animation drives the bar directly and not through scrolled, so position_ keeps the page
    // it is heading for while other cards pass by.
    connect(animation_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        scroll_->horizontalScrollBar()->setValue(value.toInt());
    });
    settle_->setSingleShot(true);
    settle_->setInterval(settle_milliseconds);
    connect(settle_, &QTimer::timeout, this, [this] { snap(); });
    connect(previous_, &QToolButton::clicked, this,
            [this] { set_position(goal_shelf_neighbor(ids_, position_, -1), true); });
    connect(next_, &QToolButton::clicked, this,
            [this] { set_position(goal_shelf_neighbor(ids_, position_, 1), true); });
}

// The caller must have put the cards into the row already, since this walks the row to filter
// their events and size them. A card kept from the last list is still filtered once: Qt moves a
// filter installed again instead of adding a second. position_ is left alone, and if its page is
// gone it counts as the first page.
void GoalShelf::set_pages(std::vector<std::string> ids) {
    if (ids_ == ids) {
        return;
    }
    ids_ = std::move(ids);
    for (int index = 0; index < row_->count(); ++index) {
        if (auto* card = row_->itemAt(index)->widget()) {
            card->installEventFilter(this);
        }
    }
    lay_out_cards();
    update_arrows();
}

void GoalShelf::set_arrow_labels(const QString& previous, const QString& next) {
    for (auto [arrow, label] : {std::pair{previous_, previous}, std::pair{next_, next}}) {
        if (arrow->toolTip() != label) {
            arrow->setToolTip(label);
            arrow->setAccessibleName(label);
        }
    }
}

void GoalShelf::set_position(const std::optional<std::string>& id, bool animated) {
    if (!id) {
        return;
    }
    // Stored before the bar moves, so a second arrow click during the animation counts from the
    // page being scrolled to. An id that is not in ids_ is stored too and scrolls to the start.
    position_ = id;
    scroll_to(offset_of(index_of(id).value_or(0)), animated);
    update_arrows();
}

QSize GoalShelf::sizeHint() const {
    return {style::max_wide_content_width, content_->sizeHint().height()};
}

QSize GoalShelf::minimumSizeHint() const {
    return {2 * arrow_margin + 2 * arrow_width, content_->minimumSizeHint().height()};
}

int GoalShelf::pitch() const {
    return goal_card_width(scroll_->viewport()->width()) + card_gap;
}

// With five cards on 832 pixels the pitch is 336, the row is 5 * 336 - 8 = 1672 long and the
// furthest offset is 840. Card 2 rests at 672, while card 3 would need 1008 and rests at 840, with
// the last card fully in view.
int GoalShelf::offset_of(std::size_t index) const {
    // The row's own extent, so a card is placed right even before the scroll bar has caught up
    // with a new width.
    const int count = static_cast<int>(ids_.size());
    const int extent = count * pitch() - card_gap;
    const int furthest = std::max(0, extent - scroll_->viewport()->width());
    return std::min(static_cast<int>(index) * pitch(), furthest);
}

std::optional<std::size_t> GoalShelf::index_of(const std::optional<std::string>& id) const {
    if (!id) {
        return std::nullopt;
    }
    const auto found = std::find(ids_.begin(), ids_.end(), *id);
    if (found == ids_.end()) {
        return std::nullopt;
    }
    return static_cast<std::size_t>(found - ids_.begin());
}

// Measures the viewport, so resizeEvent gives the scroll area its new geometry first. New card
// widths can resize content_, and the event filter then puts position_ back at the leading edge.
void GoalShelf::lay_out_cards() {
    const int width = goal_card_width(scroll_->viewport()->width());
    for (int index = 0; index < row_->count(); ++index) {
        if (auto* card = row_->itemAt(index)->widget(); card != nullptr && card->width() != width) {
            card->setFixedWidth(width);
        }
    }
}

void GoalShelf::place_arrows() {
    // Centred on the cards, which stand at the top of a shelf that may be taller.
    const int band = std::min(height(), std::max(content_->sizeHint().height(), arrow_height));
    const int top = (band - arrow_height) / 2;
    previous_->move(arrow_margin, top);
    next_->move(width() - arrow_margin - arrow_width, top);
}

// Both arrows need the pointer over the shelf and a page to go to. Qt sends a parent no leave
// event when the pointer moves onto its child, so the arrows stay while they or the cards are
// hovered.
void GoalShelf::update_arrows() {
    const bool has_previous = hovering_ && goal_shelf_neighbor(ids_, position_, -1).has_value();
    const bool has_next = hovering_ && goal_shelf_neighbor(ids_, position_, 1).has_value();
    if (previous_->isVisible() != has_previous) {
        previous_->setVisible(has_previous);
    }
    if (next_->isVisible() != has_next) {
        next_->setVisible(has_next);
    }
    previous_->raise();
    next_->raise();
}

// Stops the running animation and a pending snap first, so neither pulls the bar away from the new
// target. It jumps instead of gliding when the style's duration is 0 or the shelf is not visible.
void GoalShelf::scroll_to(int value, bool animated) {
    animation_->stop();
    settle_->stop();
    auto* bar = scroll_->horizontalScrollBar();
    const int duration = style()->styleHint(QStyle::SH_Widget_Animation_Duration, nullptr, this);
    if (!animated || duration <= 0 || !isVisible()) {
        bar->setValue(value);
        return;
    }
    animation_->setStartValue(bar->value());
    animation_->setEndValue(value);
    animation_->setDuration(duration);
    animation_->start();
}

void GoalShelf::scrolled() {
    if (ids_.empty()) {
        return;
    }
    // At a pitch of 336 a bar at 500 gives 1.49 and picks card 1, and one at 510 gives 1.52 and
    // picks card 2. Each wheel event restarts the timer below, so snap runs only after the last
    // one.
    const int value = scroll_->horizontalScrollBar()->value();
    const auto nearest = static_cast<std::size_t>(
        std::clamp(static_cast<int>(std::lround(static_cast<double>(value) / pitch())), 0,
                   static_cast<int>(ids_.size()) - 1));
    position_ = ids_[nearest];
    update_arrows();
    settle_->start();
}

void GoalShelf::snap() {
    if (position_) {
        scroll_to(offset_of(index_of(position_).value_or(0)), true);
    }
}

// A card cut off on the left becomes the leading card; one cut off on the right is shown by
// leading with the card before it. At 832 pixels and offset 0, card 2 ends at 1000, so card 1
// leads at 336 and the view reaches 1168.
void GoalShelf::reveal(std::size_t index) {
    const int start = static_cast<int>(index) * pitch();
    const int end = start + goal_card_width(scroll_->viewport()->width());
    const int shown = scroll_->horizontalScrollBar()->value();
    if (start < shown) {
        set_position(ids_[index], true);
    } else if (end > shown + scroll_->viewport()->width()) {
        set_position(ids_[index == 0 ? 0 : index - 1], true);
    }
}

void GoalShelf::move_focus(std::size_t index) {
    if (index >= ids_.size() || static_cast<int>(index) >= row_->count()) {
        return;
    }
    if (auto* card = row_->itemAt(static_cast<int>(index))->widget()) {
        card->setFocus(Qt::OtherFocusReason);
    }
}

void GoalShelf::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    scroll_->setGeometry(rect());
    lay_out_cards();
    place_arrows();
}

void GoalShelf::enterEvent(QEnterEvent* event) {
    QWidget::enterEvent(event);
    hovering_ = true;
    update_arrows();
}

void GoalShelf::leaveEvent(QEvent* event) {
    QWidget::leaveEvent(event);
    hovering_ = false;
    update_arrows();
}

bool GoalShelf::eventFilter(QObject* watched, QEvent* event) {
    if (watched == content_) {
        // The row took a new width: keep the position's card at the leading edge, once the
        // scroll area has taken the row's new extent.
        if (event->type() == QEvent::Resize) {
            place_arrows();
            QMetaObject::invokeMethod(
                this,
                [this] {
                    // A running animation or a pending snap will place the shelf itself, so this
                    // must not cut it short. With no position the shelf returns to its start.
                    if (animation_->state() != QAbstractAnimation::Running &&
                        !settle_->isActive()) {
                        scroll_to(offset_of(index_of(position_).value_or(0)), false);
                    }
                },
                Qt::QueuedConnection);
        }
        return false;
    }
    if (watched == scroll_->viewport()) {
        if (event->type() == QEvent::Resize) {
            lay_out_cards();
        } else if (event->type() == QEvent::Wheel) {
            // An up-and-down wheel turns the shelf sideways: the shelf has no height to scroll.
            auto* wheel = static_cast<QWheelEvent*>(event);
            const QPoint pixels = wheel->pixelDelta();
            const QPoint angle = wheel->angleDelta();
            const int along = std::abs(angle.x()) > std::abs(angle.y()) ? angle.x() : angle.y();
            const int pixel_along =
                std::abs(pixels.x()) > std::abs(pixels.y()) ? pixels.x() : pixels.y();
            animation_->stop();
            auto* bar = scroll_->horizontalScrollBar();
            // A wheel notch reports 120 and so moves one pitch; a finer step of 40 moves a third
            // of it. Positive deltas mean up or left and lower the bar's value. Pixel deltas, when
            // the device sends them, are used as they are.
            bar->setValue(bar->value() - (pixel_along != 0 ? pixel_along : along * pitch() / 120));
            scrolled();
            return true;
        }
        return false;
    }
    auto* card = qobject_cast<QWidget*>(watched);
    const int index = card != nullptr ? row_->indexOf(card) : -1;
    if (index < 0) {
        return false;
    }
    const auto at = static_cast<std::size_t>(index);
    if (event->type() == QEvent::FocusIn) {
        // A card reached by the keyboard comes into view; one clicked stays under the pointer,
        // and the window's own return of the focus leaves the shelf where it was.
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
            reason == Qt::OtherFocusReason) {
            reveal(at);
        }
    } else if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Keys on the number pad carry KeypadModifier and still count; with Shift, Ctrl or Alt
        // held the key goes on to the card.
        if (key->modifiers() != Qt::NoModifier && key->modifiers() != Qt::KeypadModifier) {
            return false;
        }
        switch (key->key()) {
            case Qt::Key_Left:
                move_focus(at == 0 ? 0 : at - 1);
                return true;
            case Qt::Key_Right:
                move_focus(at + 1);
                return true;
            case Qt::Key_Home:
                move_focus(0);
                return true;
            case Qt::Key_End:
                move_focus(ids_.empty() ? 0 : ids_.size() - 1);
                return true;
            default:
                break;
        }
    }
    return false;
}

}  // namespace orvella::kit::onboarding
