// Running text the core wrote: wrapped, selectable, its links opened by the desktop. It may quote
// what a person typed (a name, an address), so a word too wide for it ends in "…", the whole text
// read out and on hover. The brand view is the application's mark and name above a screen. Error
// text is prose in the warning colour.
#pragma once

#include <QString>
#include <QWidget>
#include <string>

#include "app/desktop/OrvellaKit/Components/long_words.hpp"

namespace orvella::kit {

class ProseText final : public LongWordsLabel {
  public:
    explicit ProseText(const QString& identifier = {}, QWidget* parent = nullptr);
    // Touches the label only when the text differs; empty text hides it.
    void apply(const std::string& text);
};

// Prose in the palette's warning colour.
ProseText* error_text(const QString& identifier = {});

class BrandView final : public QWidget {
  public:
    explicit BrandView(QWidget* parent = nullptr);
};

}  // namespace orvella::kit
