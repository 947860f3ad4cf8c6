#include "app/desktop/OrvellaKit/Views/Account/confirmation_view.hpp"

#include <QApplication>
#include <utility>

#include "app/desktop/OrvellaKit/Style/colors.hpp"
#include "app/desktop/OrvellaKit/Style/fonts.hpp"

namespace orvella::kit::account {

namespace {

using view::components::command::Command;
namespace confirmation = view::components::confirmation;

void show_confirmation_button(CommandButton& button, const Command* command) {
    if (command != nullptr) {
        button.apply(*command);
    }
    if (button.isHidden() == (command != nullptr)) {
        button.setVisible(command != nullptr);
    }
}

// The subject's one line: the account's label, the contact's name or the action's title.
std::string subject_line(const confirmation::ConfirmationSubjectViewModel& subject) {
    using Subject = confirmation::ConfirmationSubjectViewModel;
    if (const auto* account = orvella::get_if<Subject::Account>(&subject.value)) {
        return account->label;
    }
    if (const auto* contact = orvella::get_if<Subject::Contact>(&subject.value)) {
        return contact->name;
    }
    return orvella::get_if<Subject::Action>(&subject.value)->title;
}

}  // namespace

ConfirmationView::ConfirmationView(CoreUpdater& updater, const QString& confirm_identifier,
                                   const QString& cancel_identifier,
                                   const QString& phrase_identifier,
                                   TextInputEditor::EventMaker phrase_event, QWidget* parent)
    : ScreenFrame(false, parent),
      subject_(new QLabel),
      message_(new ProseText),
      impact_(new ProseText),
      required_phrase_(new QLabel),
      phrase_(new TextInputEditor(updater, phrase_identifier, std::move(phrase_event),
                                  TextInputEditor::Look::Monospaced)),
      failure_(error_text()),
      progress_(new WaitingLayout),
      cancel_(add_action(updater, cancel_identifier, false)),
      confirm_(add_action(updater, confirm_identifier, true)) {
    auto headline = subject_->font();
    headline.setBold(true);
    subject_->setFont(headline);
    required_phrase_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    required_phrase_->setFont(style::monospaced(required_phrase_->font()));
    for (QWidget* part : {static_cast<QWidget*>(subject_), static_cast<QWidget*>(message_),
                          static_cast<QWidget*>(impact_), static_cast<QWidget*>(required_phrase_),
                          static_cast<QWidget*>(phrase_), static_cast<QWidget*>(failure_),
                          static_cast<QWidget*>(progress_)}) {
        content().addWidget(part);
    }
    cancel_->setShortcut(QKeySequence(Qt::Key_Escape));
    phrase_->on_submit([this] {
        if (!destructive_) {
            confirm_->trigger();
        }
    });
}

void ConfirmationView::apply(const confirmation::ConfirmationViewModel& model) {
    using Model = confirmation::ConfirmationViewModel;
    using Input = confirmation::ConfirmationInputViewModel;
    const auto* review = orvella::get_if<Model::Review>(&model.value) != nullptr
                             ? &*orvella::get_if<Model::Review>(&model.value)->review
                             : nullptr;
    const auto* unavailable = orvella::get_if<Model::Unavailable>(&model.value) != nullptr
                                  ? &*orvella::get_if<Model::Unavailable>(&model.value)->unavailable
                                  : nullptr;
    const auto* submitting = orvella::get_if<Model::Submitting>(&model.value);
    if (review != nullptr) {
        apply_heading(review->title, std::nullopt);
        message_->apply(review->message);
    } else if (unavailable != nullptr) {
        apply_heading(unavailable->title, std::nullopt);
        message_->apply(unavailable->message);
    } else {
        apply_heading(submitting->title, std::nullopt);
        message_->apply(std::string());
        progress_->apply(submitting->message);
    }
    progress_->setVisible(submitting != nullptr);
    const auto subject = review != nullptr ? subject_line(review->subject) : std::string();
    subject_->setText(QString::fromStdString(subject));
    subject_->setVisible(!subject.empty());
    impact_->apply(review != nullptr ? review->impact_summary : std::string());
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
    show_confirmation_button(*confirm_, review != nullptr ? &review->confirm : nullptr);
    const bool destructive =
        review != nullptr && review->role == confirmation::ConfirmationCommandRole::Destructive;
    if (destructive != destructive_) {
        destructive_ = destructive;
        confirm_->setDefault(!destructive);
        confirm_->setAutoDefault(!destructive);
        QPalette palette = confirm_->palette();
        if (destructive) {
            // Disabled, it keeps the theme's dimmed text: a red label reads as ready to click.
            const auto warning = style::error_color(QApplication::palette());
            palette.setColor(QPalette::Active, QPalette::ButtonText, warning);
            palette.setColor(QPalette::Inactive, QPalette::ButtonText, warning);
        } else {
            palette = QApplication::palette();
        }
        confirm_->setPalette(palette);
    }
    const Command* cancel = nullptr;
    if (review != nullptr) {
        cancel = &review->cancel;
    } else if (unavailable != nullptr) {
        cancel = &unavailable->dismiss;
    }
    show_confirmation_button(*cancel_, cancel);
}

}  // namespace orvella::kit::account
