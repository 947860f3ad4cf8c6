// The panel that sets a review apart (what a confirmation or an onboarding review lists): its
// content inset by 16 on every side, on the window's secondary surface, in a rounded rectangle of
// radius 8 outlined by a hairline of the text colour at 18 % opacity; as wide as it is given.
#pragma once

#include <QFrame>

namespace orvella::kit::style {

// Inset of the panel's content.
inline constexpr int review_panel_padding = 16;
inline constexpr double review_panel_radius = 8;

class ReviewPanel final : public QFrame {
  public:
    explicit ReviewPanel(QWidget* parent = nullptr);

  protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace orvella::kit::style
