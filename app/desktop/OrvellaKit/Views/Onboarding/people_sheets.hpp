// The people step's two sheets over the window, each open exactly while the core holds what it
// shows: the contact form (adding or editing a contact), and the confirmation of a contact's
// deletion (or the notice that it is no longer possible). Dismissing a sheet (Escape, the close
// button) sends what closing means to the core: the form's cancel, the confirmation's cancel or
// dismiss; the sheet itself closes only when the core's next view model no longer holds it.
#pragma once

#include <optional>

#include "app/core/view/authenticated/active/ready/workspace_activity/active/contact_delete.hpp"
#include "app/core/view/authenticated/active/ready/workspace_activity/contact/contact_workflow_view_model.hpp"
#include "app/desktop/OrvellaKit/Components/sheet.hpp"
#include "app/desktop/OrvellaKit/Core/core_updater.hpp"

namespace orvella::kit::account {
class ConfirmationView;
}  // namespace orvella::kit::account

namespace orvella::kit::workflows {
class ContactWorkflowView;
}  // namespace orvella::kit::workflows

namespace orvella::kit::onboarding {

namespace contact_models = view::authenticated::active::ready::workspace_activity::contact;
namespace delete_models = view::authenticated::active::ready::workspace_activity::active;

class PeopleContactSheet final : public Sheet {
  public:
    PeopleContactSheet(CoreUpdater& updater, QWidget* parent);
    void apply(const contact_models::ContactWorkflowViewModel* workflow);
    void reject() override;

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    CoreUpdater& updater_;
    workflows::ContactWorkflowView* form_;
    // What dismissing the sheet sends: the form's cancel.
    std::optional<app::Event> cancel_;
};

class PeopleDeleteSheet final : public Sheet {
  public:
    PeopleDeleteSheet(CoreUpdater& updater, QWidget* parent);
    void apply(const delete_models::ContactDeleteWorkflowViewModel* workflow);
    void reject() override;

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    CoreUpdater& updater_;
    account::ConfirmationView* confirmation_;
    // The cancel of a review, the dismiss of a notice; none while the deletion runs.
    // What dismissing the sheet sends: the review's cancel or the notice's dismiss.
    std::optional<app::Event> close_;
};

}  // namespace orvella::kit::onboarding
