// Whether the desktop asks for still windows: its animation switch reaches a Qt widget as the
// style's animation duration, zero when the person turned animations off.
#pragma once

#include <QWidget>

namespace orvella::kit::style {

bool reduce_motion(const QWidget& widget);

}  // namespace orvella::kit::style
