/*
 * Gives a count's shown text and its spoken text, which differ only when there is nothing to
 * count.
 */
#include "app/desktop/OrvellaKit/Views/Sidebar/sidebar_count.hpp"

#include <QLocale>

namespace orvella::kit::sidebar {

bool is_empty(const CountModel& count) {
    return orvella::get_if<CountModel::Empty>(&count.value) != nullptr;
}

QString count_text(const CountModel& count) {
    if (const auto* figure = orvella::get_if<CountModel::Count>(&count.value)) {
        // The cast settles which `toString` overload is used, whatever integer type the figure
        // has.
        return QLocale().toString(static_cast<qulonglong>(figure->value));
    }
    return {};
}

QString count_accessibility_label(const CountModel& count) {
    if (const auto* empty = orvella::get_if<CountModel::Empty>(&count.value)) {
        return QString::fromStdString(empty->accessibility_label);
    }
    return count_text(count);
}

}  // namespace orvella::kit::sidebar
