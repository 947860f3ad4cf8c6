/*
 * Builds the entry screens of sign-in and registration: address, code, name and the recovery key
 * to keep. Each constructor lays out the fields and buttons once, and apply then refreshes them
 * from the core's model as often as it changes. Typed text goes the other way, wrapped by an
 * editor's callback into the event of its screen. The submit commands for the address and the name
 * also receive the labels of the fields left blank.
 */
#include "app/desktop/OrvellaKit/Views/Session/sign_in_screens.hpp"

#include <initializer_list>
#include <string>
#include <vector>

#include "app/desktop/OrvellaKit/Components/identifier.hpp"
#include "app/desktop/OrvellaKit/Components/missing_fields.hpp"
#include "app/desktop/OrvellaKit/Components/shown_label.hpp"
#include "app/desktop/OrvellaKit/Style/colors.hpp"
#include "app/desktop/OrvellaKit/Style/fonts.hpp"
#include "app/desktop/OrvellaRegressionIdentifiers/identifiers.hpp"

namespace orvella::kit::session {
namespace {

namespace auth_ids = identifiers::authentication;
namespace authenticating = model::initialized::authenticating;
using forms::forms::text::content::TextContent;

// The fields still empty, by their labels, for a refused command to name on hover and to a screen
// reader, as the workspace's forms do.
QString empty_fields(
    std::initializer_list<const view::components::text::TextInputViewModel*> fields) {
    std::vector<std::string> labels;
    for (const auto* field : fields) {
        // Empty text and text of spaces and tabs alone both count as blank, as the search finds no
        // other character. A first name of two spaces with the last name "Kim" lists the first
        // name's label alone.
        if (field->content.value.find_first_not_of(" \t") == std::string::npos) {
            labels.push_back(field->label);
        }
    }
    return missing_fields_text(labels);
}

}  // namespace

EnterEmailScreenView::EnterEmailScreenView(CoreUpdater& updater)
    : ScreenFrame(true),
      notice_(new ProseText),
      warning_(error_text()),
      email_(new TextInputEditor(updater, qid(auth_ids::email_input), [](TextContent content) {
          return into(authenticating::verify::enter_email::EnterEmailEvent{
              authenticating::verify::enter_email::EnterEmailEvent::Email{std::move(content)}});
      })) {
    // The desktop's input methods offer addresses, not capitalised words.
    email_->field()->setInputMethodHints(Qt::ImhEmailCharactersOnly | Qt::ImhNoAutoUppercase);
    // News about the account stands above the address in plain text: told, not warned.
    content().addWidget(notice_);
    content().addWidget(email_);
    content().addWidget(warning_);
    recover_ = add_action(updater, qid(auth_ids::email_recover_button), false);
    login_ = add_action(updater, qid(auth_ids::email_submit_button), true);
    // Submitting from the field triggers the button, so the keyboard and the pointer take the same
    // path.
    email_->on_submit([this] { login_->trigger(); });
}

void EnterEmailScreenView::apply(
    const view::authenticating::verify::EnterEmailScreenViewModel& model) {
    apply_heading(model.heading, model.subtext);
    // Notice and warning are applied even when absent, so that text from an earlier model is
    // cleared.
    notice_->apply(model.notice.value_or(""));
    warning_->apply(model.warning.value_or(""));
    email_->apply(model.input);
    recover_->apply(model.recover);
    login_->apply(model.login, empty_fields({&model.input}));
}

VerifyCodeScreenView::VerifyCodeScreenView(CoreUpdater& updater, bool shows_brand)
    : ScreenFrame(shows_brand),
      warning_(error_text(qid(auth_ids::verification_warning))),
      code_(new TextInputEditor(
          updater, qid(auth_ids::verification_code_input),
          [this](TextContent content) {
              // The callback reads route_ when an event is made, not when the editor is built. One
              // view can thus serve several flows, each event going by the route of the latest
              // model. The capture of this requires the editor not to outlive the view.
              return into(
                  RoutedVerifyCodeEvent{route_,
                                        {authenticating::verify::verify_code::VerifyCodeEvent::Code{
                                            std::move(content)}}});
          },
          TextInputEditor::Look::VerificationCode)) {
    // The warning that the code was wrong appears under the field, which stays where it was.
    content().addWidget(code_);
    content().addWidget(warning_);
    // There is no submit button on this screen; the typed code travels with the events of the
    // field above.
    dismiss_ = add_action(updater, qid(auth_ids::verification_dismiss_button), false);
    resend_ = add_action(updater, qid(auth_ids::verification_resend_button), false);
}

void VerifyCodeScreenView::apply(
    const view::authenticating::verify::VerifyCodeScreenViewModel& model,
    const std::optional<std::string>& title) {
    // The route is set before the field is applied, so that an event raised from here on already
    // carries the route of the screen being shown.
    route_ = model.event_route;
    // A title given by the caller replaces the model's heading; the subtext stays the model's own.
    apply_heading(title.value_or(model.heading), model.subtext);
    warning_->apply(model.warning.value_or(""));
    code_->apply(model.input);
    dismiss_->apply(model.dismiss);
    resend_->apply(model.resend);
}

EnterNameScreenView::EnterNameScreenView(CoreUpdater& updater)
    : ScreenFrame(true),
      first_name_(new TextInputEditor(
          updater, qid(auth_ids::first_name_input),
          [](TextContent content) {
              return into(authenticating::registration::enter_name::EnterNameEvent{
                  authenticating::registration::enter_name::EnterNameEvent::FirstName{
                      std::move(content)}});
          })),
      last_name_(
          new TextInputEditor(updater, qid(auth_ids::last_name_input), [](TextContent content) {
              return into(authenticating::registration::enter_name::EnterNameEvent{
                  authenticating::registration::enter_name::EnterNameEvent::LastName{
                      std::move(content)}});
          })) {
    // The labels stand beside the fields in a column at least this wide, while the window has room.
    constexpr int label_width = 160;
    names_ = new LabelledFields(label_width);
    // The order of this list fixes the row numbers: first name is row 0 and last name row 1, and
    // apply addresses the labels by those numbers. Captions are hidden because the rows carry the
    // labels.
    for (auto* field : {first_name_, last_name_}) {
        field->hide_caption();
        names_->add_row(field);
    }
    content().addWidget(names_);
    submit_ = add_action(updater, qid(auth_ids::name_submit_button), true);
    first_name_->on_submit([this] { submit_->trigger(); });
    last_name_->on_submit([this] { submit_->trigger(); });
}

void EnterNameScreenView::apply(
    const view::authenticating::registration::EnterNameScreenViewModel& model) {
    apply_heading(model.heading, model.subtext);
    names_->apply_row(0, model.first_name.label);
    names_->apply_row(1, model.last_name.label);
    first_name_->apply(model.first_name);
    last_name_->apply(model.last_name);
    // With both names blank, both labels are passed on, first name first; with both filled in, the
    // list is empty.
    submit_->apply(model.submit, empty_fields({&model.first_name, &model.last_name}));
}

RecoveryKeyScreenView::RecoveryKeyScreenView(CoreUpdater& updater, bool shows_brand)
    : ScreenFrame(shows_brand),
      key_(new QPlainTextEdit),
      copy_state_(new CopyStateLabel),
      prompt_(new ProseText) {
    key_->setObjectName(qid(auth_ids::recovery_key_text));
    key_->setAccessibleName(QStringLiteral("recovery key"));
    key_->setFont(style::monospaced(key_->font()));
    key_->setReadOnly(true);
    // The key reads from its first character on the left, whatever the interface's direction.
    key_->setLayoutDirection(Qt::LeftToRight);
    // Tab moves the focus onward instead of being taken by the text area.
    key_->setTabChangesFocus(true);
    // Lines may break at any character, since a long run without spaces offers no word boundary to
    // wrap at.
    key_->setWordWrapMode(QTextOption::WrapAnywhere);
    key_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Room for three lines and 12 pixels more: a line spacing of 17 gives 17 * 3 + 12 = 63. The
    // monospaced font has to be set before this, because the metrics are read from the current
    // font.
    key_->setFixedHeight(key_->fontMetrics().lineSpacing() * 3 + 12);
    content().addWidget(key_);
    copy_ = new CommandButton(updater, qid(auth_ids::recovery_copy_button));
    // In a dialog, a focused auto-default button takes over as the default; turning this off keeps
    // the copy button from claiming Return that way.
    copy_->setAutoDefault(false);
    content().addWidget(copy_, 0, Qt::AlignLeft);
    content().addWidget(copy_state_);
    // The question the buttons answer, in the secondary colour.
    style::show_secondary(*prompt_);
    content().addWidget(prompt_);
    dismiss_ = add_action(updater, qid(auth_ids::rotate_recovery_dismiss_button), false);
    decline_ = add_action(updater, qid(auth_ids::recovery_decline_button), false);
    confirm_ = add_action(updater, qid(auth_ids::recovery_continue_button), true);
}

void RecoveryKeyScreenView::apply(
    const view::authenticating::registration::RecoveryKeyScreenViewModel& model,
    const std::optional<std::string>& title) {
    using CopyState = view::authenticating::registration::CopyStateViewModel;
    apply_heading(title.value_or(model.heading), model.subtext);
    // Setting the text resets the cursor and the selection, so it is done only when the key
    // differs. A part the person has selected thus survives the model updates that copying brings.
    if (const auto key = QString::fromStdString(model.recovery_key); key_->toPlainText() != key) {
        key_->setPlainText(key);
    }
    // The copy button and the state label take turns: a ready state carries the command for the
    // button, and any other state is shown by the label. One of the two is hidden each time.
    if (const auto* ready = orvella::get_if<CopyState::Ready>(&model.copy_status.value)) {
        copy_->apply(ready->copy);
        copy_->setVisible(true);
        copy_state_->setVisible(false);
    } else {
        copy_state_->apply(model.copy_status);
        copy_->setVisible(false);
        copy_state_->setVisible(true);
    }
    prompt_->apply(model.confirm_prompt);
    // Dismiss is optional and its button is hidden without a command, while decline and confirm
    // are applied every time.
    dismiss_->setVisible(model.dismiss.has_value());
    if (model.dismiss) {
        dismiss_->apply(*model.dismiss);
    }
    decline_->apply(model.decline);
    confirm_->apply(model.confirm);
}

}  // namespace orvella::kit::session
