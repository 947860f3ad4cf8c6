#include "app/desktop/OrvellaKit/Views/Workspace/ready_workspace_view.hpp"

#include <QApplication>
#include <QPainter>
#include <QSplitterHandle>

#include "app/desktop/OrvellaKit/Components/identifier.hpp"
#include "app/desktop/OrvellaKit/Views/Account/ready_workflow_sheet.hpp"
#include "app/desktop/OrvellaKit/Views/Sidebar/sidebar_view.hpp"
#include "app/desktop/OrvellaKit/Views/Workspace/detail_column.hpp"
#include "app/desktop/OrvellaKit/Views/Workspace/workspace_activity_view.hpp"
#include "app/desktop/OrvellaKit/Views/Workspace/workspace_workflow_sheet.hpp"
#include "app/desktop/OrvellaRegressionIdentifiers/identifiers.hpp"

namespace orvella::kit::workspace {

namespace {

using Workflow = ready_models::ReadyActiveWorkflowViewModel;

// The sidebar's share of the window's first width: wide enough for its tiles two by two.
constexpr int sidebar_width = 320;

// A hairline between the columns, painted in the theme's divider colour as the theme is when it
// paints: a style sheet would keep the colours of the theme it was polished in, for the divider
// and for every widget of both columns.
class Hairline : public QSplitterHandle {
  public:
    using QSplitterHandle::QSplitterHandle;

  protected:
    void paintEvent(QPaintEvent* /*event*/) override {
        QPainter(this).fillRect(rect(), palette().color(QPalette::Mid));
    }
};

class HairlineSplitter : public QSplitter {
  public:
    explicit HairlineSplitter(Qt::Orientation orientation) : QSplitter(orientation) {
        setHandleWidth(1);
    }

  protected:
    QSplitterHandle* createHandle() override { return new Hairline(orientation(), this); }
};

}  // namespace

ReadyWorkspaceView::ReadyWorkspaceView(CoreUpdater& updater, QWidget* parent)
    : QStackedWidget(parent),
      onboarding_(new WorkspaceActivityView(updater)),
      split_(new HairlineSplitter(Qt::Horizontal)),
      sidebar_(new sidebar::SidebarView(
          updater, [this] { reveal_selection(); }, &contact_drag_session_)),
      detail_(new DetailColumn(updater)),
      account_sheet_(new account::ReadyWorkflowSheet(updater, this)),
      workspace_sheet_(new WorkspaceWorkflowSheet(updater, this)) {
    split_->setObjectName(qid(identifiers::workspace::active_root));
    split_->setChildrenCollapsible(true);
    split_->addWidget(sidebar_);
    split_->addWidget(detail_);
    split_->setStretchFactor(1, 1);
    split_->setSizes({sidebar_width, 1});
    addWidget(onboarding_);
    addWidget(split_);
}

void ReadyWorkspaceView::reveal_selection() {
    auto sizes = split_->sizes();
    if (sizes.size() == 2 && sizes[1] == 0) {
        split_->setSizes(
            {std::min(sizes[0], sidebar_width), std::max(sizes[0] - sidebar_width, 1)});
    }
}

bool ReadyWorkspaceView::sidebar_shown() const {
    return !sidebar_->isHidden();
}

void ReadyWorkspaceView::set_sidebar_shown(bool shown) {
    if (shown == sidebar_shown()) {
        return;
    }
    const bool had_focus = sidebar_->isAncestorOf(QApplication::focusWidget());
    if (!shown) {
        // A detail column the sidebar had pushed aside comes back to take the width.
        reveal_selection();
    }
    sidebar_->setVisible(shown);
    if (had_focus) {
        detail_->setFocus(Qt::OtherFocusReason);
    }
}

void ReadyWorkspaceView::apply(const ready_models::ReadyWorkspaceViewModel& model) {
    QWidget* page = onboarding_;
    if (const auto* active =
            orvella::get_if<WorkspaceActivityModel::Active>(&model.activity.value)) {
        sidebar_->apply(model.sidebar);
        detail_->apply(model.activity, *active->workspace);
        page = split_;
    } else {
        onboarding_->apply(model.activity);
    }
    if (currentWidget() != page) {
        setCurrentWidget(page);
    }
    // One sheet at a time: the other one closes without sending anything.
    const auto* workflow = model.workflow ? &model.workflow->value : nullptr;
    const auto* account_workflow = workflow ? orvella::get_if<Workflow::Ready>(workflow) : nullptr;
    const auto* workspace_workflow =
        workflow ? orvella::get_if<Workflow::Workspace>(workflow) : nullptr;
    account_sheet_->apply(account_workflow ? &account_workflow->workflow : nullptr);
    workspace_sheet_->apply(workspace_workflow ? &workspace_workflow->workflow : nullptr,
                            workspace_workflow ? workspace_workflow->save_refusal : std::nullopt);
}

}  // namespace orvella::kit::workspace
