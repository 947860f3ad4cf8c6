// A tile's or row's figure: the number in the current locale, or nothing to count.
#pragma once

#include <QString>

#include "app/desktop/OrvellaKit/Views/Sidebar/sidebar_models.hpp"

namespace orvella::kit::sidebar {

bool is_empty(const CountModel& count);
// The number with the locale's grouping ("1,234"); empty text when there is nothing to count.
QString count_text(const CountModel& count);
// What is read out: the empty case's own label, else the number as shown.
QString count_accessibility_label(const CountModel& count);

}  // namespace orvella::kit::sidebar
