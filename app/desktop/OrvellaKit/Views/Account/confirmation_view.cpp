/*
 * Keeps one set of widgets for all the states of a confirmation and shows or hides them from each
 * view model, rather than building a page per state. The constructor stacks the fixed parts and
 * wires the two buttons; apply() finds the model's state and hands its contents to the parts. The
 * next-action form is the exception, made and deleted on demand by apply_next_action(). Refused
 * presses and Return in the phrase field arrive between updates, so their handlers read
 * next_action_ and destructive_ as the last apply() left them.
 */
#include "app/desktop/OrvellaKit/Views/Account/confirmation_view.hpp"

#include <utility>

#include "app/desktop/OrvellaKit/Style/colors.hpp"
#include "app/desktop/OrvellaKit/Style/fonts.hpp"

namespace orvella::kit::account {

namespace {

using view::components::command::Command;
namespace confirmation = view::components::confirmation;

void show_confirmation_button(CommandButton& button, const Command* command,
                              const QString& refusal = {}) {
    if (command != nullptr) {
        button.apply(*command, refusal);
    }
    // isHidden() is the button's own flag; isVisible() would also be false while the window around
    // it is not shown. The two sides are equal just when a change is due: hidden with a command
    // (true == true) shows the button, shown without one (false == false) hides it.
    if (button.isHidden() == (command != nullptr)) {
        button.setVisible(command != nullptr);
    }
}

}  // namespace

ConfirmationView::ConfirmationView(CoreUpdater& updater, const QString& confirm_identifier,
                                   const QString& cancel_identifier,
                                   const QString& phrase_identifier,
                                   TextInputEditor::EventMaker phrase_event, QWidget* parent)
    : ScreenFrame(false, parent),
      subject_(new ConfirmationSubjectView),
      message_(new ProseText),
      unavailable_message_(error_text()),
      impact_(new ProseText),
      required_phrase_(new QLabel),
      phrase_(new TextInputEditor(updater, phrase_identifier, std::move(phrase_event),
                                  TextInputEditor::Look::Monospaced)),
      failure_(error_text()),
      progress_(new WaitingLayout),
      cancel_(add_action(updater, cancel_identifier, false)),
      confirm_(add_action(updater, confirm_identifier, true)),
      updater_(updater) {
    // The message explains the subject above it; the impact, in the primary colour, tells what
    // is lost.
    style::show_secondary(*message_);
    required_phrase_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    required_phrase_->setFont(style::monospaced(required_phrase_->font()));
    // This order is the order on screen. The next-action form is appended later and so lands below
    // all of these.
    for (QWidget* part :
         {static_cast<QWidget*>(subject_), static_cast<QWidget*>(message_),
          static_cast<QWidget*>(unavailable_message_), static_cast<QWidget*>(impact_),
          static_cast<QWidget*>(required_phrase_), static_cast<QWidget*>(phrase_),
          static_cast<QWidget*>(failure_), static_cast<QWidget*>(progress_)}) {
        content().addWidget(part);
    }
    cancel_->setShortcut(QKeySequence(Qt::Key_Escape));
    // Looks the form up at the time of the press, since it may have been deleted or replaced since
    // this handler was set.
    confirm_->on_refused_press([this] {
        if (next_action_ != nullptr) {
            next_action_->reveal_missing();
        }
    });
    // Return in the phrase field does not pass through the default button, so the rule that a
    // destructive change takes no key has to be kept here as well.
    phrase_->on_submit([this] {
        if (!destructive_) {
            confirm_->trigger();
        }
    });
}

void ConfirmationView::apply(const confirmation::ConfirmationViewModel& model) {
    using Model = confirmation::ConfirmationViewModel;
    using Input = confirmation::ConfirmationInputViewModel;
    // These pointers reach into `model` and serve during this call; nothing here stores them.
    const auto* review = orvella::get_if<Model::Review>(&model.value) != nullptr
                             ? &*orvella::get_if<Model::Review>(&model.value)->review
                             : nullptr;
    const auto* unavailable = orvella::get_if<Model::Unavailable>(&model.value) != nullptr
                                  ? &*orvella::get_if<Model::Unavailable>(&model.value)->unavailable
                                  : nullptr;
    const auto* submitting = orvella::get_if<Model::Submitting>(&model.value);
    if (review != nullptr) {
        apply_heading(review->title, std::nullopt);
        subject_->apply(review->subject);
    } else if (unavailable != nullptr) {
        apply_heading(unavailable->title, std::nullopt);
    } else {
        // Submitting is what remains once the other two are ruled out, and it is dereferenced on
        // that ground. A further state in the model needs a branch of its own before this one.
        apply_heading(submitting->title, std::nullopt);
        progress_->apply(submitting->message);
    }
    subject_->setVisible(review != nullptr);
    message_->apply(review != nullptr ? review->message : std::string());
    unavailable_message_->apply(unavailable != nullptr ? unavailable->message : std::string());
    progress_->setVisible(submitting != nullptr);
    impact_->apply(review != nullptr ? review->impact_summary : std::string());
    // The phrase and the next action are alternatives of the same input, so a review asks for one
    // of them at most.
    const auto* phrase = review != nullptr
                             ? orvella::get_if<Input::AccountDeletionPhrase>(&review->input.value)
                             : nullptr;
    required_phrase_->setVisible(phrase != nullptr);
    phrase_->setVisible(phrase != nullptr);
    if (phrase != nullptr) {
        required_phrase_->setText(QString::fromStdString(phrase->required_phrase));
        phrase_->apply(phrase->input);
    }
    failure_->apply(review != nullptr ? review->failure_message.value_or(std::string())
                                      : std::string());
    const auto* next_action =
        review != nullptr ? orvella::get_if<Input::NextAction>(&review->input.value) : nullptr;
    // Has to run before the confirm button is updated, because that button's refusal is read from
    // the form's missing(). Without a review the form pointer is null, which removes the form
    // whatever workflow is passed.
    apply_next_action(
        next_action != nullptr ? &next_action->form : nullptr,
        review != nullptr ? next_action_workflow(review->confirm.action) : next_action_workflow_,
        review != nullptr ? &review->confirm : nullptr);
    // A confirmation waiting for its next action names what that form still lacks.
    show_confirmation_button(*confirm_, review != nullptr ? &review->confirm : nullptr,
                             next_action_ != nullptr ? next_action_->missing() : QString());
    const bool destructive =
        review != nullptr && review->role == confirmation::ConfirmationCommandRole::Destructive;
    // Both flags are cleared for a destructive role: in a dialog, an auto-default button takes
    // Return once it has the focus, even if it is not the default. A state without a review counts
    // as not destructive.
    if (destructive != destructive_) {
        destructive_ = destructive;
        confirm_->setDefault(!destructive);
        confirm_->setAutoDefault(!destructive);
        confirm_->set_destructive(destructive);
    }
    // One button serves as the review's cancel and the notice's dismiss. While the change is
    // submitting the pointer stays null, which hides the button.
    const Command* cancel = nullptr;
    if (review != nullptr) {
        cancel = &review->cancel;
    } else if (unavailable != nullptr) {
        cancel = &unavailable->dismiss;
    }
    show_confirmation_button(*cancel_, cancel);
    // The notice's only way out is its dismiss button, so Return presses it.
    if (cancel_->isDefault() != (unavailable != nullptr)) {
        cancel_->setDefault(unavailable != nullptr);
    }
}

void ConfirmationView::apply_next_action(const view::components::form::FormViewModel* form,
                                         NextActionWorkflow workflow, const Command* confirm) {
    // A review that activates a contact, followed by one that deletes an action, goes from
    // ContactLifecycle to ActionDelete and gets a new form; a further update of the same review
    // keeps the form it has.
    if (next_action_ != nullptr && (form == nullptr || workflow != next_action_workflow_)) {
        // Another workflow names its fields and sends its edits otherwise: a form of its own.
        delete next_action_;
        next_action_ = nullptr;
    }
    if (form == nullptr) {
        return;
    }
    if (next_action_ == nullptr) {
        // Set before the form is built, because the options' callback reads this member whenever
        // the form asks for an identifier or an edit.
        next_action_workflow_ = workflow;
        next_action_ = new FormView(
            updater_, next_action_form_options([this] { return next_action_workflow_; }));
        content().addWidget(next_action_);
    }
    // The command is copied into the optional and renewed on every update, so the form does not
    // depend on the model's lifetime.
    next_action_->set_submit(confirm != nullptr ? std::optional(*confirm) : std::nullopt);
    next_action_->apply(*form);
}

}  // namespace orvella::kit::account
