/*
 * Reduces the root stage to what the sign-in window shows, then fills and swaps the window's
 * stacked pages to match. The dispatch has two levels: apply switches on the window model, and its
 * authenticating case passes the activity to apply_activity, which switches on the activity's own
 * stage. The waiting, admission and failure pages are built with the window, while the entry pages
 * are built when their stage first arrives. A page is filled before it is shown, because showing
 * it may move the keyboard focus, and that choice depends on which of its controls are visible and
 * enabled.
 */
#include "app/desktop/OrvellaKit/Views/Session/authenticating_window_view.hpp"

#include <QAbstractButton>
#include <QLabel>
#include <QPushButton>
#include <utility>

#include "app/core/view/authenticated/authenticated.hpp"
#include "app/core/view/authenticating/recovery/workflow.hpp"
#include "app/core/view/authenticating/registration/screens.hpp"
#include "app/core/view/authenticating/verify/screens.hpp"
#include "app/desktop/OrvellaKit/Components/focus.hpp"
#include "app/desktop/OrvellaKit/Components/identifier.hpp"
#include "app/desktop/OrvellaKit/Style/icons.hpp"
#include "app/desktop/OrvellaKit/Style/layout.hpp"
#include "app/desktop/OrvellaRegressionIdentifiers/identifiers.hpp"
#include "lib/variant/overloaded.hpp"

namespace orvella::kit::session {
namespace {

using Window = AuthenticatingWindowViewModel;
using view::authenticating::AuthenticatingStageViewModel;

// Made on first use, then kept.
template <class Page>
Page* page(QStackedWidget& stack, Page*& slot, CoreUpdater& updater) {
    // The slot is a reference to the view's own member pointer, so the first call fills that
    // member and later calls return the same page. Adding the page to the stack gives it a Qt
    // parent, which deletes it. It does not become current by being added, since the constructor
    // has already put three pages in the stack.
    if (slot == nullptr) {
        slot = new Page(updater);
        stack.addWidget(slot);
    }
    return slot;
}

}  // namespace

std::optional<AuthenticatingWindowViewModel> authenticating_window_view_model(
    const view::Stage& stage) {
    using Kind = view::authenticated::AuthenticatedViewModelKind;
    const auto& value = stage.value;
    using Shown = std::optional<AuthenticatingWindowViewModel>;
    return orvella::visit(
        Overloaded{
            [&](const view::Stage::Loading& loading) -> Shown {
                return Window{Window::Loading{loading.message}};
            },
            [&](const view::Stage::Failed& failed) -> Shown {
                return Window{Window::Failed{failed.message, failed.retry, failed.sign_in_again}};
            },
            [&](const view::Stage::Authenticating& authenticating) -> Shown {
                // Stores the address of the activity inside the stage, so the window model has to
                // be applied while that stage is still alive. Equality of two such models compares
                // these addresses, not the contents of the activities.
                return Window{Window::Authenticating{&*authenticating.activity}};
            },
            [&](const view::Stage::Authenticated& authenticated) -> Shown {
                if (const auto* activating =
                        orvella::get_if<Kind::Activating>(&authenticated.session->kind.value)) {
                    return Window{Window::Activating{activating->activity.title,
                                                     activating->activity.message}};
                }
                return std::nullopt;
            },
            [&](const view::Stage::FulfillingClientInvalidation& invalidation) -> Shown {
                // An invalidation is shown as plain loading: the same waiting page, without
                // heading, subtext or buttons.
                return Window{Window::Loading{invalidation.notice.message}};
            },
        },
        value);
}

// Within authentication the answer is found by exclusion: the four stages listed at the end are
// waits, and any other counts as awaiting the person, including a stage added later. Recovery
// counts as a whole, even while its own workflow is at a waiting step. Loading, invalidation and
// signed-in stages give false.
bool awaits_the_person(const view::Stage& stage) {
    using Stage = AuthenticatingStageViewModel;
    if (orvella::holds_alternative<view::Stage::Failed>(stage.value)) {
        return true;
    }
    const auto* authenticating = orvella::get_if<view::Stage::Authenticating>(&stage.value);
    if (authenticating == nullptr) {
        return false;
    }
    const auto& screen = authenticating->activity->stage.value;
    return !orvella::holds_alternative<Stage::WaitingForRequestVerification>(screen) &&
           !orvella::holds_alternative<Stage::WaitingForVerifyCodeResponse>(screen) &&
           !orvella::holds_alternative<Stage::WaitingForRegisterResponse>(screen) &&
           !orvella::holds_alternative<Stage::StoringCredentials>(screen);
}

void focus_first_field(QWidget& page) {
    if (focus_first_text_field(page)) {
        return;
    }
    const auto usable = [&page](const QAbstractButton* button) {
        // isVisibleTo asks whether the button would show if the page did, so a page that is not on
        // screen yet can be searched too. A button hidden for lack of a command is passed over.
        return button->isVisibleTo(&page) && button->isEnabled();
    };
    // What Return runs, so that the first Return does what the screen asks for.
    for (auto* button : page.findChildren<QPushButton*>()) {
        if (button->isDefault() && usable(button)) {
            button->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
    // The wider type also takes in buttons that are not push buttons and so have no default state.
    // If none is usable, the focus is left as it is.
    for (auto* button : page.findChildren<QAbstractButton*>()) {
        if (usable(button)) {
            button->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
}

// Members are initialised in the order the header declares them, and the two failure buttons are
// made through failure_, so failure_ must stay declared ahead of them.
AuthenticatingWindowView::AuthenticatingWindowView(CoreUpdater& updater)
    : updater_(updater),
      waiting_(new ScreenFrame(true)),
      waiting_message_(new WaitingLayout),
      admission_(new WaitingLayout(qid(identifiers::admission::waiting))),
      failure_(new ScreenFrame(true)),
      failure_message_(error_text()),
      failure_sign_in_again_(
          failure_->add_action(updater, qid(identifiers::startup::sign_in_again_button), false)),
      failure_retry_(failure_->add_action(updater, qid(identifiers::startup::retry_button), true)) {
    setObjectName(QStringLiteral("authenticating.content"));
    setFixedSize(style::max_content_width, style::max_content_width);
    waiting_->content().addWidget(waiting_message_);
    admission_->show_symbol(style::icon(view::icon::AppIcon::Device));
    failure_->content().addWidget(failure_message_);
    // The first page added to an empty stack becomes current. If the first model is a wait,
    // show_page therefore finds this page already shown and leaves the focus alone.
    addWidget(waiting_);
    addWidget(admission_);
    addWidget(failure_);
}

void AuthenticatingWindowView::show_page(QWidget* page) {
    // A new model for the page already shown must not pull the caret away from the field the
    // person is typing in.
    if (currentWidget() != page) {
        setCurrentWidget(page);
        // The recovery page is itself a stack. The search for a field covers all descendants, so
        // it starts from the inner page on show, not from the stack that also holds the hidden
        // ones.
        if (auto* stack = qobject_cast<QStackedWidget*>(page)) {
            page = stack->currentWidget();
        }
        focus_first_field(*page);
    }
}

void AuthenticatingWindowView::show_waiting(const std::optional<std::string>& heading,
                                            const std::optional<std::string>& subtext,
                                            const std::string& message) {
    // The frame is shared by several cases, so an absent heading is still applied; otherwise the
    // previous case's heading would stay.
    waiting_->apply_heading(heading.value_or(""), subtext);
    waiting_message_->apply(message);
    show_page(waiting_);
}

// Callers run apply_failure_actions first, since show_page may give the focus to one of those
// buttons and needs their visibility settled.
void AuthenticatingWindowView::show_failure(const std::optional<std::string>& heading,
                                            const std::optional<std::string>& subtext,
                                            const std::string& message) {
    failure_->apply_heading(heading.value_or(""), subtext);
    failure_message_->apply(message);
    show_page(failure_);
}

void AuthenticatingWindowView::apply_failure_actions(
    const std::optional<view::components::command::Command>& retry,
    const std::optional<view::components::command::Command>& sign_in_again) {
    // The pairs hold pointers to the optionals, so no command is copied: *command tests whether
    // there is one, **command reaches it.
    for (auto [button, command] :
         {std::pair{failure_retry_, &retry}, std::pair{failure_sign_in_again_, &sign_in_again}}) {
        button->setVisible(command->has_value());
        if (*command) {
            button->apply(**command);
        }
    }
}

void AuthenticatingWindowView::apply(const AuthenticatingWindowViewModel& model) {
    orvella::visit(orvella::Overloaded{
                       [&](const Window::Loading& loading) {
                           show_waiting(std::nullopt, std::nullopt, loading.message);
                       },
                       [&](const Window::Failed& failed) {
                           apply_failure_actions(failed.retry, failed.sign_in_again);
                           show_failure(std::nullopt, std::nullopt, failed.message);
                       },
                       [&](const Window::Activating& activating) {
                           // The message goes first and the title second, the reverse of their
                           // order in Activating.
                           admission_->apply(activating.message, activating.title);
                           show_page(admission_);
                       },
                       [&](const Window::Authenticating& authenticating) {
                           apply_activity(*authenticating.activity);
                       },
                   },
                   model.value);
}

void AuthenticatingWindowView::apply_activity(
    const view::authenticating::AuthenticatingActivityViewModel& activity) {
    using Stage = AuthenticatingStageViewModel;
    orvella::visit(
        orvella::Overloaded{
            [&](const Stage::EnterEmail& email) {
                page(*this, email_, updater_)->apply(*email.screen);
                show_page(email_);
            },
            [&](const Stage::VerifyCode& code) {
                page(*this, code_, updater_)->apply(*code.screen);
                show_page(code_);
            },
            [&](const Stage::EnterName& name) {
                page(*this, name_, updater_)->apply(*name.screen);
                show_page(name_);
            },
            [&](const Stage::RecoveryKey& key) {
                page(*this, recovery_key_, updater_)->apply(*key.screen);
                show_page(recovery_key_);
            },
            [&](const Stage::Recovery& recovery) {
                auto* view = page(*this, recovery_, updater_);
                // show_page compares outer pages only. When recovery moves from the code entry to
                // the key prompt, recovery_ stays current and show_page does nothing, so the inner
                // page is noted before apply and a change is focused here. On first arrival both
                // steps may run and focus the same page twice.
                const auto* before = view->currentWidget();
                view->apply(*recovery.workflow);
                show_page(recovery_);
                if (view->currentWidget() != before) {
                    focus_first_field(*view->currentWidget());
                }
            },
            [&](const Stage::UnexpectedFailure& failure) {
                // Passing no second command hides the sign-in-again button that an earlier Failed
                // model may have left visible.
                apply_failure_actions(failure.retry, std::nullopt);
                show_failure(activity.heading, activity.subtext, failure.message);
            },
            [&](const OneOf<Stage::WaitingForRequestVerification,
                            Stage::WaitingForVerifyCodeResponse, Stage::WaitingForRegisterResponse,
                            Stage::StoringCredentials> auto& waiting) {
                // One branch serves all four waits because it reads nothing but their message;
                // heading and subtext come from the activity around the stage.
                show_waiting(activity.heading, activity.subtext, waiting.message);
            },
        },
        activity.stage.value);
}

}  // namespace orvella::kit::session
