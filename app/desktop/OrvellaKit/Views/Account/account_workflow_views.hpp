// The account workflows' own views, each drawn from its view model in place: locking, changing
// the passphrase, admitting another device and deleting the account.
#pragma once

#include <QLabel>
#include <QStackedWidget>

#include "app/core/view/authenticated/active/ready/workflow/admit/admit.hpp"
#include "app/core/view/authenticated/active/ready/workflow/change_passphrase/change_passphrase.hpp"
#include "app/core/view/authenticated/active/ready/workflow/delete_account/delete_account.hpp"
#include "app/core/view/authenticated/active/ready/workflow/lock/lock.hpp"
#include "app/desktop/OrvellaKit/Components/long_words.hpp"
#include "app/desktop/OrvellaKit/Views/Account/confirmation_view.hpp"
#include "app/desktop/OrvellaKit/Views/Account/passphrase_workflow_view.hpp"

namespace orvella::kit::account {

class LockWorkflowView final : public QWidget {
  public:
    explicit LockWorkflowView(CoreUpdater& updater, QWidget* parent = nullptr);
    void apply(
        const view::authenticated::active::ready::workflow::lock::LockWorkflowViewModel& model);

  private:
    PassphraseWorkflowView* frame_;
};

class ChangePassphraseWorkflowView final : public QWidget {
  public:
    explicit ChangePassphraseWorkflowView(CoreUpdater& updater, QWidget* parent = nullptr);
    void apply(const view::authenticated::active::ready::workflow::change_passphrase::
                   ChangePassphraseWorkflowViewModel& model);
    // The workflow ended: when it ended from its busy stage the passphrase was changed (a
    // failure has a stage of its own), and the view shows its finished mark. False otherwise.
    bool show_changed();

  private:
    PassphraseWorkflowView* frame_;
    // The last stage shown was the change being carried out.
    bool changing_ = false;
};

// The request under review with cancel, reject and admit, the progress of approving, rejecting
// and re-keying, the approval on its way, and the end with its one button. No button is bound to
// a key: admitting a device takes a deliberate click; Escape presses cancel, as the sheet's way
// out.
class AdmitWorkflowView final : public ScreenFrame {
  public:
    explicit AdmitWorkflowView(CoreUpdater& updater, QWidget* parent = nullptr);
    void apply(
        const view::authenticated::active::ready::workflow::admit::AdmitClientsWorkflowViewModel&
            model);

  private:
    QLabel* device_icon_;
    // The name the device gives itself, which may be long: it wraps, a word too long ending in
    // "…", here and beside the busy indicator.
    LongWordsLabel* device_;
    ProseText* requested_;
    ProseText* remaining_;
    ProseText* failure_;
    QLabel* complete_mark_;
    QWidget* busy_;
    LongWordsLabel* busy_device_;
    CommandButton* cancel_;
    CommandButton* reject_;
    CommandButton* approve_;
    CommandButton* completion_;
};

// The review with continue and cancel, the e-mail code with a new one on request, and the waits
// between them.
class DeleteAccountStepsView final : public ScreenFrame {
  public:
    explicit DeleteAccountStepsView(CoreUpdater& updater, QWidget* parent = nullptr);
    void apply(const view::authenticated::active::ready::workflow::delete_account::
                   DeleteAccountWorkflowViewModel& model);

  private:
    ProseText* guidance_;
    TextInputEditor* code_;
    ProseText* failure_;
    WaitingLayout* progress_;
    CommandButton* continue_;
    CommandButton* resend_;
    CommandButton* cancel_;
};

// The steps, then the confirmation with the phrase to type, then the deletion's progress in a
// confirmation of the shared kind (its own identifiers, no buttons).
class DeleteAccountWorkflowView final : public QStackedWidget {
  public:
    explicit DeleteAccountWorkflowView(CoreUpdater& updater, QWidget* parent = nullptr);
    void apply(const view::authenticated::active::ready::workflow::delete_account::
                   DeleteAccountWorkflowViewModel& model);

  private:
    DeleteAccountStepsView* steps_;
    ConfirmationView* confirmation_;
    ConfirmationView* submitting_;
};

}  // namespace orvella::kit::account
