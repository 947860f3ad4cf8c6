// The wait while the workspace opens: the core's message under a lock that opens once, a moment
// after the page first appears.
#pragma once

#include <QWidget>
#include <string>

#include "app/desktop/OrvellaKit/Components/waiting_layout.hpp"

namespace orvella::kit::workspace {

class WorkspaceOpeningView final : public QWidget {
  public:
    explicit WorkspaceOpeningView(QWidget* parent = nullptr);
    void apply(const std::string& message);

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    WaitingLayout* layout_;
    bool unlocking_ = false;
};

}  // namespace orvella::kit::workspace
