// The sheet over the workspace that shows the open account workflow: one view per workflow, kept
// while the workflow moves through its stages. Only the core closes it: the platform's own ways of
// dismissing a dialog (Escape, the close button) do nothing, since a workflow ends by its own
// commands. A passphrase change that succeeded has no text of its own to say so, so its sheet
// shows the finished mark for a moment before it closes: the close never reads as a cancel.
#pragma once

#include <QStackedWidget>

#include "app/core/view/authenticated/active/ready/workflow/ready_workflow_view_model.hpp"
#include "app/desktop/OrvellaKit/Components/sheet.hpp"
#include "app/desktop/OrvellaKit/Core/core_updater.hpp"

namespace orvella::kit::account {

class LockWorkflowView;
class ChangePassphraseWorkflowView;
class AdmitWorkflowView;
class DeleteAccountWorkflowView;
class RotateRecoveryKeyWorkflowView;

class ReadyWorkflowSheet final : public Sheet {
  public:
    ReadyWorkflowSheet(CoreUpdater& updater, QWidget* parent);
    // Shows the workflow, or closes the sheet when there is none.
    void apply(const view::authenticated::active::ready::workflow::ReadyWorkflowViewModel* model);
    void reject() override {}

  protected:
    // Escape presses the stage's button bound to it (dismiss), also when the window system did
    // not deliver the key as a shortcut; with none, Escape does nothing.
    void keyPressEvent(QKeyEvent* event) override;

  private:
    // Closes the sheet unless a workflow opened meanwhile.
    void close_unless_reopened();

    QStackedWidget* pages_;
    LockWorkflowView* lock_;
    ChangePassphraseWorkflowView* change_passphrase_;
    AdmitWorkflowView* admit_;
    DeleteAccountWorkflowView* delete_account_;
    RotateRecoveryKeyWorkflowView* rotate_;
    // The sheet shows a finished change and closes once the moment has passed.
    bool closing_ = false;
};

}  // namespace orvella::kit::account
