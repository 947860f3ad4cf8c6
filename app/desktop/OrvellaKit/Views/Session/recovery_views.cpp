/*
 * Shows the steps of account recovery as four pages of one stack, with the key prompt as a view of
 * its own. Each new model fills the page for its stage and then makes it current, while the other
 * pages keep what they last showed. Typed keys leave as recovery events through the prompt's
 * editor, and the buttons carry commands taken from the model. Focus is not handled here: the
 * window compares the current page before and after apply and moves the focus itself.
 */
#include "app/desktop/OrvellaKit/Views/Session/recovery_views.hpp"

#include "app/desktop/OrvellaKit/Components/identifier.hpp"
#include "app/desktop/OrvellaRegressionIdentifiers/identifiers.hpp"

namespace orvella::kit::session {
namespace {

namespace recovery_ids = identifiers::authentication;
namespace recovery_model = model::initialized::authenticating::recovery;

// Shows the optional dismiss command, or hides its button.
void apply_optional(CommandButton& button,
                    const std::optional<view::components::command::Command>& command) {
    button.setVisible(command.has_value());
    if (command) {
        button.apply(*command);
    }
}

}  // namespace

RecoveryKeyPromptView::RecoveryKeyPromptView(CoreUpdater& updater)
    : ScreenFrame(true),
      warning_(error_text(qid(recovery_ids::recovery_warning))),
      key_(new TextInputEditor(
          updater, qid(recovery_ids::recovery_prompt_input),
          [](forms::forms::text::content::TextContent content) {
              // Wraps the typed text as the recovery-key case of a recovery event, the form in
              // which the editor reports it.
              return into(recovery_model::RecoveryEvent{
                  recovery_model::RecoveryEvent::RecoveryKey{std::move(content)}});
          })) {
    // What the core says of the typed key stands under it.
    content().addWidget(key_);
    content().addWidget(warning_);
    // The prompt, the waiting page and the failure page each have a dismiss button with this same
    // identifier, so a lookup by identifier has to be limited to the page on show.
    dismiss_ = add_action(updater, qid(recovery_ids::recovery_dismiss_button), false);
    submit_ = add_action(updater, qid(recovery_ids::recovery_prompt_submit_button), true);
    // Submitting from the field goes through the button, so both ways use the one command. The
    // lambda captures this and reads submit_ when it runs.
    key_->on_submit([this] { submit_->trigger(); });
}

void RecoveryKeyPromptView::apply(
    const view::authenticating::recovery::RecoveryKeyPromptViewModel& model) {
    apply_heading(model.heading, model.subtext);
    // An absent warning is applied as empty text, so that one from an earlier attempt does not
    // stay under the field.
    warning_->apply(model.warning.value_or(""));
    key_->apply(model.input);
    apply_optional(*dismiss_, model.dismiss);
    submit_->apply(model.submit);
}

RecoveryWorkflowView::RecoveryWorkflowView(CoreUpdater& updater)
    : waiting_(new ScreenFrame(true)),
      waiting_message_(new WaitingLayout),
      code_(new VerifyCodeScreenView(updater)),
      prompt_(new RecoveryKeyPromptView(updater)),
      failed_(new ScreenFrame(true)),
      failed_message_(error_text()) {
    waiting_->content().addWidget(waiting_message_);
    waiting_dismiss_ =
        waiting_->add_action(updater, qid(recovery_ids::recovery_dismiss_button), false);
    failed_->add_warning_mark();
    failed_->content().addWidget(failed_message_);
    failed_dismiss_ =
        failed_->add_action(updater, qid(recovery_ids::recovery_dismiss_button), false);
    retry_ = failed_->add_action(updater, qid(recovery_ids::recovery_retry_button), true);
    // The pages have different types, and a braced list in a range-for needs one common type,
    // hence the casts to QWidget*. The waiting page is added first, so it is the current page
    // until a model chooses another.
    for (QWidget* page : {static_cast<QWidget*>(waiting_), static_cast<QWidget*>(code_),
                          static_cast<QWidget*>(prompt_), static_cast<QWidget*>(failed_)}) {
        addWidget(page);
    }
}

void RecoveryWorkflowView::apply(
    const view::authenticating::recovery::RecoveryWorkflowViewModel& model) {
    using Stage = view::authenticating::recovery::RecoveryStageViewModel;
    const auto& stage = model.stage.value;
    if (const auto* waiting = orvella::get_if<Stage::Waiting>(&stage)) {
        // A wait carries no heading, so the frame is given an empty one and the message stands
        // alone.
        waiting_->apply_heading("", std::nullopt);
        waiting_message_->apply(waiting->message);
        apply_optional(*waiting_dismiss_, waiting->dismiss);
        setCurrentWidget(waiting_);
    } else if (const auto* code = orvella::get_if<Stage::VerifyCode>(&stage)) {
        code_->apply(*code->screen);
        setCurrentWidget(code_);
    } else if (const auto* prompt = orvella::get_if<Stage::Prompt>(&stage)) {
        prompt_->apply(*prompt->prompt);
        setCurrentWidget(prompt_);
    } else if (const auto* failed = orvella::get_if<Stage::Failed>(&stage)) {
        failed_->apply_heading(failed->heading, std::nullopt);
        failed_message_->apply(failed->message);
        apply_optional(*failed_dismiss_, failed->dismiss);
        // Retry comes with every failure and is applied directly, while dismiss is optional and
        // its button may be hidden.
        retry_->apply(failed->retry);
        setCurrentWidget(failed_);
    }
}

}  // namespace orvella::kit::session
