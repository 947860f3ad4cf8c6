// The bar of action buttons that ends a detail screen: one row at the trailing edge while the
// buttons fit the width side by side, otherwise the same buttons stacked, each as wide as the bar.
#pragma once

#include <QBoxLayout>
#include <QWidget>

namespace orvella::kit {

class DetailActionBar final : public QWidget {
  public:
    explicit DetailActionBar(QWidget* parent = nullptr);
    // Appends a button (or any control) to the bar.
    void add(QWidget* action);
    bool stacked() const { return layout_->direction() == QBoxLayout::TopToBottom; }
    QSize minimumSizeHint() const override;

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    void fit();
    int row_width() const;

    QBoxLayout* layout_;
};

// Gives `field` the keyboard focus on the turn of the event loop after it is first shown (not
// while it is being shown), when `condition` holds.
void auto_focus_on_appear(QWidget& field, bool condition = true);

}  // namespace orvella::kit
