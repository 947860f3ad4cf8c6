// A member's sentiment trend as a ring: the non-zero counts as shares of the circle, each in its
// sentiment's colour, nothing at all when every count is zero. Its accessible name is the core's
// description of the counts.
#pragma once

#include <QWidget>
#include <optional>

#include "app/core/view/authenticated/active/ready/workspace_activity/active/profile/profile_view_model.hpp"

namespace orvella::kit::profile {

class SentimentTrendView final : public QWidget {
  public:
    explicit SentimentTrendView(int diameter, QWidget* parent = nullptr);
    void apply(const view::authenticated::active::ready::workspace_activity::active::profile::
                   SentimentTrendViewModel& trend);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    std::optional<view::authenticated::active::ready::workspace_activity::active::profile::
                      SentimentTrendViewModel>
        trend_;
};

}  // namespace orvella::kit::profile
