// The frame every onboarding screen stands in: a header of heading and guidance, the screen's own
// content taking all the height left, and a row of command buttons at the trailing side, in one
// column no wider than the stage's maximum, centred at the top of the window with a margin around
// it. Return that no field or button takes sends the primary command while it is enabled.
#pragma once

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/desktop/OrvellaKit/Components/command_button.hpp"
#include "app/desktop/OrvellaKit/Components/prose_text.hpp"
#include "app/desktop/OrvellaKit/Style/layout.hpp"

namespace orvella::kit::onboarding {

class OnboardingStageView : public QWidget {
  public:
    // The heading carries `heading_identifier`.
    explicit OnboardingStageView(std::string_view heading_identifier,
                                 int max_width = style::max_content_width,
                                 QWidget* parent = nullptr);

    void apply_header(const std::string& heading, const std::string& guidance);
    // The content, given all the width and height the column has left.
    void set_content(QWidget* content);
    // Adds a button at the end of the command row; the primary one answers Return.
    CommandButton* add_command(CoreUpdater& updater, std::string_view identifier, bool primary);
    // Why the last command was refused, in the warning colour above the command row; hidden
    // without one.
    void apply_failure(const std::optional<std::string>& failure);
    // The command row, for what stands beside the buttons (a progress indicator).
    QHBoxLayout& commands() { return *commands_; }
    int max_width() const { return max_width_; }
    // Puts the content's focusable widgets, in this order, into the Tab chain before the command
    // row; nothing happens while they stay the same.
    void order_tab_chain(std::vector<QWidget*> content);

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    int max_width_;
    QLabel* heading_;
    ProseText* guidance_;
    QVBoxLayout* column_;
    ProseText* failure_;
    QHBoxLayout* commands_;
    CommandButton* primary_ = nullptr;
    QWidget* first_command_ = nullptr;
    std::vector<QWidget*> tab_chain_;
};

}  // namespace orvella::kit::onboarding
