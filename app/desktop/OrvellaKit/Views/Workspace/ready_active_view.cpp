/*
 * Both pages are built once, and the alternative held by the applied model decides which one
 * shows. Only that page is given the new model; the other keeps what it last received.
 */
#include "app/desktop/OrvellaKit/Views/Workspace/ready_active_view.hpp"

#include "app/desktop/OrvellaKit/Components/identifier.hpp"
#include "app/desktop/OrvellaKit/Views/Workspace/ready_workspace_view.hpp"
#include "app/desktop/OrvellaRegressionIdentifiers/identifiers.hpp"

namespace orvella::kit::workspace {

ReadyActiveView::ReadyActiveView(CoreUpdater& updater, QWidget* parent)
    : QStackedWidget(parent),
      workspace_(new ReadyWorkspaceView(updater)),
      update_notice_(new ScreenFrame(true)),
      update_required_(new ProseText(qid(identifiers::workspace::update_required_message))) {
    // The notice stands in the account frame, under the brand, centred.
    update_required_->setAlignment(Qt::AlignCenter);
    update_notice_->content().addWidget(update_required_);
    addWidget(workspace_);
    addWidget(update_notice_);
}

void ReadyActiveView::apply(const ready_models::ReadyActiveViewModel& model) {
    using Ready = ready_models::ReadyActiveViewModel;
    QWidget* page = update_notice_;
    if (const auto* notice = orvella::get_if<Ready::UpdateRequired>(&model.value)) {
        update_required_->apply(notice->message);
    } else {
        // Reached when the model holds no update notice, so it must hold the workspace
        // alternative, with its pointer set, as it is dereferenced here.
        workspace_->apply(*orvella::get<Ready::Workspace>(model.value).workspace);
        page = workspace_;
    }
    // The switch comes after the page has taken its content, so it does not appear with what it
    // held before.
    if (currentWidget() != page) {
        setCurrentWidget(page);
    }
}

}  // namespace orvella::kit::workspace
