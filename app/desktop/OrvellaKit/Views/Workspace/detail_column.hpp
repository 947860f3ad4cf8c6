// The split view's detail column: a toolbar row (Back, where the stack has somewhere to go back
// to, with Alt+Left as the platform's back gesture; then the top screen's commands) that keeps its
// height while the screen has no commands for a while, over the active workspace's own screen
// while the navigation path is empty and its navigation stack otherwise. Only the screen on top
// contributes toolbar commands. The notice of a change that was not saved floats over the screen
// in front, whichever it is.
#pragma once

#include <QStackedWidget>
#include <QToolButton>
#include <QWidget>

#include "app/desktop/OrvellaKit/Core/core_updater.hpp"
#include "app/desktop/OrvellaKit/Views/Workspace/workspace_models.hpp"

namespace orvella::kit::workspace {

class NoticeBand;
class ScreenToolbar;
class WorkspaceActivityView;
class NavigationStack;

class DetailColumn final : public QWidget {
  public:
    explicit DetailColumn(CoreUpdater& updater, QWidget* parent = nullptr);
    // `activity` is the active case.
    void apply(const WorkspaceActivityModel& activity, const ActiveWorkspaceModel& active);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QWidget* header_;
    QToolButton* back_;
    ScreenToolbar* toolbar_;
    QStackedWidget* body_;
    WorkspaceActivityView* activity_;
    NavigationStack* stack_;
    NoticeBand* notice_;
    std::vector<std::string> back_target_;
};

}  // namespace orvella::kit::workspace
