/*
 * Turns the state of a running account workflow into widgets, and typed text back into events for
 * the core. Widgets are built once in the constructors; each apply then reads the one stage its
 * model holds, sets what that stage needs and hides, empties or covers the rest, so stages may
 * follow one another in any order. Locking and changing the passphrase pass a content struct to a
 * shared frame, while admission and deletion arrange their own widgets. Buttons follow a pointer
 * to their command, where null means the stage does not offer it.
 */
#include "app/desktop/OrvellaKit/Views/Account/account_workflow_views.hpp"

#include <QHBoxLayout>
#include <QProgressBar>
#include <QVBoxLayout>
#include <utility>

#include "app/desktop/OrvellaKit/Components/identifier.hpp"
#include "app/desktop/OrvellaKit/Core/event_conversions.hpp"
#include "app/desktop/OrvellaKit/Style/colors.hpp"
#include "app/desktop/OrvellaKit/Style/icons.hpp"
#include "app/desktop/OrvellaKit/Style/layout.hpp"
#include "app/desktop/OrvellaRegressionIdentifiers/identifier_builders.hpp"
#include "app/desktop/OrvellaRegressionIdentifiers/identifiers.hpp"
#include "lib/variant/overloaded.hpp"

namespace orvella::kit::account {

namespace {

namespace workflow = model::initialized::authenticated::active::ready::workflow;
namespace workflow_view = view::authenticated::active::ready::workflow;
namespace auth_ids = identifiers::authentication;
namespace account_ids = identifiers::account;
using forms::forms::text::content::TextContent;
using view::components::command::Command;

// Event picks the field the text belongs to, so one template serves both inputs of the lock form.
// The text is wrapped from the inside out: the field's event, the lock workflow's event, the ready
// workflow's event, then into() makes the event the editor sends. The lambda captures nothing and
// can outlive this call.
template <class Event>
TextInputEditor::EventMaker lock_event() {
    return [](TextContent content) {
        return into(workflow::ReadyWorkflowEvent{workflow::ReadyWorkflowEvent::Lock{
            workflow::lock::LockWorkflowEvent{Event{std::move(content)}}}});
    };
}

// The same wrapping for the passphrase change, whose three inputs differ only in Event.
template <class Event>
TextInputEditor::EventMaker change_event() {
    return [](TextContent content) {
        return into(workflow::ReadyWorkflowEvent{workflow::ReadyWorkflowEvent::ChangePassphrase{
            workflow::change_passphrase::ChangePassphraseWorkflowEvent{
                Event{std::move(content)}}}});
    };
}

// The frame fills its holder, which keeps the workflow's own type for the sheet.
template <class Frame>
Frame* hold(QWidget& holder, Frame* frame) {
    // Giving the layout its holder installs it there, and addWidget makes the holder the frame's
    // parent. Qt's object tree then deletes the frame, so the returned pointer is only borrowed.
    auto* layout = new QVBoxLayout(&holder);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(frame);
    return frame;
}

// Null hides the button and leaves its last command in place; otherwise the command is applied
// before the button appears, so it never shows up with an old one.
void show_button(CommandButton& button, const Command* command) {
    if (command != nullptr) {
        button.apply(*command);
    }
    // The two sides are equal just when the state has to change: hidden (true) with a command
    // (true) shows it, shown (false) without one (false) hides it. Hidden without a command gives
    // true against false and nothing is called. isHidden is the button's own state, whereas
    // isVisible would also be false under a hidden parent.
    if (button.isHidden() == (command != nullptr)) {
        button.setVisible(command != nullptr);
    }
}

// A plain function is enough here, since deletion has a single phrase; both confirmation pages of
// the deletion view take it as their event maker.
app::Event phrase_event(TextContent content) {
    return into(workflow::ReadyWorkflowEvent{workflow::ReadyWorkflowEvent::DeleteAccount{
        workflow::delete_account::DeleteAccountWorkflowEvent{
            workflow::delete_account::DeleteAccountWorkflowEvent::PhraseChanged{
                std::move(content)}}}});
}

constexpr int device_symbol_size = 20;

// Returned without a parent: the layout that receives the bar gives it one. With its text off, the
// accessible name is what a screen reader has to go on.
QProgressBar* busy_indicator() {
    auto* busy = new QProgressBar;
    busy->setRange(0, 0);  // indeterminate
    busy->setTextVisible(false);
    busy->setMaximumWidth(160);
    busy->setAccessibleName(QStringLiteral("busy"));
    return busy;
}

}  // namespace

// The QWidget base is constructed before frame_, which is why hold may already install a layout on
// *this. Each input pairs its identifier with its event maker, in the order in which apply lists
// the fields: passphrase, then confirmation.
LockWorkflowView::LockWorkflowView(CoreUpdater& updater, QWidget* parent)
    : QWidget(parent),
      frame_(hold(*this, new PassphraseWorkflowView(
                             updater,
                             {qid(auth_ids::lock_workflow_root), qid(auth_ids::lock_submit_button),
                              qid(auth_ids::lock_dismiss_button), qid(auth_ids::lock_retry_button)},
                             {{qid(auth_ids::lock_passphrase_input),
                               lock_event<workflow::lock::LockWorkflowEvent::Passphrase>()},
                              {qid(auth_ids::lock_confirmation_input),
                               lock_event<workflow::lock::LockWorkflowEvent::ConfirmPassphrase>()}},
                             {.shows_brand = false}))) {}

void LockWorkflowView::apply(const workflow_view::lock::LockWorkflowViewModel& model) {
    using Stage = workflow_view::lock::LockStageViewModel;
    // Heading, retry and dismiss come from the model at every stage. The three empty members
    // between them stand for form, progress and failure, and just one of them is filled below.
    PassphraseWorkflowContent content{model.heading, {}, {}, {}, model.retry, model.dismiss};
    if (const auto* entry = orvella::get_if<Stage::EnterPassphrase>(&model.stage.value)) {
        const auto& form = entry->form;
        content.form = PassphraseFormContent{
            form.message, {form.passphrase, form.confirmation}, form.error, form.submit};
    } else if (const auto* locking = orvella::get_if<Stage::Locking>(&model.stage.value)) {
        content.progress = locking->message;
    } else {
        // Reached only when the stage is neither of the two above, so Failed is taken as given and
        // the pointer is not tested. A further stage would need its own branch ahead of this one.
        content.failure = orvella::get_if<Stage::Failed>(&model.stage.value)->message;
    }
    frame_->apply(content);
}

// The order of the inputs, old, new, confirmation, has to match the order of the fields in apply,
// because they are paired by position and not by name.
ChangePassphraseWorkflowView::ChangePassphraseWorkflowView(CoreUpdater& updater, QWidget* parent)
    : QWidget(parent),
      frame_(hold(
          *this,
          new PassphraseWorkflowView(
              updater,
              {qid(auth_ids::change_passphrase_workflow_root),
               qid(auth_ids::change_passphrase_submit_button),
               qid(auth_ids::change_passphrase_dismiss_button),
               qid(auth_ids::change_passphrase_retry_button)},
              {{qid(auth_ids::change_passphrase_old_input),
                change_event<
                    workflow::change_passphrase::ChangePassphraseWorkflowEvent::OldPassphrase>()},
               {qid(auth_ids::change_passphrase_new_input),
                change_event<
                    workflow::change_passphrase::ChangePassphraseWorkflowEvent::NewPassphrase>()},
               {qid(auth_ids::change_passphrase_confirmation_input),
                change_event<workflow::change_passphrase::ChangePassphraseWorkflowEvent::
                                 ConfirmPassphrase>()}},
              {.shows_brand = true}))) {}

void ChangePassphraseWorkflowView::apply(
    const workflow_view::change_passphrase::ChangePassphraseWorkflowViewModel& model) {
    using Stage = workflow_view::change_passphrase::ChangePassphraseStageViewModel;
    PassphraseWorkflowContent content{model.heading, {}, {}, {}, model.retry, model.dismiss};
    // Cleared first, so that only the Changing branch can leave it set. A change that fails passes
    // through Failed, which makes show_changed answer false.
    changing_ = false;
    if (const auto* entry = orvella::get_if<Stage::EnterPassphrases>(&model.stage.value)) {
        const auto& form = entry->form;
        content.form =
            PassphraseFormContent{form.message,
                                  {form.old_passphrase, form.new_passphrase, form.confirmation},
                                  form.error,
                                  form.submit};
    } else if (const auto* changing = orvella::get_if<Stage::Changing>(&model.stage.value)) {
        content.progress = changing->message;
        changing_ = true;
    } else {
        content.failure = orvella::get_if<Stage::Failed>(&model.stage.value)->message;
    }
    frame_->apply(content);
}

// Relies on the last apply: after Changing it shows the finished mark and returns true, after
// entry or failure it leaves the frame alone and returns false. The flag is not reset here, so a
// second call gives the same answer until another model is applied.
bool ChangePassphraseWorkflowView::show_changed() {
    if (changing_) {
        frame_->show_finished();
    }
    return changing_;
}

// Members are initialised in the order the class declares them, so the add_action calls run as
// cancel, reject, approve, completion whatever the order written here. Reject and approve start
// without an identifier, as theirs contain the client's id, which is known only in apply.
AdmitWorkflowView::AdmitWorkflowView(CoreUpdater& updater, QWidget* parent)
    : ScreenFrame(true, parent),
      device_icon_(new QLabel),
      device_(new LongWordsLabel),
      requested_(new ProseText(qid(identifiers::admission::requested))),
      remaining_(new ProseText),
      failure_(error_text()),
      complete_mark_(finished_symbol(palette())),
      busy_(busy_indicator()),
      busy_device_(new LongWordsLabel),
      cancel_(add_action(updater, qid(identifiers::admission::cancel_button), false)),
      reject_(add_action(updater, {}, false)),
      approve_(add_action(updater, {}, false)),
      completion_(add_action(updater, qid(identifiers::admission::completion_button), false)) {
    auto headline = device_->font();
    headline.setBold(true);
    device_->setFont(headline);
    // The device's symbol in the secondary colour, beside its name in the headline.
    device_icon_->setPixmap(style::tinted(style::icon(view::icon::AppIcon::Device),
                                          device_symbol_size,
                                          palette().color(QPalette::PlaceholderText)));
    auto* device_line = new QHBoxLayout;
    device_line->addWidget(device_icon_);
    device_line->addWidget(device_, 1);
    content().addLayout(device_line);
    // When the device asked and how many requests wait: notes under the device, in the
    // secondary colour.
    style::show_secondary(*requested_);
    content().addWidget(requested_);
    style::show_secondary(*remaining_);
    content().addWidget(remaining_);
    content().addWidget(failure_);
    // The progress row: the finished mark, the busy indicator and the device it works for, at the
    // leading edge like the texts around it.
    busy_device_->setForegroundRole(QPalette::PlaceholderText);
    auto* progress_row = new QHBoxLayout;
    progress_row->setSpacing(style::spacing::form);
    progress_row->addWidget(complete_mark_);
    progress_row->addWidget(busy_);
    progress_row->addWidget(busy_device_, 1);
    // With the device's name hidden, this stretch takes up the spare width and keeps the mark and
    // the bar at the leading edge.
    progress_row->addStretch();
    content().addLayout(progress_row);
    reject_->set_destructive(true);
}

// The stage is first reduced to a few local values, then every widget is set from them, including
// those the stage does not use. Nothing from an earlier stage stays visible that way.
void AdmitWorkflowView::apply(const workflow_view::admit::AdmitClientsWorkflowViewModel& model) {
    using Stage = workflow_view::admit::AdmitStageViewModel;
    const auto& stage = model.stage.value;
    const auto* review = orvella::get_if<Stage::Review>(&stage);
    // Non-null only during review, and the test for everything that belongs to the request: device
    // line, notes, failure and three of the buttons. It points into the model, so it is used only
    // within this call.
    const auto* client = review != nullptr ? &review->client : nullptr;
    std::string title = model.heading;
    std::optional<std::string> subtitle;
    std::optional<std::string> busy_device;
    bool finished = false;
    bool busy = false;
    const Command* completion = nullptr;
    const auto progress = [&](const auto& step, const std::string& detail) {
        title = step.message;
        // Re-keying may bring a detail of its own; approving and rejecting pass an empty one and
        // fall back to the device's name. The name also goes beside the busy bar in each case.
        subtitle = detail.empty() ? step.device_name : detail;
        busy_device = step.device_name;
        busy = true;
    };
    orvella::visit(
        orvella::Overloaded{
            [&](const Stage::Review& shown) { subtitle = shown.client.guidance; },
            [&](const OneOf<Stage::Approving, Stage::Rejecting> auto& step) { progress(step, {}); },
            [&](const Stage::Rekeying& rekeying) { progress(rekeying, rekeying.detail); },
            [&](const Stage::ApprovalSent& sent) {
                title = sent.title;
                subtitle = sent.message;
                // The approval is sent but the workflow has not ended, so the finished mark and
                // the busy bar show together, without a device name. Completed shows the mark
                // alone.
                finished = busy = true;
            },
            [&](const Stage::Completed& completed) {
                title = completed.title;
                subtitle = completed.message;
                finished = true;
                // The visitor receives a reference into the model, so this address stays valid
                // after the visit, until show_button reads it.
                completion = &completed.action;
            },
        },
        stage);
    apply_heading(title, subtitle);
    device_icon_->setVisible(client != nullptr);
    device_->setVisible(client != nullptr);
    requested_->apply(client != nullptr ? client->requested_label : std::string());
    remaining_->apply(client != nullptr ? client->remaining_label.value_or("") : std::string());
    failure_->apply(client != nullptr ? client->failure_message.value_or("") : std::string());
    complete_mark_->setVisible(finished);
    busy_->setVisible(busy);
    busy_device_->apply(busy_device.value_or(std::string()));
    if (busy_device_->isHidden() == busy_device.has_value()) {
        busy_device_->setVisible(busy_device.has_value());
    }
    if (client != nullptr) {
        device_->apply(client->device_name);
        // The identifiers follow the client under review: when one request gives way to the next,
        // the same two buttons are renamed for the new id.
        reject_->setObjectName(
            qid(identifiers::admission::client_reject_button(client->client_id)));
        approve_->setObjectName(
            qid(identifiers::admission::client_admit_button(client->client_id)));
    }
    show_button(*cancel_, client != nullptr ? &client->cancel : nullptr);
    show_button(*reject_, client != nullptr ? &client->reject : nullptr);
    show_button(*approve_, client != nullptr ? &client->approve : nullptr);
    show_button(*completion_, completion);
}

DeleteAccountStepsView::DeleteAccountStepsView(CoreUpdater& updater, QWidget* parent)
    : ScreenFrame(false, parent),
      guidance_(new ProseText),
      code_(new TextInputEditor(
          updater, qid(account_ids::delete_code_input),
          [](TextContent content) {
              return into(workflow::ReadyWorkflowEvent{workflow::ReadyWorkflowEvent::DeleteAccount{
                  workflow::delete_account::DeleteAccountWorkflowEvent{
                      workflow::delete_account::DeleteAccountWorkflowEvent::CodeChanged{
                          std::move(content)}}}});
          },
          TextInputEditor::Look::VerificationCode)),
      failure_(error_text()),
      progress_(new WaitingLayout),
      continue_(add_action(updater, qid(account_ids::delete_continue_button), false)),
      resend_(add_action(updater, qid(account_ids::delete_resend_button), false)),
      cancel_(add_action(updater, qid(account_ids::delete_cancel_button), true)) {
    // The code goes on by itself once complete: Return in its field must not reach the stage's
    // default button, which cancels.
    code_->on_submit([] {});
    // What deletion means explains the heading; continuing is the destructive choice.
    style::show_secondary(*guidance_);
    continue_->set_destructive(true);
    content().addWidget(guidance_);
    content().addWidget(code_);
    content().addWidget(failure_);
    content().addWidget(progress_);
}

// Handles the review, the code entry and the two waits; the parent view draws the confirming and
// submitting stages on other pages. At most one of the stage pointers below is non-null.
void DeleteAccountStepsView::apply(
    const workflow_view::delete_account::DeleteAccountWorkflowViewModel& model) {
    using Stage = workflow_view::delete_account::DeleteAccountStageViewModel;
    const auto& stage = model.stage.value;
    const auto* review = orvella::get_if<Stage::Review>(&stage);
    const auto* code = orvella::get_if<Stage::EnteringCode>(&stage);
    apply_heading(model.heading,
                  code != nullptr ? std::optional(code->code.message) : std::nullopt);
    guidance_->apply(review != nullptr ? review->review.verification_guidance : std::string());
    code_->setVisible(code != nullptr);
    if (code != nullptr) {
        code_->apply(code->code.code);
    }
    // Review and code entry each carry a failure and a cancel command. During a wait both stay
    // unset, which empties the failure text and hides the cancel button, so no button is left to
    // press.
    std::optional<std::string> failure;
    const Command* cancel = nullptr;
    if (review != nullptr) {
        failure = review->review.failure;
        cancel = &review->review.cancel;
    } else if (code != nullptr) {
        failure = code->code.failure;
        cancel = &code->code.cancel;
    }
    failure_->apply(failure.value_or(std::string()));
    const auto* requesting = orvella::get_if<Stage::RequestingVerification>(&stage);
    const auto* verifying = orvella::get_if<Stage::VerifyingCode>(&stage);
    progress_->setVisible(requesting != nullptr || verifying != nullptr);
    if (requesting != nullptr || verifying != nullptr) {
        progress_->apply(requesting != nullptr ? requesting->message : verifying->message);
    }
    show_button(*continue_, review != nullptr ? &review->review.continue_deletion : nullptr);
    show_button(*resend_, code != nullptr ? &code->code.resend : nullptr);
    show_button(*cancel_, cancel);
}

// The cancel identifier is used on both the steps page and the confirmation page. The stack shows
// one page at a time, so at most one button of that name is visible.
DeleteAccountWorkflowView::DeleteAccountWorkflowView(CoreUpdater& updater, QWidget* parent)
    : QStackedWidget(parent),
      steps_(new DeleteAccountStepsView(updater)),
      confirmation_(new ConfirmationView(updater, qid(account_ids::delete_confirm_button),
                                         qid(account_ids::delete_cancel_button),
                                         qid(account_ids::delete_phrase_input), phrase_event)),
      submitting_(new ConfirmationView(
          updater, qid(identifiers::workspace_confirmation::confirm_button),
          qid(identifiers::workspace_confirmation::cancel_button), {}, phrase_event)) {
    setObjectName(qid(account_ids::delete_workflow_root));
    addWidget(steps_);
    addWidget(confirmation_);
    addWidget(submitting_);
}

void DeleteAccountWorkflowView::apply(
    const workflow_view::delete_account::DeleteAccountWorkflowViewModel& model) {
    using Stage = workflow_view::delete_account::DeleteAccountStageViewModel;
    setAccessibleName(QString::fromStdString(model.accessibility_label));
    // The steps page is the default for every stage without a page of its own. Only the chosen
    // page gets the model; the others keep what they last showed until their stage returns.
    QWidget* page = steps_;
    if (const auto* confirming = orvella::get_if<Stage::Confirming>(&model.stage.value)) {
        confirmation_->apply(confirming->confirmation.confirmation);
        page = confirmation_;
    } else if (const auto* submitting = orvella::get_if<Stage::Submitting>(&model.stage.value)) {
        submitting_->apply(submitting->confirmation);
        page = submitting_;
    } else {
        steps_->apply(model);
    }
    // Switching comes last, after the page has been filled, so a page never comes up with the
    // content of an earlier stage.
    if (currentWidget() != page) {
        setCurrentWidget(page);
    }
}

}  // namespace orvella::kit::account
