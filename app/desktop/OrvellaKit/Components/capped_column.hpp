// The column of a widget that has a maximum width. A parent's layout asks a child that has a
// layout of its own for its height at the parent's width, past the child's maximum: a text wrapped
// narrower than it was measured then takes more lines than its room and squeezes whatever stands
// under it. This column answers at the width its widget can take.
#pragma once

#include <QVBoxLayout>
#include <QWidget>
#include <algorithm>

namespace orvella::kit {

class CappedColumn final : public QVBoxLayout {
  public:
    using QVBoxLayout::QVBoxLayout;

    int heightForWidth(int width) const override {
        return QVBoxLayout::heightForWidth(capped(width));
    }
    int minimumHeightForWidth(int width) const override {
        return QVBoxLayout::minimumHeightForWidth(capped(width));
    }

  private:
    int capped(int width) const {
        const auto* widget = parentWidget();
        if (widget == nullptr) {
            return width;
        }
        const auto margins = widget->contentsMargins();
        return std::min(width, widget->maximumWidth() - margins.left() - margins.right());
    }
};

}  // namespace orvella::kit
