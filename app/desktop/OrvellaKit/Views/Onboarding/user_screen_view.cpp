/*
 * Builds the onboarding page where the user edits one context text and continues. Edits leave
 * through the event builder given to the editor, and submitting in the field triggers the same
 * command as the button. The shown text and command state come back in through apply, which hands
 * each part of the model to its widget. The first show also puts the keyboard focus in the field.
 */
#include "app/desktop/OrvellaKit/Views/Onboarding/user_screen_view.hpp"

#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include "app/desktop/OrvellaKit/Components/identifier.hpp"
#include "app/desktop/OrvellaRegressionIdentifiers/identifiers.hpp"
#include "app/desktop/OrvellaWireMirror/onboarding/onboarding_event.hpp"

namespace orvella::kit::onboarding {

namespace {

namespace user_ids = identifiers::onboarding_user;

// The context field's height, its label apart.
constexpr int context_height = 160;

// Wraps the edited text from the inside out: EditContext, then the user screen's event, then the
// onboarding event, and last the app's event.
app::Event context_event(forms::forms::text::content::TextContent content) {
    using Event = workspace_activity::onboard::user::UserScreenEvent;
    return into(app::OnboardingEvent{
        app::OnboardingEvent::User{Event{Event::EditContext{std::move(content)}}}});
}

}  // namespace

UserScreenView::UserScreenView(CoreUpdater& updater, QWidget* parent)
    : OnboardingStageView(user_ids::heading_text, style::max_content_width, parent),
      context_(new TextInputEditor(updater, qid(user_ids::context_input), context_event)),
      continue_(add_command(updater, user_ids::continue_button, true)) {
    // Minimum and maximum are the same 160, so the field keeps one height however long the text
    // is.
    context_->set_multiline_look(MultilineSizing::bounded(context_height, context_height),
                                 MultilinePresentation::Soft);
    context_->on_submit([this] { continue_->trigger(); });
    // A window too short for the field scrolls the stage's content; the field never grows.
    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A scroll area takes focus by default and would be an extra Tab stop before the field.
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->viewport()->setAutoFillBackground(false);
    auto* page = new QWidget;
    page->setAutoFillBackground(false);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(context_);
    layout->addStretch(1);
    // The page gets its layout before it is handed over, as QScrollArea requires; the scroll area
    // then owns it.
    scroll->setWidget(page);
    set_content(scroll);
}

void UserScreenView::apply(const user_models::UserScreenViewModel& model) {
    apply_header(model.heading, model.subtext);
    context_->apply(model.context);
    continue_->apply(model.continue_command);
    apply_failure(model.failure);
    order_tab_chain({context_->field()});
}

void UserScreenView::showEvent(QShowEvent* event) {
    OnboardingStageView::showEvent(event);
    if (!focused_) {
        // Once laid out, so the field can take the focus the window gives it.
        focused_ = true;
        // The editor is the timer's context object, so the pending call is dropped if the editor
        // is destroyed first. The flag is already set, so later shows leave the focus alone.
        QTimer::singleShot(0, context_, [this] { context_->setFocus(Qt::OtherFocusReason); });
    }
}

}  // namespace orvella::kit::onboarding
