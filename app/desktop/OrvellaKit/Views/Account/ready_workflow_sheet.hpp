// The sheet over the workspace that shows the open account workflow: one view per workflow, kept
// while the workflow moves through its stages. Only the core closes it. Escape and the title bar's
// close button press the stage's own way out (Cancel, Back, Not Now, Done); a stage without one,
// such as a change under way, stays. Each stage that asks for text
// gives the keyboard to the field the person types next, and once the sheet has closed the focus
// goes back to what held it when the sheet opened. A passphrase change that succeeded has no text
// of its own to say so, so its sheet shows the finished mark for a moment before it closes: the
// close never reads as a cancel.
#pragma once

#include <QPointer>
#include <QStackedWidget>
#include <QStringList>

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
    // Escape and the close button: the stage's way out, when it has one.
    void reject() override;
    void done(int result) override;

  private:
    // Closes the sheet unless a workflow opened meanwhile.
    void close_unless_reopened();
    // On a new stage (another set of fields shows), the field the person types next takes the
    // keyboard; it never stays on a field that no longer shows.
    void focus_new_stage();

    QStackedWidget* pages_;
    LockWorkflowView* lock_;
    ChangePassphraseWorkflowView* change_passphrase_;
    AdmitWorkflowView* admit_;
    DeleteAccountWorkflowView* delete_account_;
    RotateRecoveryKeyWorkflowView* rotate_;
    // The sheet shows a finished change and closes once the moment has passed.
    bool closing_ = false;
    // The fields the stage last focused for showed, by identifier.
    QStringList stage_fields_;
    // What the person last gave the keyboard to in the window while the sheet was closed.
    QPointer<QWidget> opener_;
};

}  // namespace orvella::kit::account
