#include "app/desktop/OrvellaKit/Views/Workspace/workspace_opening_view.hpp"

#include <QTimer>
#include <QVBoxLayout>
#include <chrono>

#include "app/desktop/OrvellaKit/Style/icons.hpp"
#include "app/desktop/OrvellaKit/Style/motion.hpp"

namespace orvella::kit::workspace {

namespace {

// How long the closed lock shows before it opens.
constexpr std::chrono::milliseconds unlock_delay{800};

}  // namespace

WorkspaceOpeningView::WorkspaceOpeningView(QWidget* parent)
    : QWidget(parent), layout_(new WaitingLayout(QStringLiteral("workspace.opening"))) {
    layout_->show_symbol(style::icon(view::icon::AppIcon::Lock));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(layout_);
}

void WorkspaceOpeningView::apply(const std::string& message) {
    layout_->apply({}, message);
}

void WorkspaceOpeningView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (shown_) {
        return;
    }
    shown_ = true;
    if (style::reduce_motion(*this)) {
        return;
    }
    QTimer::singleShot(unlock_delay, this, [this] {
        layout_->show_symbol(style::icon(view::icon::AppIcon::Unlock));
        unlocked_ = true;
    });
}

}  // namespace orvella::kit::workspace
