/*
 * Shows one of two pages, both built up front, chosen by the case the model holds. The opening
 * page serves both the bootstrapping and the unreachable case, and the ready page serves what
 * remains. Each apply fills the chosen page first and then brings it to the front, so it never
 * appears with content from an earlier model.
 */
#include "app/desktop/OrvellaKit/Views/Workspace/active_view.hpp"

#include <QVBoxLayout>

#include "app/core/view/authenticated/active.hpp"
#include "app/desktop/OrvellaKit/Views/Workspace/ready_active_view.hpp"
#include "app/desktop/OrvellaKit/Views/Workspace/workspace_opening_view.hpp"

namespace orvella::kit::workspace {

ActiveView::ActiveView(CoreUpdater& updater, QWidget* parent)
    : session::ActiveContent(parent),
      pages_(new QStackedWidget),
      opening_(new WorkspaceOpeningView(updater)),
      ready_(new ReadyActiveView(updater)) {
    pages_->addWidget(opening_);
    pages_->addWidget(ready_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(pages_);
}

void ActiveView::apply(const view::authenticated::active::ActiveViewModel& model) {
    using Active = view::authenticated::active::ActiveViewModel;
    QWidget* page = ready_;
    if (const auto* opening = orvella::get_if<Active::Bootstrapping>(&model.value)) {
        opening_->apply(opening->message);
        page = opening_;
    } else if (const auto* unreachable = orvella::get_if<Active::Unreachable>(&model.value)) {
        // Only this case hands over the sign-out command, as a pointer into the model.
        opening_->apply(unreachable->message, &unreachable->sign_out);
        page = opening_;
    } else {
        // With the two cases above ruled out, this expects Ready; a new case needs its own branch
        // before it.
        ready_->apply(*orvella::get<Active::Ready>(model.value).ready);
    }
    if (pages_->currentWidget() != page) {
        pages_->setCurrentWidget(page);
    }
}

session::ActiveContentFactory active_workspace_content() {
    return [](CoreUpdater& updater) { return new ActiveView(updater); };
}

}  // namespace orvella::kit::workspace
