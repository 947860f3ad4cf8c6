/*
 * Keeps a label's whole text apart from the text it draws, in which words too wide for the content
 * are elided. Until the first resize the label holds the whole text; after that, a new text, width
 * or font elides again from the whole. The size hints also start from the whole text, so what is
 * currently drawn does not feed back into the size asked for.
 */
#include "app/desktop/OrvellaKit/Components/long_words.hpp"

#include <QEvent>
#include <QStringList>
#include <algorithm>
#include <climits>

namespace orvella::kit {

namespace {

// The narrowest a label of long words gets: room for a short word and its "…".
constexpr int fewest_letters = 8;
// The widest it asks for: a comfortable line of text.
constexpr int most_letters = 60;

}  // namespace

QString elide_long_words(const QString& text, const QFontMetrics& metrics, int width) {
    auto lines = text.split(QLatin1Char('\n'));
    for (auto& line : lines) {
        // Splitting keeps empty pieces, so runs of spaces come back unchanged from the join.
        auto words = line.split(QLatin1Char(' '));
        for (auto& word : words) {
            if (metrics.horizontalAdvance(word) > width) {
                word = metrics.elidedText(word, Qt::ElideRight, width);
            }
        }
        line = words.join(QLatin1Char(' '));
    }
    return lines.join(QLatin1Char('\n'));
}

int comfortable_line_width(const QFontMetrics& metrics) {
    return metrics.averageCharWidth() * most_letters;
}

LongWordsLabel::LongWordsLabel(QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
}

void LongWordsLabel::apply(const std::string& text) {
    apply(QString::fromStdString(text));
}

void LongWordsLabel::apply(const QString& text) {
    if (whole_ == text) {
        return;
    }
    whole_ = text;
    setAccessibleName(text);
    fit();
    // Two long texts can elide to the same drawn text, and `fit` then skips `setText`; the layout
    // still has to learn that the hints changed.
    updateGeometry();
}

QSize LongWordsLabel::sizeHint() const {
    const auto margins = contentsMargins();
    const int width =
        std::min(fontMetrics().horizontalAdvance(whole_), comfortable_line_width(fontMetrics())) +
        margins.left() + margins.right();
    return {width, heightForWidth(width)};
}

QSize LongWordsLabel::minimumSizeHint() const {
    const auto margins = contentsMargins();
    // With an average character 7 pixels wide this is 56, while the size hint stops at 420; a text
    // narrower than the limit asks for its own width.
    const int narrowest = fontMetrics().averageCharWidth() * fewest_letters;
    const int width = std::min(fontMetrics().horizontalAdvance(whole_), narrowest) +
                      margins.left() + margins.right();
    return {width, fontMetrics().height() + margins.top() + margins.bottom()};
}

int LongWordsLabel::heightForWidth(int width) const {
    const auto margins = contentsMargins();
    // Margins wider than the label would make the room negative, so it is held at 1 or more.
    const int room = std::max(1, width - margins.left() - margins.right());
    const auto drawn =
        fontMetrics().boundingRect(QRect(0, 0, room, INT_MAX), Qt::TextWordWrap, shown_in(room));
    return drawn.height() + margins.top() + margins.bottom();
}

void LongWordsLabel::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    // Set before `fit`, which elides only once this is true.
    sized_ = true;
    fit();
}

void LongWordsLabel::changeEvent(QEvent* event) {
    QLabel::changeEvent(event);
    // A new font changes the width of each word, so both the eliding and the hints are worked out
    // again.
    if (event->type() == QEvent::FontChange) {
        fit();
        updateGeometry();
    }
}

QString LongWordsLabel::shown_in(int width) const {
    return elide_long_words(whole_, fontMetrics(), std::max(1, width));
}

void LongWordsLabel::fit() {
    // Until a layout gives it its width, the label holds the whole text.
    const auto shown = sized_ ? shown_in(contentsRect().width()) : whole_;
    if (text() != shown) {
        setText(shown);
    }
    const auto tip = shown == whole_ ? QString() : whole_;
    if (toolTip() != tip) {
        setToolTip(tip);
    }
}

}  // namespace orvella::kit
