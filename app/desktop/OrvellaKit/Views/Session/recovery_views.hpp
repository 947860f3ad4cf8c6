// The account recovery in the sign-in window: waiting, the code entry, the recovery-key prompt
// and a failure with retry, one page each.
#pragma once

#include <QStackedWidget>

#include "app/core/view/authenticating/recovery/workflow.hpp"
#include "app/desktop/OrvellaKit/Components/screen_frame.hpp"
#include "app/desktop/OrvellaKit/Components/text_input_editor.hpp"
#include "app/desktop/OrvellaKit/Components/waiting_layout.hpp"
#include "app/desktop/OrvellaKit/Views/Session/sign_in_screens.hpp"

namespace orvella::kit::session {

// Asks for the recovery key, with a submit button and a dismiss button that is hidden when the
// model has no such command. Both buttons are assigned in the constructor's body, after the
// editor, so nothing in the initialiser list may use them.
class RecoveryKeyPromptView final : public ScreenFrame {
  public:
    explicit RecoveryKeyPromptView(CoreUpdater& updater);
    void apply(const view::authenticating::recovery::RecoveryKeyPromptViewModel& model);

  private:
    ProseText* warning_;
    TextInputEditor* key_;
    CommandButton* dismiss_;
    CommandButton* submit_;
};

// Builds its four pages at once and keeps them for its lifetime; apply chooses which one is
// current.
class RecoveryWorkflowView final : public QStackedWidget {
  public:
    explicit RecoveryWorkflowView(CoreUpdater& updater);
    void apply(const view::authenticating::recovery::RecoveryWorkflowViewModel& model);

  private:
    ScreenFrame* waiting_;
    WaitingLayout* waiting_message_;
    CommandButton* waiting_dismiss_;
    // A separate instance from the window's own code page, so the two do not share a field or an
    // event route.
    VerifyCodeScreenView* code_;
    RecoveryKeyPromptView* prompt_;
    ScreenFrame* failed_;
    ProseText* failed_message_;
    CommandButton* failed_dismiss_;
    CommandButton* retry_;
};

}  // namespace orvella::kit::session
