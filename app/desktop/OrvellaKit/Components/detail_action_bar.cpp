/*
 * Lays out a row of actions that turns into a column when the bar is too narrow for it; adding an
 * action or resizing the bar measures the row anew. Apart from that, it can give a field the focus
 * the first time it is shown.
 */
#include "app/desktop/OrvellaKit/Components/detail_action_bar.hpp"

#include <QEvent>
#include <QPointer>
#include <QResizeEvent>
#include <QTimer>
#include <algorithm>

#include "app/desktop/OrvellaKit/Style/layout.hpp"

namespace orvella::kit {
namespace {

// Watches one widget for its first showing.
class FocusOnAppear final : public QObject {
  public:
    // Owned by the field, so it goes with the field if that is never shown.
    explicit FocusOnAppear(QWidget& field) : QObject(&field) {}

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show) {
            QPointer<QWidget> field(static_cast<QWidget*>(watched));
            // Waits for the event loop, so that the focus is set after the showing is done; the
            // field as context drops the call if it is destroyed before then.
            QTimer::singleShot(0, field, [field] { field->setFocus(Qt::OtherFocusReason); });
            watched->removeEventFilter(this);
            // Deleted later, because this object's own filter is still running.
            deleteLater();
        }
        return false;
    }
};

}  // namespace

DetailActionBar::DetailActionBar(QWidget* parent)
    : QWidget(parent), layout_(new QBoxLayout(QBoxLayout::LeftToRight, this)) {
    layout_->setContentsMargins(0, 0, 0, 0);
    layout_->setSpacing(style::spacing::label);
    // The stretch comes first and pushes the actions to the end of the row.
    layout_->addStretch();
}

void DetailActionBar::add(QWidget* action) {
    layout_->addWidget(action);
    fit();
}

int DetailActionBar::row_width() const {
    int width = 0;
    int count = 0;
    for (int index = 0; index < layout_->count(); ++index) {
        if (auto* widget = layout_->itemAt(index)->widget(); widget && !widget->isHidden()) {
            width += widget->sizeHint().width();
            ++count;
        }
    }
    // Three visible actions of 100 with a spacing of 8 need 316: two gaps, not three. Hidden
    // actions and the stretch do not count.
    return width + layout_->spacing() * std::max(0, count - 1);
}

// Asks only for the widest single action. With the whole row as its minimum, the bar could not be
// made narrow enough for fit() to stack it.
QSize DetailActionBar::minimumSizeHint() const {
    int width = 0;
    for (int index = 0; index < layout_->count(); ++index) {
        if (auto* widget = layout_->itemAt(index)->widget()) {
            width = std::max(width, widget->minimumSizeHint().width());
        }
    }
    return {width, QWidget::minimumSizeHint().height()};
}

void DetailActionBar::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    fit();
}

void DetailActionBar::fit() {
    // A row that fits exactly stays a row, as does a bar that has no width yet.
    const auto direction =
        width() > 0 && row_width() > width() ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight;
    if (layout_->direction() != direction) {
        layout_->setDirection(direction);
    }
}

void auto_focus_on_appear(QWidget& field, bool condition) {
    // The filter sees only showings after this call, so it has to be installed before the field
    // appears.
    if (condition) {
        field.installEventFilter(new FocusOnAppear(field));
    }
}

}  // namespace orvella::kit
