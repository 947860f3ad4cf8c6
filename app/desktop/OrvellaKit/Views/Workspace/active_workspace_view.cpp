#include "app/desktop/OrvellaKit/Views/Workspace/active_workspace_view.hpp"

#include <QVBoxLayout>

#include "app/core/view/authenticated/active.hpp"
#include "app/core/view/authenticated/active/ready/ready_active.hpp"
#include "app/desktop/OrvellaKit/Components/identifier.hpp"
#include "app/desktop/OrvellaKit/Components/screen_frame.hpp"
#include "app/desktop/OrvellaRegressionIdentifiers/identifiers.hpp"

namespace orvella::kit::workspace {

ActiveWorkspaceView::ActiveWorkspaceView(CoreUpdater& updater, QWidget* parent)
    : session::ActiveContent(parent),
      pages_(new QStackedWidget),
      opening_(new WaitingLayout(QStringLiteral("workspace.opening"))),
      update_notice_(new ScreenFrame(true)),
      update_required_(new ProseText(qid(identifiers::workspace::update_required_message))),
      workspace_(new QWidget),
      sheet_(new account::ReadyWorkflowSheet(updater, this)) {
    workspace_->setObjectName(qid(identifiers::workspace::active_root));
    // The notice stands in the account frame, under the brand, centred.
    update_required_->setAlignment(Qt::AlignCenter);
    update_notice_->content().addWidget(update_required_);
    for (QWidget* page :
         {static_cast<QWidget*>(opening_), static_cast<QWidget*>(update_notice_), workspace_}) {
        pages_->addWidget(page);
    }
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(pages_);
}

void ActiveWorkspaceView::apply(const view::authenticated::active::ActiveViewModel& model) {
    using Active = view::authenticated::active::ActiveViewModel;
    using Ready = view::authenticated::active::ready::ReadyActiveViewModel;
    using Workflow = view::authenticated::active::ready::ReadyActiveWorkflowViewModel;
    QWidget* page = workspace_;
    const view::authenticated::active::ready::workflow::ReadyWorkflowViewModel* account_workflow =
        nullptr;
    if (const auto* opening = orvella::get_if<Active::Bootstrapping>(&model.value)) {
        opening_->apply(opening->message);
        page = opening_;
    } else {
        const auto& ready = *orvella::get_if<Active::Ready>(&model.value)->ready;
        if (const auto* notice = orvella::get_if<Ready::UpdateRequired>(&ready.value)) {
            update_required_->apply(notice->message);
            page = update_notice_;
        } else {
            const auto& workspace = *orvella::get_if<Ready::Workspace>(&ready.value)->workspace;
            if (workspace.workflow) {
                if (const auto* open =
                        orvella::get_if<Workflow::Ready>(&workspace.workflow->value)) {
                    account_workflow = &open->workflow;
                }
            }
        }
    }
    if (pages_->currentWidget() != page) {
        pages_->setCurrentWidget(page);
    }
    sheet_->apply(account_workflow);
}

session::ActiveContentFactory active_workspace_content() {
    return [](CoreUpdater& updater) { return new ActiveWorkspaceView(updater); };
}

}  // namespace orvella::kit::workspace
