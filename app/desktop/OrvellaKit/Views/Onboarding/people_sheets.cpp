/*
 * Turns the nullable workflow pointer given to each apply into a window-modal sheet: a held
 * workflow fills the sheet and opens it if needed, a null one finishes it. Dismissal runs the
 * other way, through the overridden reject, which sends a stored event to the updater and leaves
 * the sheet on screen. Each apply replaces or clears that event, so a dismissal answers the model
 * last applied.
 */
#include "app/desktop/OrvellaKit/Views/Onboarding/people_sheets.hpp"

#include <QCloseEvent>
#include <QVBoxLayout>

#include "app/desktop/OrvellaKit/Components/command_event.hpp"
#include "app/desktop/OrvellaKit/Components/focus.hpp"
#include "app/desktop/OrvellaKit/Components/identifier.hpp"
#include "app/desktop/OrvellaKit/Style/layout.hpp"
#include "app/desktop/OrvellaKit/Views/Account/confirmation_view.hpp"
#include "app/desktop/OrvellaKit/Views/Workflows/active_workspace_workflow_view.hpp"
#include "app/desktop/OrvellaKit/Views/Workflows/contact_workflow_view.hpp"
#include "app/desktop/OrvellaRegressionIdentifiers/identifiers.hpp"
#include "app/desktop/OrvellaWireMirror/onboarding/onboarding_event.hpp"

namespace orvella::kit::onboarding {

namespace {

namespace people_ids = identifiers::onboarding_people;
using Confirmation = view::components::confirmation::ConfirmationViewModel;

// Opens the sheet when it holds something and is closed, closes it when it holds nothing.
void follow(QDialog& sheet, bool holds) {
    // Both branches check visibility first, so applying the same state again neither reopens nor
    // finishes the sheet twice.
    if (holds && !sheet.isVisible()) {
        sheet.open();
    } else if (!holds && sheet.isVisible()) {
        // done ends the dialog without going through reject, which is overridden here to send an
        // event and would leave the sheet open.
        sheet.done(QDialog::Accepted);
    }
}

constexpr Qt::WindowFlags sheet_flags =
    Qt::Sheet | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;

QVBoxLayout* sheet_layout(QDialog& sheet) {
    sheet.setWindowModality(Qt::WindowModal);
    auto* layout = new QVBoxLayout(&sheet);
    layout->setContentsMargins(0, 0, 0, 0);
    return layout;
}

// Precondition: the model holds a Confirmation or a Failure, since whatever is not the first is
// read as the second without a check. The result refers into the model and must not outlive it.
const Confirmation& confirmation_of(const delete_models::ContactDeleteWorkflowViewModel& model) {
    using Workflow = delete_models::ContactDeleteWorkflowViewModel;
    if (const auto* review = orvella::get_if<Workflow::Confirmation>(&model.value)) {
        return review->confirmation->confirmation;
    }
    return orvella::get_if<Workflow::Failure>(&model.value)->failure->confirmation;
}

}  // namespace

PeopleContactSheet::PeopleContactSheet(CoreUpdater& updater, QWidget* parent)
    : Sheet(parent, sheet_flags),
      updater_(updater),
      form_(new workflows::ContactWorkflowView(
          updater, workflows::ContactWorkflowIdentifiers::onboarding(),
          [](workflows::ContactEvent event) {
              // The shared form knows only its own events; this wraps each one as a contact event
              // of the people step.
              return into(app::OnboardingEvent{app::OnboardingEvent::People{
                  {app::PeopleScreenEvent::Contact{std::move(event)}}}});
          })) {
    setObjectName(qid(people_ids::contact_workflow_root) + QStringLiteral(".sheet"));
    auto* layout = sheet_layout(*this);
    layout->addWidget(form_);
    // The sheet takes the form's own size.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void PeopleContactSheet::apply(const contact_models::ContactWorkflowViewModel* workflow) {
    // Read before follow shows the sheet, because afterwards a first apply could not be told from
    // a later one.
    const bool opening = workflow != nullptr && !isVisible();
    if (opening) {
        // One form serves every contact added: each starts untouched.
        form_->start_afresh();
    }
    if (workflow != nullptr) {
        form_->apply(*workflow);
        if (windowTitle() != form_->title()) {
            setWindowTitle(form_->title());
        }
        cancel_ = command_event(workflow->cancel);
    } else {
        cancel_.reset();
    }
    // The form is filled before this call, so a sheet that opens already has its content and
    // title; focus is set after it, when the sheet is showing.
    follow(*this, workflow != nullptr);
    if (opening) {
        // The form is typed into at once.
        focus_first_text_field(*this);
    }
}

// The base reject is not called, since it would hide the sheet at once. Without a stored event a
// dismissal does nothing.
void PeopleContactSheet::reject() {
    if (cancel_) {
        updater_(*cancel_);
    }
}

void PeopleContactSheet::closeEvent(QCloseEvent* event) {
    // The core closes the sheet once it has closed the form.
    event->ignore();
    reject();
}

PeopleDeleteSheet::PeopleDeleteSheet(CoreUpdater& updater, QWidget* parent)
    : Sheet(parent, sheet_flags),
      updater_(updater),
      // A contact's deletion asks for no phrase.
      confirmation_(new account::ConfirmationView(updater, qid(people_ids::delete_confirm_button),
                                                  qid(people_ids::delete_cancel_button), {}, {})) {
    setObjectName(QStringLiteral("onboarding.people.delete.sheet"));
    setMinimumWidth(style::form_sheet_width);
    sheet_layout(*this)->addWidget(confirmation_);
}

void PeopleDeleteSheet::apply(const delete_models::ContactDeleteWorkflowViewModel* workflow) {
    if (workflow != nullptr) {
        const auto& confirmation = confirmation_of(*workflow);
        confirmation_->apply(confirmation);
        // Taken from the same confirmation that was just shown. It may be empty, and then reject
        // sends nothing.
        close_ = workflows::confirmation_close_event(confirmation);
    } else {
        close_.reset();
    }
    follow(*this, workflow != nullptr);
}

void PeopleDeleteSheet::reject() {
    if (close_) {
        updater_(*close_);
    }
}

void PeopleDeleteSheet::closeEvent(QCloseEvent* event) {
    // An accepted close event would hide the sheet while the core still holds the deletion.
    event->ignore();
    reject();
}

}  // namespace orvella::kit::onboarding
