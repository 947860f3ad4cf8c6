// The wait while the workspace opens: the core's message under a lock that opens once, a moment
// after the page first appears; when the desktop asks for reduced motion the lock stays closed.
#pragma once

#include <QWidget>
#include <string>

#include "app/desktop/OrvellaKit/Components/waiting_layout.hpp"

namespace orvella::kit::workspace {

class WorkspaceOpeningView final : public QWidget {
  public:
    explicit WorkspaceOpeningView(QWidget* parent = nullptr);
    void apply(const std::string& message);
    bool unlocked() const { return unlocked_; }

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    WaitingLayout* layout_;
    bool shown_ = false;
    bool unlocked_ = false;
};

}  // namespace orvella::kit::workspace
