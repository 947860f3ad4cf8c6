// The signed-in window's workspace: the opening wait, then the opened workspace (its frame, or the
// notice that a newer application wrote it).
#pragma once

#include <QStackedWidget>

#include "app/desktop/OrvellaKit/Views/Session/authenticated_view.hpp"

namespace orvella::kit::workspace {

class WorkspaceOpeningView;
class ReadyActiveView;

class ActiveView final : public session::ActiveContent {
  public:
    explicit ActiveView(CoreUpdater& updater, QWidget* parent = nullptr);
    void apply(const view::authenticated::active::ActiveViewModel& model) override;

    ReadyActiveView& ready() { return *ready_; }

  private:
    QStackedWidget* pages_;
    WorkspaceOpeningView* opening_;
    ReadyActiveView* ready_;
};

// The factory the application hands to the signed-in view.
session::ActiveContentFactory active_workspace_content();

}  // namespace orvella::kit::workspace
