// The workspace's contact and group screens, drawing the little their view models carry so far:
// the group's name and purpose. Their lists and details join them with the screens' own view
// models.
#pragma once

#include <QLabel>
#include <QWidget>

#include "app/desktop/OrvellaKit/Components/prose_text.hpp"
#include "app/desktop/OrvellaKit/Views/Workspace/workspace_models.hpp"

namespace orvella::kit::workspace {

class IndividualDetailsScreenView final : public QWidget {
  public:
    explicit IndividualDetailsScreenView(QWidget* parent = nullptr);
};

class GroupScreenView final : public QWidget {
  public:
    explicit GroupScreenView(QWidget* parent = nullptr);
    void apply(const active_models::GroupScreenViewModel& model);

  private:
    QLabel* name_;
    ProseText* purpose_;
};

}  // namespace orvella::kit::workspace
