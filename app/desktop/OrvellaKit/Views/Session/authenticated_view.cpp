/*
 * Shows an authenticated session as one page of a stack: locked, activating, active or failed.
 * Each model passed to `AuthenticatedView::apply` first updates the session label, then fills the
 * page for its kind and only then brings that page forward. Three pages are built with the view;
 * the active one comes from a factory when first needed and is kept from then on, even while
 * another page covers it. The locked page in turn shows or hides its controls by the stage of the
 * unlock. Every page receives its content through its own `apply`, and the locked and failed pages
 * get their actions from the core updater.
 */
#include "app/desktop/OrvellaKit/Views/Session/authenticated_view.hpp"

#include <QCoreApplication>
#include <QDialog>
#include <QResizeEvent>
#include <QVBoxLayout>

#include "app/desktop/OrvellaKit/Components/identifier.hpp"
#include "app/desktop/OrvellaKit/Components/shown_label.hpp"
#include "app/desktop/OrvellaKit/Style/colors.hpp"
#include "app/desktop/OrvellaKit/Style/icons.hpp"
#include "app/desktop/OrvellaKit/Style/layout.hpp"
#include "app/desktop/OrvellaKit/Views/Session/authenticating_window_view.hpp"
#include "app/desktop/OrvellaRegressionIdentifiers/identifiers.hpp"
#include "lib/variant/overloaded.hpp"

namespace orvella::kit::session {
namespace {

namespace session_ids = identifiers::authentication;
namespace locked_model = model::initialized::authenticated::locked;
using Unlock = view::authenticated::locked::UnlockStageViewModel;
using Kind = view::authenticated::AuthenticatedViewModelKind;

// Stands in for the workspace: a waiting message while the model is bootstrapping or unreachable,
// otherwise an empty label that carries the workspace root's identifier. Both widgets start
// without a parent and are owned by this one once the layout takes them.
class PlaceholderActiveContent final : public ActiveContent {
  public:
    PlaceholderActiveContent()
        : message_(new WaitingLayout(QStringLiteral("workspace.opening"))), root_(new QLabel) {
        root_->setObjectName(qid(identifiers::workspace::active_root));
        root_->setAlignment(Qt::AlignCenter);
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(message_);
        layout->addWidget(root_);
    }
    void apply(const view::authenticated::active::ActiveViewModel& model) override {
        using Active = view::authenticated::active::ActiveViewModel;
        const auto* opening = orvella::get_if<Active::Bootstrapping>(&model.value);
        const auto* unreachable = orvella::get_if<Active::Unreachable>(&model.value);
        const bool waiting = opening != nullptr || unreachable != nullptr;
        message_->setVisible(waiting);
        root_->setVisible(!waiting);
        if (waiting) {
            // The model holds one alternative at a time, so when `opening` is null here
            // `unreachable` cannot be.
            message_->apply(opening != nullptr ? opening->message : unreachable->message);
        }
    }

  private:
    WaitingLayout* message_;
    QLabel* root_;
};

// A label placed by hand (the menu bar's corner) keeps the size it was placed with when its text
// changes, which cut "Reconnecting…" to the width of "Offline": its host places it again.
void fit_to_text(QLabel& label) {
    auto* host = label.parentWidget();
    // A host with a layout places the label itself when its size hint changes, and without a host
    // there is nobody to ask.
    if (host == nullptr || host->layout() != nullptr) {
        return;
    }
    // Old and new size are the same: nothing is resized, but the host's resize handling runs and
    // places its children afresh. Calling `resize` with an unchanged size would send no event.
    // `sendEvent` returns after delivery, so the event can live on the stack.
    QResizeEvent again(host->size(), host->size());
    QCoreApplication::sendEvent(host, &again);
}

// The workspace's sheets are windows of their own: when the workspace gives way to another kind
// (locked, failed), the workflows they showed are gone, so they close with it instead of staying
// modal above the new page.
void close_sheets_of(QWidget& content) {
    for (auto* sheet : content.findChildren<QDialog*>()) {
        // Dialogs already hidden are skipped, so their finished signals do not fire again.
        // `Accepted` means that handlers of a dialog's rejection do not run for the visible ones.
        if (sheet->isVisible()) {
            sheet->done(QDialog::Accepted);
        }
    }
}

}  // namespace

// The factory ignores the updater it is handed, as the placeholder sends no events. The widget it
// returns has no parent yet; `AuthenticatedView` takes it over by adding it to its stack.
ActiveContentFactory placeholder_active_content() {
    return [](CoreUpdater&) { return new PlaceholderActiveContent; };
}

LockedActivityView::LockedActivityView(CoreUpdater& updater)
    : ScreenFrame(true),
      passphrase_(
          new TextInputEditor(updater, qid(session_ids::locked_passphrase_input),
                              [](forms::forms::text::content::TextContent content) {
                                  // Every change the editor reports becomes a passphrase event of
                                  // the locked state; the text reaches this page again through
                                  // `apply` with the next model.
                                  return into(locked_model::LockedEvent{
                                      locked_model::LockedEvent::Passphrase{std::move(content)}});
                              })),
      warning_(error_text(qid(session_ids::locked_warning))),
      status_(new ProseText) {
    content().addWidget(passphrase_);
    content().addWidget(warning_);
    // What the unlock is doing, in the secondary colour, as a waiting message reads.
    style::show_secondary(*status_);
    content().addWidget(status_);
    cancel_ = add_action(updater, qid(session_ids::locked_cancel_button), false);
    retry_ = add_action(updater, qid(session_ids::locked_retry_button), true);
    submit_ = add_action(updater, qid(session_ids::locked_submit_button), true);
    // Submitting from the field triggers the same action as the button, so both take one path. The
    // lambda reads `submit_` when it runs, not when it is registered.
    passphrase_->on_submit([this] { submit_->trigger(); });
}

// Entering shows the field and submit, failure shows retry and cancel, and while validating or
// persisting none of the four is visible, only the status. Each branch also resets the warning and
// status texts, since both labels are shared by all stages and would otherwise keep what an
// earlier stage wrote.
void LockedActivityView::apply(const view::authenticated::locked::LockedActivityViewModel& model) {
    apply_heading(model.heading, std::nullopt);
    const auto* enter = orvella::get_if<Unlock::EnterPassphrase>(&model.stage.value);
    const auto* failed = orvella::get_if<Unlock::Failed>(&model.stage.value);
    passphrase_->setVisible(enter != nullptr);
    submit_->setVisible(enter != nullptr);
    retry_->setVisible(failed != nullptr);
    cancel_->setVisible(failed != nullptr);
    orvella::visit(orvella::Overloaded{
                       [&](const Unlock::EnterPassphrase& entering) {
                           passphrase_->apply(entering.passphrase);
                           // Without an error the empty text replaces the one left by an earlier
                           // attempt.
                           warning_->apply(entering.error.value_or(""));
                           submit_->apply(entering.submit);
                           status_->apply("");
                       },
                       [&](const Unlock::Failed& failure) {
                           warning_->apply(failure.error);
                           retry_->apply(failure.retry);
                           cancel_->apply(failure.cancel);
                           status_->apply("");
                       },
                       [&](const OneOf<Unlock::Validating, Unlock::Persisting> auto& working) {
                           // Both working stages carry a `status`, so one branch serves them. The
                           // old error goes as soon as a new attempt is under way.
                           warning_->apply("");
                           status_->apply(working.status);
                       },
                   },
                   model.stage.value);
}

FailedActivityView::FailedActivityView(CoreUpdater& updater)
    : ScreenFrame(true), reason_(new ProseText) {
    add_warning_mark();
    content().addWidget(reason_);
    logout_ = add_action(updater, qid(identifiers::application::logout_button), false);
    restart_ = add_action(updater, qid(identifiers::application::restart_button), true);
}

// There are no stages here: each model replaces the heading, the reason and both actions.
void FailedActivityView::apply(const view::authenticated::failed::FailedActivityViewModel& model) {
    apply_heading(model.heading, std::nullopt);
    reason_->apply(model.reason);
    logout_->apply(model.logout);
    restart_->apply(model.restart);
}

// The session label is a child of this view but is not put in its layout, so the layout never sets
// its position or size. The pages are created without a parent and pass to the stack as they are
// added.
AuthenticatedView::AuthenticatedView(CoreUpdater& updater, ActiveContentFactory active_content)
    : updater_(updater),
      make_active_(std::move(active_content)),
      session_label_(new QLabel(this)),
      pages_(new QStackedWidget),
      locked_(new LockedActivityView(updater)),
      activating_(new WaitingLayout(qid(identifiers::admission::waiting))),
      failed_(new FailedActivityView(updater)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    session_label_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    session_label_->setContentsMargins(style::spacing::form, 0, style::spacing::form, 0);
    session_label_->setForegroundRole(QPalette::PlaceholderText);
    session_label_->setVisible(false);
    layout->addWidget(pages_, 1);
    activating_->show_symbol(style::icon(view::icon::AppIcon::Device));
    // The first page added becomes the stack's current one, so the locked page is in front until a
    // model says otherwise.
    pages_->addWidget(locked_);
    pages_->addWidget(activating_);
    pages_->addWidget(failed_);
}

void AuthenticatedView::show_page(QWidget* page) {
    // Runs on every model that shows a page other than the active one, before the switch, so no
    // sheet is left above the new page. While the active page stays, its sheets are untouched.
    if (active_ != nullptr && page != active_) {
        close_sheets_of(*active_);
    }
    // Models also arrive while the page stays the same. Moving the focus only on a real change
    // keeps it where the user is typing.
    if (pages_->currentWidget() != page) {
        pages_->setCurrentWidget(page);
        focus_first_field(*page);
    }
}

void AuthenticatedView::apply(const view::authenticated::AuthenticatedViewModel& model) {
    // The text is read before it is replaced, so that the label's host is asked to place it again
    // only when the text has really changed.
    const auto shown = session_label_->text();
    show_label(*session_label_, model.session_label.value_or(""));
    session_label_->setVisible(model.session_label.has_value());
    if (session_label_->text() != shown) {
        fit_to_text(*session_label_);
    }
    const auto& kind = model.kind.value;
    orvella::visit(orvella::Overloaded{
                       [&](const Kind::Locked& locked) {
                           // The page is filled before it is shown: it never appears with old
                           // content, and the search for its first field sees the fields as this
                           // model leaves them.
                           locked_->apply(locked.activity);
                           show_page(locked_);
                       },
                       [&](const Kind::Activating& activating) {
                           activating_->apply(activating.activity.message,
                                              activating.activity.title);
                           show_page(activating_);
                       },
                       [&](const Kind::Active& active) {
                           // Created by the first active model and reused after that, so going
                           // from active to locked and back returns to the same widget. It must be
                           // in the stack before `show_page` can make it current.
                           if (active_ == nullptr) {
                               active_ = make_active_(updater_);
                               pages_->addWidget(active_);
                           }
                           active_->apply(active.active);
                           show_page(active_);
                       },
                       [&](const Kind::Failed& failure) {
                           failed_->apply(failure.activity);
                           show_page(failed_);
                       },
                   },
                   kind);
}

}  // namespace orvella::kit::session
