// A paragraph the user wrote, from a prose view model: selectable, at most 768 wide. When the core
// allows it and the text needs more than five lines at the current width, it shows five lines and
// a toggle whose captions (more, less) come from the view model; the toggle follows the width, so
// narrowing the window can bring it and widening take it away. The expansion is the view's own
// and survives new view models. Identifiers: the text has the base followed by ".text", the toggle
// the base itself.
#pragma once

#include <QPushButton>
#include <QWidget>
#include <optional>

#include "app/core/view/components/prose_text/prose_text.hpp"
#include "app/desktop/OrvellaKit/Components/long_words.hpp"

namespace orvella::kit {

class ProseTextView final : public QWidget {
  public:
    static constexpr int collapsed_lines = 5;

    explicit ProseTextView(const QString& identifier, QWidget* parent = nullptr);
    void apply(const view::components::prose_text::ProseTextViewModel& model);
    bool expanded() const { return expanded_; }

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    void fit();

    // A word wider than the column (one typed without spaces) ends in "…".
    LongWordsLabel* text_;
    QPushButton* toggle_;
    std::optional<view::components::prose_text::ProseTextViewModel> model_;
    bool expanded_ = false;
};

}  // namespace orvella::kit
