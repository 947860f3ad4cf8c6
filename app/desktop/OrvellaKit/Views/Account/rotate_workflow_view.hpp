// Rotating the recovery key in the account sheet: the e-mail code and the replacement key on the
// sign-in screens, the current key's prompt, and the waits, the end and a failure. Every stage
// stands under the rotation's heading, without the brand.
#pragma once

#include <QStackedWidget>

#include "app/core/view/authenticated/active/ready/workflow/rotate/rotate.hpp"
#include "app/desktop/OrvellaKit/Components/screen_frame.hpp"
#include "app/desktop/OrvellaKit/Components/text_input_editor.hpp"
#include "app/desktop/OrvellaKit/Components/waiting_layout.hpp"
#include "app/desktop/OrvellaKit/Views/Session/sign_in_screens.hpp"

namespace orvella::kit::account {

class RotateRecoveryKeyWorkflowView final : public QStackedWidget {
  public:
    explicit RotateRecoveryKeyWorkflowView(CoreUpdater& updater, QWidget* parent = nullptr);
    void apply(const view::authenticated::active::ready::workflow::rotate::
                   RotateRecoveryKeyWorkflowViewModel& model);

  private:
    session::VerifyCodeScreenView* code_;
    session::RecoveryKeyScreenView* replacement_;
    ScreenFrame* prompt_;
    TextInputEditor* current_key_;
    ProseText* warning_;
    CommandButton* prompt_dismiss_;
    CommandButton* submit_;
    ScreenFrame* status_;
    WaitingLayout* waiting_;
    ProseText* message_;
    ProseText* failure_;
    CommandButton* status_dismiss_;
    CommandButton* retry_;
    CommandButton* acknowledge_;
};

}  // namespace orvella::kit::account
