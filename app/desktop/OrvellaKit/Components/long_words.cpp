#include "app/desktop/OrvellaKit/Components/long_words.hpp"

#include <QStringList>

namespace orvella::kit {

QString elide_long_words(const QString& text, const QFontMetrics& metrics, int width) {
    auto words = text.split(QLatin1Char(' '));
    for (auto& word : words) {
        if (metrics.horizontalAdvance(word) > width) {
            word = metrics.elidedText(word, Qt::ElideRight, width);
        }
    }
    return words.join(QLatin1Char(' '));
}

}  // namespace orvella::kit
