/*
 * Asks the widget's own style for its animation duration and takes zero or less as a request for
 * stillness.
 */
#include "app/desktop/OrvellaKit/Style/motion.hpp"

#include <QStyle>

namespace orvella::kit::style {

bool reduce_motion(const QWidget& widget) {
    return widget.style()->styleHint(QStyle::SH_Widget_Animation_Duration, nullptr, &widget) <= 0;
}

}  // namespace orvella::kit::style
