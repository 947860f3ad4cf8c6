// The signed-in window's workspace: the opening progress, then the ready workspace frame, or the
// notice that a newer application wrote the workspace. The frame hosts the open account workflow
// in its sheet; the workspace's sidebar and screens draw into it as their view models arrive.
#pragma once

#include <QStackedWidget>

#include "app/desktop/OrvellaKit/Components/prose_text.hpp"
#include "app/desktop/OrvellaKit/Components/screen_frame.hpp"
#include "app/desktop/OrvellaKit/Components/waiting_layout.hpp"
#include "app/desktop/OrvellaKit/Views/Account/ready_workflow_sheet.hpp"
#include "app/desktop/OrvellaKit/Views/Session/authenticated_view.hpp"

namespace orvella::kit::workspace {

class ActiveWorkspaceView final : public session::ActiveContent {
  public:
    explicit ActiveWorkspaceView(CoreUpdater& updater, QWidget* parent = nullptr);
    void apply(const view::authenticated::active::ActiveViewModel& model) override;

    account::ReadyWorkflowSheet& workflow_sheet() { return *sheet_; }

  private:
    QStackedWidget* pages_;
    WaitingLayout* opening_;
    ScreenFrame* update_notice_;
    ProseText* update_required_;
    QWidget* workspace_;
    account::ReadyWorkflowSheet* sheet_;
};

// The factory the application hands to the signed-in view.
session::ActiveContentFactory active_workspace_content();

}  // namespace orvella::kit::workspace
