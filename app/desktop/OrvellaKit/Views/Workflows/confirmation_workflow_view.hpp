// A workflow of the active workspace that confirms a change before the core makes it (deleting
// or ending an action, deleting a contact, making one active or inactive): its view model is the
// review case or the failure case, each carrying a confirmation, and this view shows that
// confirmation with the workspace's confirm and cancel identifiers. Each case has a confirmation
// view of its own, so moving to the failure replaces the review rather than updating it. A
// workflow that names a root identifier carries it on this view, as one containing element.
#pragma once

#include <QStackedWidget>
#include <QString>
#include <utility>

#include "app/core/view/components/confirmation/confirmation.hpp"
#include "app/desktop/OrvellaKit/Core/core_updater.hpp"

namespace orvella::kit::account {
class ConfirmationView;
}  // namespace orvella::kit::account

namespace orvella::kit::workflows {

using ConfirmationModel = view::components::confirmation::ConfirmationViewModel;

// The confirmation of a workflow view model with the cases `Confirmation` and `Failure`, and
// whether it is the failure's.
template <class Workflow>
std::pair<const ConfirmationModel*, bool> workflow_confirmation(const Workflow& workflow) {
    if (const auto* review = orvella::get_if<typename Workflow::Confirmation>(&workflow.value)) {
        return {&review->confirmation->confirmation, false};
    }
    return {&orvella::get<typename Workflow::Failure>(workflow.value).failure->confirmation, true};
}

class ConfirmationWorkflowView final : public QStackedWidget {
  public:
    // An empty `root_identifier` leaves the view without one.
    explicit ConfirmationWorkflowView(CoreUpdater& updater, const QString& root_identifier = {},
                                      QWidget* parent = nullptr);

    template <class Workflow>
    void apply(const Workflow& workflow) {
        const auto [confirmation, failure] = workflow_confirmation(workflow);
        apply(*confirmation, failure);
    }
    void apply(const ConfirmationModel& confirmation, bool failure);
    // The shown confirmation's title.
    const QString& title() const { return title_; }

  private:
    account::ConfirmationView* made();

    CoreUpdater& updater_;
    account::ConfirmationView* review_ = nullptr;
    account::ConfirmationView* failure_ = nullptr;
    QString title_;
};

}  // namespace orvella::kit::workflows
