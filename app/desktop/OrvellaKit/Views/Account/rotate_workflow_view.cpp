/*
 * Draws the rotation of the recovery key as a stack of four pages and picks the page from the
 * stage in the view model each time one is applied. The code and the replacement key go to the
 * session screens, the current key has a prompt page of its own, and waiting, completion and
 * failure share one status page whose parts are shown or hidden. Typing and the buttons only send
 * events through the updater; the stage moves on when the next view model arrives.
 */
#include "app/desktop/OrvellaKit/Views/Account/rotate_workflow_view.hpp"

#include <QLineEdit>
#include <utility>

#include "app/desktop/OrvellaKit/Components/focus.hpp"
#include "app/desktop/OrvellaKit/Components/identifier.hpp"
#include "app/desktop/OrvellaKit/Core/event_conversions.hpp"
#include "app/desktop/OrvellaRegressionIdentifiers/identifiers.hpp"

namespace orvella::kit::account {

namespace {

namespace rotate_events = model::initialized::authenticated::active::ready::workflow::rotate;
namespace rotate_view = view::authenticated::active::ready::workflow::rotate;
namespace rotation_ids = identifiers::authentication;
using view::components::command::Command;

// A null command hides the button and leaves its last command in place. A command is applied
// before the button is shown, so it does not appear with the label of an earlier stage.
void show_rotation_button(CommandButton& button, const Command* command) {
    if (command != nullptr) {
        button.apply(*command);
    }
    // Both sides agree exactly when something has to change: hidden with a command (true and true)
    // shows the button, not hidden without one (false and false) hides it. isHidden is the
    // button's own flag, so this also works while its page or the sheet is not on the screen,
    // where isVisible would be false for every button.
    if (button.isHidden() == (command != nullptr)) {
        button.setVisible(command != nullptr);
    }
}

}  // namespace

// Members are built in the order the header declares them, so prompt_ and status_ must stay
// declared before the buttons that add_action makes on them.
RotateRecoveryKeyWorkflowView::RotateRecoveryKeyWorkflowView(CoreUpdater& updater, QWidget* parent)
    : QStackedWidget(parent),
      code_(new session::VerifyCodeScreenView(updater, false)),
      replacement_(new session::RecoveryKeyScreenView(updater, false)),
      prompt_(new ScreenFrame(false)),
      current_key_(new TextInputEditor(
          updater, qid(rotation_ids::recovery_prompt_input),
          [](forms::forms::text::content::TextContent content) {
              return into(rotate_events::RotateRecoveryKeyWorkflowEvent{
                  rotate_events::RotateRecoveryKeyWorkflowEvent::CurrentRecoveryKeyChanged{
                      std::move(content)}});
          })),
      warning_(error_text(qid(rotation_ids::recovery_warning))),
      prompt_dismiss_(
          prompt_->add_action(updater, qid(rotation_ids::rotate_recovery_dismiss_button), false)),
      submit_(prompt_->add_action(updater, qid(rotation_ids::recovery_prompt_submit_button), true)),
      status_(new ScreenFrame(false)),
      waiting_(new WaitingLayout),
      message_(new ProseText),
      failure_(error_text()),
      status_dismiss_(
          status_->add_action(updater, qid(rotation_ids::rotate_recovery_dismiss_button), false)),
      retry_(status_->add_action(updater, qid(rotation_ids::rotate_recovery_retry_button), true)),
      acknowledge_(status_->add_action(
          updater, qid(rotation_ids::rotate_recovery_acknowledge_button), true)) {
    prompt_->content().addWidget(current_key_);
    prompt_->content().addWidget(warning_);
    // Return in the key field takes the same path as a click on submit.
    current_key_->on_submit([this] { submit_->trigger(); });
    status_->content().addWidget(waiting_);
    status_->content().addWidget(message_);
    status_->content().addWidget(failure_);
    // The stack becomes the parent of each page and deletes it. The first page added is current
    // until apply picks another.
    for (QWidget* page : std::initializer_list<QWidget*>{code_, replacement_, prompt_, status_}) {
        addWidget(page);
    }
}

void RotateRecoveryKeyWorkflowView::apply(
    const rotate_view::RotateRecoveryKeyWorkflowViewModel& model) {
    using Stage = rotate_view::RotateRecoveryKeyStageViewModel;
    const auto& stage = model.stage.value;
    // The status page is the fallback: a stage that matches none of the three branches below lands
    // there.
    QWidget* page = status_;
    if (const auto* code = orvella::get_if<Stage::VerifyCode>(&stage)) {
        code_->apply(*code->screen, model.heading);
        page = code_;
    } else if (const auto* replacement = orvella::get_if<Stage::ReplacementRecoveryKey>(&stage)) {
        replacement_->apply(*replacement->screen, model.heading);
        page = replacement_;
    } else if (const auto* current = orvella::get_if<Stage::CurrentRecoveryKey>(&stage)) {
        const auto& prompt = current->prompt;
        prompt_->apply_heading(model.heading, prompt.subtext);
        current_key_->apply(prompt.input);
        // A key just refused stays as typed, selected, so a slip can be mended and a wrong key
        // typed over.
        const bool refused = prompt.warning.has_value() && warning_->text().isEmpty();
        // This must follow the test above, which reads the warning of the previous model. While
        // the person types on under a standing warning, refused stays false; selecting again then
        // would let the next key wipe what was typed.
        warning_->apply(prompt.warning.value_or(std::string()));
        if (refused && isVisible()) {
            if (auto* field = qobject_cast<QLineEdit*>(current_key_->field())) {
                select_for_retyping(*field);
            }
        }
        show_rotation_button(*submit_, &prompt.submit);
        show_rotation_button(*prompt_dismiss_, prompt.dismiss ? &*prompt.dismiss : nullptr);
        page = prompt_;
    } else {
        const auto* waiting = orvella::get_if<Stage::Waiting>(&stage);
        const auto* complete = orvella::get_if<Stage::Complete>(&stage);
        const auto* failed = orvella::get_if<Stage::Failed>(&stage);
        status_->apply_heading(model.heading, std::nullopt);
        waiting_->setVisible(waiting != nullptr);
        if (waiting != nullptr) {
            waiting_->apply(waiting->message);
        }
        // Both texts are set on each pass, empty when the stage has none, so a failure's message
        // does not linger beside a later completion.
        message_->apply(complete != nullptr ? complete->message : std::string());
        failure_->apply(failed != nullptr ? failed->message : std::string());
        // Waiting and failure may each carry a way out; completion has only its acknowledge
        // button.
        const Command* dismiss = nullptr;
        if (waiting != nullptr && waiting->dismiss) {
            dismiss = &*waiting->dismiss;
        } else if (failed != nullptr && failed->dismiss) {
            dismiss = &*failed->dismiss;
        }
        show_rotation_button(*status_dismiss_, dismiss);
        show_rotation_button(*retry_, failed != nullptr ? &failed->retry : nullptr);
        show_rotation_button(*acknowledge_, complete != nullptr ? &complete->acknowledge : nullptr);
    }
    // The page is raised last, once it is filled, so it does not show the contents of an earlier
    // stage.
    if (currentWidget() != page) {
        setCurrentWidget(page);
    }
}

}  // namespace orvella::kit::account
