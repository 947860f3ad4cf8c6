// A screen that waits for the core: a busy indicator above the core's message (in the secondary
// colour), centred. The full waiting screen (a device waiting to be admitted) also has a symbol in
// an accent-washed circle above the indicator and a title under it, every line centred, so the
// whole reads as one group in the middle.
#pragma once

#include <QIcon>
#include <QLabel>
#include <QWidget>
#include <string>

#include "app/desktop/OrvellaKit/Components/prose_text.hpp"

namespace orvella::kit {

class WaitingLayout final : public QWidget {
  public:
    explicit WaitingLayout(const QString& identifier = {}, QWidget* parent = nullptr);
    // Shows the symbol above the busy indicator.
    void show_symbol(const QIcon& symbol);
    // Puts the widget centred under the message, as the way on from the wait.
    void add_below(QWidget* widget);
    // An empty title hides its line.
    void apply(const std::string& message, const std::string& title = {});
    QString message() const { return message_->text(); }

  private:
    QLabel* symbol_;
    QLabel* title_;
    ProseText* message_;
};

}  // namespace orvella::kit
