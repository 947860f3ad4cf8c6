// One goal card of the goal step: the goal's name with its selection mark, and the four contact
// groups as the goal names them, each a tile with the group's icon, name and suggested context.
// The whole card is one button that sends the page's selection event; it shows itself selected
// only when the core says so.
#pragma once

#include <QAbstractButton>
#include <QLabel>
#include <array>
#include <optional>

#include "app/core/view/authenticated/active/ready/workspace_activity/onboard/goal/goal_screen_view_model.hpp"
#include "app/desktop/OrvellaKit/Core/core_updater.hpp"

namespace orvella::kit::onboarding {

namespace goal_models = view::authenticated::active::ready::workspace_activity::onboard::goal;

// Text wrapped onto at most `lines` lines, the last one ending in an ellipsis when the text needs
// more; the room of all its lines is kept even when the text is shorter.
class LineLimitedLabel final : public QLabel {
  public:
    LineLimitedLabel(const QFont& font, int lines);
    void set_full_text(const QString& text);

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    void fit();

    int lines_;
    QString full_;
};

// A group as a goal presents it. Names keep room for two lines and contexts for three, so every
// tile is as tall as the others.
class GoalGroupView final : public QWidget {
  public:
    explicit GoalGroupView(QWidget* parent = nullptr);
    void apply(const goal_models::GoalGroupViewModel& model);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    void show_icon();

    QLabel* icon_;
    LineLimitedLabel* name_;
    LineLimitedLabel* context_;
    std::optional<goal_models::GoalGroupViewModel> model_;
};

class GoalPageView final : public QAbstractButton {
  public:
    explicit GoalPageView(CoreUpdater& updater, QWidget* parent = nullptr);
    void apply(const goal_models::GoalPageViewModel& model);

  protected:
    void paintEvent(QPaintEvent* event) override;
    // The core decides the selection: a click only sends the event.
    void nextCheckState() override {}

  private:
    void send() const;
    void show_mark();

    CoreUpdater& updater_;
    QLabel* label_;
    QLabel* mark_;
    std::array<GoalGroupView*, 4> groups_;
    std::optional<goal_models::GoalPageViewModel> model_;
};

}  // namespace orvella::kit::onboarding
