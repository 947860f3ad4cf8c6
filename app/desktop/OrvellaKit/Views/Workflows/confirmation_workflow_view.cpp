/*
 * Shows a confirmation on one of two pages, one for the review and one for the failure, each made
 * when first needed. Applying a model fills the right page, brings it forward and then copies the
 * title for the host to read.
 */
#include "app/desktop/OrvellaKit/Views/Workflows/confirmation_workflow_view.hpp"

#include "app/desktop/OrvellaKit/Components/identifier.hpp"
#include "app/desktop/OrvellaKit/Views/Account/confirmation_view.hpp"
#include "app/desktop/OrvellaRegressionIdentifiers/identifiers.hpp"
#include "lib/variant/overloaded.hpp"

namespace orvella::kit::workflows {

namespace {

// Each of the three cases has a title, so the sheet keeps one while the change is being submitted.
std::string confirmation_title(const ConfirmationModel& confirmation) {
    return orvella::visit(Overloaded{
                              [&](const ConfirmationModel::Review& review) -> std::string {
                                  return review.review->title;
                              },
                              [&](const ConfirmationModel::Unavailable& notice) -> std::string {
                                  return notice.unavailable->title;
                              },
                              [&](const ConfirmationModel::Submitting& submitting) -> std::string {
                                  return submitting.title;
                              },
                          },
                          confirmation.value);
}

}  // namespace

ConfirmationWorkflowView::ConfirmationWorkflowView(CoreUpdater& updater,
                                                   const QString& root_identifier, QWidget* parent)
    : QStackedWidget(parent), updater_(updater) {
    if (!root_identifier.isEmpty()) {
        setObjectName(root_identifier);
        setAccessibleName(root_identifier);
    }
}

// Adds the view to the stack but does not record it; the caller stores it in its slot.
account::ConfirmationView* ConfirmationWorkflowView::made() {
    auto* view = new account::ConfirmationView(
        updater_, qid(identifiers::workspace_confirmation::confirm_button),
        qid(identifiers::workspace_confirmation::cancel_button), {}, {});
    addWidget(view);
    return view;
}

void ConfirmationWorkflowView::apply(const ConfirmationModel& confirmation, bool failure) {
    // A reference to the slot, not a copy of the pointer, so the assignment below fills the
    // member. With failure true, failure_ is made and shown while review_ keeps its last content,
    // hidden.
    auto*& view = failure ? failure_ : review_;
    if (view == nullptr) {
        view = made();
    }
    view->apply(confirmation);
    if (currentWidget() != view) {
        setCurrentWidget(view);
    }
    title_ = QString::fromStdString(confirmation_title(confirmation));
}

}  // namespace orvella::kit::workflows
