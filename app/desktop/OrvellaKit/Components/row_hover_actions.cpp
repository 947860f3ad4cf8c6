#include "app/desktop/OrvellaKit/Components/row_hover_actions.hpp"

#include <QApplication>
#include <QEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <algorithm>

#include "app/desktop/OrvellaKit/Style/layout.hpp"

namespace orvella::kit {

RowHoverActions::RowHoverActions(QAbstractItemView& view, CoreUpdater& updater, Actions actions)
    : QWidget(view.viewport()),
      view_(view),
      updater_(updater),
      actions_(std::move(actions)),
      row_(new QHBoxLayout(this)) {
    setObjectName(QStringLiteral("row.actions"));
    row_->setContentsMargins(style::spacing::tight, 0, style::spacing::tight, 0);
    setAutoFillBackground(true);
    // Not the viewport's base, which its children take by default.
    setBackgroundRole(QPalette::Window);
    row_->setSpacing(style::spacing::tight);
    view.setMouseTracking(true);
    view.viewport()->installEventFilter(this);
    const auto follow = [this] { refresh(); };
    connect(view.verticalScrollBar(), &QScrollBar::valueChanged, this, follow);
    connect(view.selectionModel(), &QItemSelectionModel::currentChanged, this, follow);
    connect(view.selectionModel(), &QItemSelectionModel::selectionChanged, this, follow);
    connect(qApp, &QApplication::focusChanged, this, follow);
    auto* model = view.model();
    connect(model, &QAbstractItemModel::modelReset, this, follow);
    connect(model, &QAbstractItemModel::layoutChanged, this, follow);
    connect(model, &QAbstractItemModel::rowsInserted, this, follow);
    connect(model, &QAbstractItemModel::rowsRemoved, this, follow);
    connect(model, &QAbstractItemModel::dataChanged, this, follow);
    hide();
}

bool RowHoverActions::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::MouseMove: {
            const auto at = static_cast<QMouseEvent*>(event)->position().toPoint();
            const int row = view_.indexAt(at).row();
            if (row != hovered_) {
                hovered_ = row;
                refresh();
            }
            break;
        }
        case QEvent::Leave:
            // Moving onto the buttons is no leaving: they lie inside the viewport.
            if (!view_.viewport()->rect().contains(
                    view_.viewport()->mapFromGlobal(QCursor::pos()))) {
                hovered_ = -1;
                refresh();
            }
            break;
        case QEvent::Resize:
            refresh();
            break;
        default:
            break;
    }
    return QWidget::eventFilter(watched, event);
}

void RowHoverActions::refresh() {
    const int rows = view_.model()->rowCount();
    if (hovered_ >= rows) {
        hovered_ = -1;
    }
    if (hovered_ >= 0) {
        show_row(hovered_);
        return;
    }
    // The chosen row is the one shown selected, which need not be the current one.
    const auto chosen = view_.selectionModel()->selectedIndexes();
    if (!chosen.isEmpty()) {
        show_row(chosen.front().row());
        return;
    }
    // A current row nobody chose is the keyboard's only while the keyboard is in the list (or on
    // its buttons); otherwise the buttons would cover a row nothing points at.
    const auto* focus = QApplication::focusWidget();
    const bool keyboard_here = focus == &view_ || isAncestorOf(focus);
    show_row(keyboard_here ? view_.currentIndex().row() : -1);
}

void RowHoverActions::show_row(int row) {
    const auto actions = row >= 0 ? actions_(row) : std::vector<RowAction>{};
    const auto area = row >= 0 ? view_.visualRect(view_.model()->index(row, 0)) : QRect();
    if (actions.empty() || !area.isValid()) {
        setVisible(false);
        move_to(-1);
        return;
    }
    while (buttons_.size() < actions.size()) {
        auto* button = new ToolbarCommandButton(updater_, {}, this);
        button->setToolButtonStyle(Qt::ToolButtonIconOnly);
        row_->addWidget(button);
        buttons_.push_back(button);
    }
    for (std::size_t index = 0; index < buttons_.size(); ++index) {
        auto* button = buttons_[index];
        const bool used = index < actions.size();
        if (used) {
            const auto& action = actions[index];
            if (button->objectName() != action.identifier) {
                button->setObjectName(action.identifier);
            }
            button->apply(action.command);
            button->set_destructive(action.destructive);
        }
        button->setVisible(used);
    }
    // Opaque in the row's own colour, so the row's text ends at the buttons.
    const bool selected = view_.selectionModel()->isRowSelected(row, QModelIndex());
    const auto role = selected                                 ? QPalette::Highlight
                      : view_.viewport()->autoFillBackground() ? QPalette::Base
                                                               : QPalette::Window;
    auto shown = palette();
    shown.setColor(QPalette::Window, view_.palette().color(role));
    setPalette(shown);
    // As tall as the row, so none of its text shows above or below the buttons. A list never
    // shrinks rows laid out while it was wider, but draws them no wider than its viewport: the
    // buttons end where the row's drawing does, not out of sight.
    const int width = sizeHint().width();
    const int right = std::min(area.right(), view_.viewport()->rect().right());
    setGeometry(right + 1 - width, area.top(), width, area.height());
    setVisible(true);
    raise();
    move_to(row);
}

void RowHoverActions::move_to(int row) {
    // Both rows, also when they are one: the buttons may have changed width on it.
    for (const int changed : {shown_, row}) {
        if (changed >= 0 && changed < view_.model()->rowCount()) {
            view_.viewport()->update(view_.visualRect(view_.model()->index(changed, 0)));
        }
    }
    shown_ = row;
}

}  // namespace orvella::kit
