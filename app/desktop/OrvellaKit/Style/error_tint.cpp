#include "app/desktop/OrvellaKit/Style/error_tint.hpp"

#include <QEvent>
#include <QWidget>

#include "app/desktop/OrvellaKit/Style/colors.hpp"

namespace orvella::kit::style {
namespace {

const QString tint_name = QStringLiteral("orvella.error.tint");

// Tints its widget, then again after every change of the widget's palette; its own change finds
// the colour right and stops there.
class ErrorTint final : public QObject {
  public:
    ErrorTint(QWidget& widget, QPalette::ColorRole role) : QObject(&widget), widget_(widget) {
        setObjectName(tint_name);
        set_role(role);
        widget.installEventFilter(this);
    }

    void set_role(QPalette::ColorRole role) {
        role_ = role;
        apply();
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &widget_ && event->type() == QEvent::PaletteChange) {
            apply();
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    void apply() {
        const auto& current = widget_.palette();
        const auto red = error_color(current);
        if (current.color(QPalette::Active, role_) == red &&
            current.color(QPalette::Inactive, role_) == red) {
            return;
        }
        // Only these two colours are the widget's own; every other one still comes from around
        // it, so a palette change around it still reaches it.
        QPalette own;
        own.setColor(QPalette::Active, role_, red);
        own.setColor(QPalette::Inactive, role_, red);
        widget_.setPalette(own);
    }

    QWidget& widget_;
    QPalette::ColorRole role_ = QPalette::WindowText;
};

ErrorTint* tint_of(QWidget& widget) {
    return static_cast<ErrorTint*>(
        widget.findChild<QObject*>(tint_name, Qt::FindDirectChildrenOnly));
}

}  // namespace

void tint_error(QWidget& widget, QPalette::ColorRole role) {
    if (auto* tint = tint_of(widget)) {
        tint->set_role(role);
        return;
    }
    new ErrorTint(widget, role);
}

void clear_error_tint(QWidget& widget) {
    if (auto* tint = tint_of(widget)) {
        widget.removeEventFilter(tint);
        delete tint;
        widget.setPalette(QPalette());
    }
}

}  // namespace orvella::kit::style
