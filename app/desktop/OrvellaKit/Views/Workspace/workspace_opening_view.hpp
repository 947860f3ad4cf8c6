// The wait while the workspace opens: the core's message under a lock that opens once, a moment
// after the page first appears; when the desktop asks for reduced motion the lock stays closed.
// While the opening waits on a server it cannot reach, the message says so and Sign Out stands
// under it.
#pragma once

#include <QWidget>
#include <string>

#include "app/core/view/components/command.hpp"
#include "app/desktop/OrvellaKit/Components/waiting_layout.hpp"

namespace orvella::kit {
class CommandButton;
class CoreUpdater;
}  // namespace orvella::kit

namespace orvella::kit::workspace {

class WorkspaceOpeningView final : public QWidget {
  public:
    explicit WorkspaceOpeningView(CoreUpdater& updater, QWidget* parent = nullptr);
    // No sign-out command hides the button.
    void apply(const std::string& message,
               const view::components::command::Command* sign_out = nullptr);
    bool unlocked() const { return unlocked_; }

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    WaitingLayout* layout_;
    CommandButton* sign_out_;
    bool shown_ = false;
    bool unlocked_ = false;
};

}  // namespace orvella::kit::workspace
