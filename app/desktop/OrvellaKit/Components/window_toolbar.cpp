#include "app/desktop/OrvellaKit/Components/window_toolbar.hpp"

#include <QEvent>
#include <QMainWindow>
#include <QPointer>
#include <algorithm>

namespace orvella::kit {
namespace {

constexpr const char* toolbar_row_property = "orvella.toolbar.row";

// Attaches the button to the main window it shows in: a view is built before it is placed, and
// may be placed again.
class LabelStyleFollower final : public QObject {
  public:
    explicit LabelStyleFollower(QToolButton& button) : QObject(&button), button_(button) {
        button.installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show) {
            attach(qobject_cast<QMainWindow*>(button_.window()));
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    void attach(QMainWindow* window) {
        if (window == window_) {
            return;
        }
        disconnect(connection_);
        window_ = window;
        if (window == nullptr) {
            return;
        }
        follow(window->toolButtonStyle());
        connection_ = connect(window, &QMainWindow::toolButtonStyleChanged, &button_,
                              [this](Qt::ToolButtonStyle style) { follow(style); });
    }

    // Text alone can be lower than an icon, an icon alone lower than text: in every style the
    // button keeps the height of both, so that the row it stands in, and all under it, stay where
    // they were when the person picks another style.
    void follow(Qt::ToolButtonStyle style) {
        button_.setToolButtonStyle(style);
        const int icon = button_.iconSize().height();
        const int text = button_.fontMetrics().height();
        const int shown = style == Qt::ToolButtonIconOnly   ? icon
                          : style == Qt::ToolButtonTextOnly ? text
                                                            : std::max(icon, text);
        button_.setMinimumHeight(button_.sizeHint().height() + std::max(icon, text) - shown);
    }

    QToolButton& button_;
    QPointer<QMainWindow> window_;
    QMetaObject::Connection connection_;
};

}  // namespace

void follow_window_label_style(QToolButton& button) {
    new LabelStyleFollower(button);
}

void mark_toolbar_row(QWidget& row) {
    row.setProperty(toolbar_row_property, true);
}

bool in_toolbar_row(const QWidget* widget, const QWidget* top) {
    for (; widget != nullptr && widget != top; widget = widget->parentWidget()) {
        if (widget->property(toolbar_row_property).toBool()) {
            return true;
        }
    }
    return false;
}

}  // namespace orvella::kit
