/*
 * Shows a waiting page made of a symbol, a message and a sign-out button. Two independent paths
 * drive it: apply() may run repeatedly and touches only the message and the button, while the
 * first show event starts a single timer that swaps the closed lock for the open one. Neither path
 * resets the other.
 */
#include "app/desktop/OrvellaKit/Views/Workspace/workspace_opening_view.hpp"

#include <QTimer>
#include <QVBoxLayout>
#include <chrono>

#include "app/desktop/OrvellaKit/Components/command_button.hpp"
#include "app/desktop/OrvellaKit/Components/identifier.hpp"
#include "app/desktop/OrvellaKit/Style/icons.hpp"
#include "app/desktop/OrvellaKit/Style/motion.hpp"
#include "app/desktop/OrvellaRegressionIdentifiers/identifiers.hpp"

namespace orvella::kit::workspace {

namespace {

// How long the closed lock shows before it opens.
constexpr std::chrono::milliseconds unlock_delay{800};

}  // namespace

WorkspaceOpeningView::WorkspaceOpeningView(CoreUpdater& updater, QWidget* parent)
    : QWidget(parent),
      layout_(new WaitingLayout(QStringLiteral("workspace.opening"))),
      sign_out_(new CommandButton(updater, qid(identifiers::application::logout_button))) {
    layout_->show_symbol(style::icon(view::icon::AppIcon::Lock));
    // Its room is kept while it is hidden, so the message does not move when it appears.
    auto policy = sign_out_->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    sign_out_->setSizePolicy(policy);
    sign_out_->setVisible(false);
    layout_->add_below(sign_out_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(layout_);
}

void WorkspaceOpeningView::apply(const std::string& message,
                                 const view::components::command::Command* sign_out) {
    layout_->apply({}, message);
    // With a null command the button keeps the last command it was given and is merely hidden.
    if (sign_out != nullptr) {
        sign_out_->apply(*sign_out);
    }
    sign_out_->setVisible(sign_out != nullptr);
}

void WorkspaceOpeningView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (shown_) {
        return;
    }
    // Set before the reduced-motion check, so the choice is made once: hiding and showing the page
    // again neither restarts the timer nor asks about motion again.
    shown_ = true;
    if (style::reduce_motion(*this)) {
        return;
    }
    // Passing this as the context ties the callback to the widget: if the page is destroyed within
    // the 800 ms, Qt drops the call and layout_ is not touched.
    QTimer::singleShot(unlock_delay, this, [this] {
        layout_->show_symbol(style::icon(view::icon::AppIcon::Unlock));
        unlocked_ = true;
    });
}

}  // namespace orvella::kit::workspace
