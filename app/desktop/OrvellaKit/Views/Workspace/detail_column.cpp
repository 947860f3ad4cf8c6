#include "app/desktop/OrvellaKit/Views/Workspace/detail_column.hpp"

#include <QEvent>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "app/desktop/OrvellaKit/Components/identifier.hpp"
#include "app/desktop/OrvellaKit/Components/interface_text.hpp"
#include "app/desktop/OrvellaKit/Components/window_toolbar.hpp"
#include "app/desktop/OrvellaKit/Style/icons.hpp"
#include "app/desktop/OrvellaKit/Style/layout.hpp"
#include "app/desktop/OrvellaKit/Views/Workspace/navigation_path.hpp"
#include "app/desktop/OrvellaKit/Views/Workspace/navigation_stack.hpp"
#include "app/desktop/OrvellaKit/Views/Workspace/notice_band.hpp"
#include "app/desktop/OrvellaKit/Views/Workspace/screen_toolbar.hpp"
#include "app/desktop/OrvellaKit/Views/Workspace/workspace_activity_view.hpp"
#include "app/desktop/OrvellaRegressionIdentifiers/identifiers.hpp"

namespace orvella::kit::workspace {

DetailColumn::DetailColumn(CoreUpdater& updater, QWidget* parent)
    : QWidget(parent),
      header_(new QWidget),
      back_(new QToolButton),
      toolbar_(new ScreenToolbar(updater)),
      body_(new QStackedWidget),
      activity_(new WorkspaceActivityView(updater)),
      stack_(new NavigationStack(updater)),
      notice_(new NoticeBand(this)) {
    back_->setObjectName(qid(identifiers::workspace::navigation_back_button));
    const auto label = interface_text("active.navigation.back");
    back_->setText(label);
    back_->setAccessibleName(label);
    back_->setToolTip(label);
    back_->setIcon(style::icon(view::icon::AppIcon::Back));
    back_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    back_->setAutoRaise(true);
    follow_window_label_style(*back_);
    back_->setShortcut(QKeySequence(QKeySequence::Back));
    connect(back_, &QToolButton::clicked, this, [this] { stack_->go_back_to(back_target_); });
    mark_toolbar_row(*header_);
    auto* header = new QHBoxLayout(header_);
    header->setContentsMargins(style::spacing::tight, style::spacing::tight, 0, 0);
    // Back keeps to the leading edge even when the screen has no commands to fill the row.
    header->addWidget(back_, 0, Qt::AlignLeading);
    header->addWidget(toolbar_, 1);
    body_->addWidget(activity_);
    body_->addWidget(stack_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(header_);
    layout->addWidget(body_, 1);
    // Laid over the body, not into the layout: it follows the body's geometry.
    body_->installEventFilter(this);
}

bool DetailColumn::eventFilter(QObject* watched, QEvent* event) {
    if (watched == body_ && (event->type() == QEvent::Resize || event->type() == QEvent::Move)) {
        notice_->place(body_->geometry());
    }
    return QWidget::eventFilter(watched, event);
}

void DetailColumn::apply(const WorkspaceActivityModel& activity,
                         const ActiveWorkspaceModel& active) {
    const auto& path = active.navigation_path;
    // An empty path empties the stack too, so a stack that comes back starts anew.
    stack_->apply(active);
    QWidget* shown = stack_;
    std::optional<std::string> top;
    if (path.empty()) {
        activity_->apply(activity);
        shown = activity_;
    } else {
        top = path.back().id;
    }
    if (body_->currentWidget() != shown) {
        body_->setCurrentWidget(shown);
    }
    toolbar_->apply(toolbar_items(active, is_active_destination(active, top)));
    notice_->show_notice(active.notice);
    // The row keeps the height it has had with commands, so a screen that loses them for a while
    // (a sheet is open) does not move up under the pointer and back.
    if (toolbar_->isVisibleTo(this)) {
        const int height = header_->sizeHint().height();
        if (height > header_->minimumHeight()) {
            header_->setMinimumHeight(height);
        }
    }

    // Back pops the top entry: the one below it comes to the top.
    back_target_ = stacked_ids(path);
    if (!back_target_.empty()) {
        back_target_.pop_back();
    }
    const bool can_go_back = return_command(path, back_target_) != nullptr;
    if (back_->isEnabled() != can_go_back) {
        back_->setEnabled(can_go_back);
    }
    back_->setVisible(path.size() > 1);
}

}  // namespace orvella::kit::workspace
