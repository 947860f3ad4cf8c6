// The frame of a sign-in or account screen: the brand centred at the top, a heading and its
// subtext, the screen's content, and a row of actions, secondary ones first and the primary one
// last, where Return reaches it. They stand as one column, no wider than the sign-in window's
// content and centred across the window, that starts at the top and is at least as tall as the
// window: a short screen keeps its actions at the window's bottom, a long one has them at least
// 32 points below its content and scrolls. Return anywhere on the screen that nothing else takes
// runs the primary action, as in a dialog.
#pragma once

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>
#include <optional>
#include <string>
#include <vector>

#include "app/desktop/OrvellaKit/Components/command_button.hpp"
#include "app/desktop/OrvellaKit/Components/long_words.hpp"
#include "app/desktop/OrvellaKit/Components/prose_text.hpp"

namespace orvella::kit {

class ScreenFrame : public QWidget {
  public:
    explicit ScreenFrame(bool shows_brand, QWidget* parent = nullptr);

    // Empty texts hide their line.
    void apply_heading(const std::string& heading, const std::optional<std::string>& subtext);
    QVBoxLayout& content() { return *content_; }
    // Adds a button to the action row; the primary one becomes the default button.
    CommandButton* add_action(CoreUpdater& updater, const QString& identifier, bool primary);
    // Puts the warning mark a failure page shows above the content.
    void add_warning_mark();

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    // A heading may hold a name (the title of a task to delete), and so may its subtext (the
    // device being approved): each wraps, a word too long ending in "…".
    LongWordsLabel* heading_;
    LongWordsLabel* subtext_;
    QVBoxLayout* content_;
    QHBoxLayout* actions_;
    // A screen may hold several, of which the core shows one at a time.
    std::vector<CommandButton*> primaries_;
};

}  // namespace orvella::kit
