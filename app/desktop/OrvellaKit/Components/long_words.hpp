// A text that wraps at its spaces, with each word too wide for one line shortened to end in "…",
// so a long name breaks no line inside a word and pushes nothing past the edge.
#pragma once

#include <QFontMetrics>
#include <QLabel>
#include <QString>
#include <string>

namespace orvella::kit {

// The text with every word wider than `width` elided to that width, its spaces and line breaks
// kept; the text itself when none is.
QString elide_long_words(const QString& text, const QFontMetrics& metrics, int width);
// The widest a text of such words is given: a comfortable line of text.
int comfortable_line_width(const QFontMetrics& metrics);

// A label of such text (a person's name, a title someone typed, prose quoting them): it asks for
// no more width than a few letters, wraps in the width it gets, and keeps the whole text as its
// accessible name and, while a word is shortened, its tooltip.
class LongWordsLabel : public QLabel {
  public:
    explicit LongWordsLabel(QWidget* parent = nullptr);
    // Shows the core's text, touching the label only when it changed.
    void apply(const std::string& text);
    void apply(const QString& text);
    const QString& whole() const { return whole_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    int heightForWidth(int width) const override;

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    // The text as it shows in `width` pixels of content.
    QString shown_in(int width) const;
    void fit();

    QString whole_;
    bool sized_ = false;
};

}  // namespace orvella::kit
