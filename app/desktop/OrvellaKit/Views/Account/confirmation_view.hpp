// The step before a change that removes or ends something: the review (title, subject, message,
// impact, the phrase to type when one is asked for, the last failure, cancel and confirm), the
// notice that the change is no longer possible (its message as an error, its dismiss button the
// default one), or the progress while it runs, without buttons. A plain confirm button is the
// default one (Return confirms); a destructive one is drawn in the warning colour and takes no
// key, so Return never destroys anything. A review that plans the contact's or action's next step
// with the change carries that form after its summary.
#pragma once

#include <QLabel>

#include "app/core/view/components/confirmation/confirmation.hpp"
#include "app/desktop/OrvellaKit/Components/form_view.hpp"
#include "app/desktop/OrvellaKit/Components/screen_frame.hpp"
#include "app/desktop/OrvellaKit/Components/text_input_editor.hpp"
#include "app/desktop/OrvellaKit/Components/waiting_layout.hpp"
#include "app/desktop/OrvellaKit/Views/Account/confirmation_subject_view.hpp"
#include "app/desktop/OrvellaKit/Views/Account/next_action_form_options.hpp"

namespace orvella::kit::account {

class ConfirmationView final : public ScreenFrame {
  public:
    // `phrase_event` carries the typed phrase of a review that asks for one.
    ConfirmationView(CoreUpdater& updater, const QString& confirm_identifier,
                     const QString& cancel_identifier, const QString& phrase_identifier,
                     TextInputEditor::EventMaker phrase_event, QWidget* parent = nullptr);
    void apply(const view::components::confirmation::ConfirmationViewModel& model);

  private:
    // The next action a review may plan with the change; made for its workflow when first asked.
    // `confirm`: the review's confirm button, which the form's Return presses and whose refusal
    // the form explains.
    void apply_next_action(const view::components::form::FormViewModel* form,
                           NextActionWorkflow workflow,
                           const view::components::command::Command* confirm);

    ConfirmationSubjectView* subject_;
    // In the secondary colour.
    ProseText* message_;
    ProseText* unavailable_message_;
    ProseText* impact_;
    QLabel* required_phrase_;
    TextInputEditor* phrase_;
    ProseText* failure_;
    WaitingLayout* progress_;
    CommandButton* cancel_;
    CommandButton* confirm_;
    CoreUpdater& updater_;
    FormView* next_action_ = nullptr;
    NextActionWorkflow next_action_workflow_ = NextActionWorkflow::ActionDelete;
    bool destructive_ = false;
};

}  // namespace orvella::kit::account
