// The opened workspace: its frame, or the notice that a newer version of the application wrote it,
// which stands under the brand with no control until the core's view model changes.
#pragma once

#include <QStackedWidget>

#include "app/desktop/OrvellaKit/Components/prose_text.hpp"
#include "app/desktop/OrvellaKit/Components/screen_frame.hpp"
#include "app/desktop/OrvellaKit/Core/core_updater.hpp"
#include "app/desktop/OrvellaKit/Views/Workspace/workspace_models.hpp"

namespace orvella::kit::workspace {

class ReadyWorkspaceView;

class ReadyActiveView final : public QStackedWidget {
  public:
    explicit ReadyActiveView(CoreUpdater& updater, QWidget* parent = nullptr);
    void apply(const ready_models::ReadyActiveViewModel& model);

    ReadyWorkspaceView& workspace() { return *workspace_; }

  private:
    ReadyWorkspaceView* workspace_;
    ScreenFrame* update_notice_;
    ProseText* update_required_;
};

}  // namespace orvella::kit::workspace
