/*
 * Measures a live window for the UI tests. One check walks the window's widgets and reports each
 * control or text that is cut off; another polls the display until the window manager's frame
 * holds still and returns it. The walk uses expectations rather than assertions, so one cut widget
 * does not hide the next. The two naming functions turn a size or a frame into text, the second
 * building on the first.
 */
#include "app/desktop/OrvellaKit/tests/ui/fit_checks.hpp"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QTextEdit>
#include <chrono>

#include "app/capabilities/desktop/OrvellaCapabilitiesKit/testing/qt_test_support.hpp"
#include "app/desktop/OrvellaKit/tests/ui/ui_driver.hpp"
#include "app/desktop/OrvellaKit/tests/ui/window_on_screen.hpp"

namespace orvella::kit::ui_testing {

using capabilities::testing::run_until;
using namespace std::chrono_literals;

std::string size_name(QSize size) {
    return std::to_string(size.width()) + "x" + std::to_string(size.height());
}

namespace {

// A label counts only while it has text, since an empty one has nothing to cut.
bool is_control(const QWidget& widget) {
    return qobject_cast<const QAbstractButton*>(&widget) != nullptr ||
           qobject_cast<const QComboBox*>(&widget) != nullptr ||
           qobject_cast<const QLineEdit*>(&widget) != nullptr ||
           qobject_cast<const QPlainTextEdit*>(&widget) != nullptr ||
           qobject_cast<const QTextEdit*>(&widget) != nullptr ||
           (qobject_cast<const QLabel*>(&widget) != nullptr &&
            !qobject_cast<const QLabel*>(&widget)->text().isEmpty());
}

}  // namespace

void expect_all_inside(const QWidget& window, const std::string& where) {
    for (const auto* widget : window.findChildren<QWidget*>()) {
        // A dialog owned by this window is found among its children too, but stands in a window of
        // its own and is not measured against this one.
        if (!widget->isVisible() || !is_control(*widget) || widget->window() != &window) {
            continue;
        }
        const auto name = widget->objectName().isEmpty()
                              ? std::string(widget->metaObject()->className())
                              : widget->objectName().toStdString();
        bool scrolled = false;
        // A widget's geometry is in its parent's coordinates, so each step up compares a widget
        // with its direct parent only.
        for (const QWidget* child = widget; child->parentWidget() != nullptr && !child->isWindow();
             child = child->parentWidget()) {
            const auto* parent = child->parentWidget();
            // The page of a scroll area is a child of the viewport, and the viewport a child of
            // the area, hence the look at the grandparent. The climb stops here, because where the
            // page lies depends on how far it is scrolled.
            if (qobject_cast<const QScrollArea*>(parent->parentWidget()) != nullptr) {
                // A page scrolls up and down only: it is as wide as its viewport.
                EXPECT_LE(child->width(), parent->width()) << where << ": " << name << "'s page";
                scrolled = true;
                break;
            }
            EXPECT_TRUE(parent->rect().contains(child->geometry()))
                << where << ": " << name << " runs out of "
                << (parent->objectName().isEmpty() ? parent->metaObject()->className()
                                                   : parent->objectName().toStdString());
        }
        // Inside a scroll area only left and right are held to the window. QRect's right() is the
        // last pixel inside, so at a width of 1200 the highest that passes is 1199.
        const auto place = placed(*widget);
        EXPECT_TRUE(scrolled ? place.left() >= 0 && place.right() < window.width()
                             : window.rect().contains(place))
            << where << ": " << name;
        // Only plain text can be measured with font metrics as it stands; markup would be counted
        // as letters.
        if (const auto* label = qobject_cast<const QLabel*>(widget);
            label != nullptr && !label->wordWrap() && label->textFormat() == Qt::PlainText) {
            EXPECT_TRUE(label->fontMetrics().horizontalAdvance(label->text()) <=
                            label->contentsRect().width() ||
                        label->text().endsWith(QChar(0x2026)))
                << where << ": \"" << label->text().left(40).toStdString() << "\" is cut";
        }
    }
}

std::optional<QRect> framed(const QWidget& window) {
    std::optional<WindowOnScreen> seen;
    std::optional<QRect> before;
    // An unusable reading clears the earlier one, so the two equal readings must follow each other
    // directly. The first usable reading cannot pass, as an empty optional equals no rectangle.
    const auto settled = [&] {
        seen = window_on_screen(window);
        if (!seen || !seen->framed || seen->content.size() != window.size() ||
            !seen->frame.contains(seen->content)) {
            before.reset();
            return false;
        }
        const bool same = before == seen->frame;
        before = seen->frame;
        return same;
    };
    if (!run_until(settled, 5s)) {
        return std::nullopt;
    }
    return seen->frame;
}

std::string frame_name(const QRect& frame) {
    return "(frame " + std::to_string(frame.x()) + "," + std::to_string(frame.y()) + " " +
           size_name(frame.size()) + ")";
}

}  // namespace orvella::kit::ui_testing
