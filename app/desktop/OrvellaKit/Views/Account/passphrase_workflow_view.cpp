/*
 * Shows a passphrase workflow on one page whose parts are switched by the stage the content
 * carries. The constructor makes an editor for each field it is given; apply() then fills or
 * clears every part, so no stage depends on the one before. show_finished() is a step outside the
 * content: it swaps the wait for the mark until the next apply() takes it away.
 */
#include "app/desktop/OrvellaKit/Views/Account/passphrase_workflow_view.hpp"

#include <QApplication>
#include <QIcon>
#include <QStyle>
#include <utility>

#include "app/desktop/OrvellaKit/Style/colors.hpp"
#include "app/desktop/OrvellaKit/Style/icons.hpp"

namespace orvella::kit::account {

namespace {

using view::components::command::Command;

void show_command(CommandButton& button, const std::optional<Command>& command) {
    if (command) {
        button.apply(*command);
    }
    if (button.isHidden() == command.has_value()) {
        button.setVisible(command.has_value());
    }
}

constexpr int symbol_size = 48;

}  // namespace

// The label has no parent yet; it gets one when the caller adds it to a layout.
QLabel* failure_symbol() {
    auto* symbol = new QLabel;
    // The theme's warning symbol, else the style's own.
    const auto warning =
        QIcon::fromTheme(QStringLiteral("dialog-warning"),
                         QApplication::style()->standardIcon(QStyle::SP_MessageBoxWarning));
    symbol->setPixmap(warning.pixmap(symbol_size));
    symbol->setAccessibleName(QString());
    symbol->setFocusPolicy(Qt::NoFocus);
    return symbol;
}

QLabel* finished_symbol(const QPalette& palette) {
    auto* symbol = new QLabel;
    // The check alone: tinting the filled "complete" symbol would fill its check too.
    symbol->setPixmap(
        style::tinted(style::icon(style::ShellIcon::Checkmark), symbol_size,
                      style::color(view::color::AppColor::SentimentPositive, palette)));
    symbol->setAccessibleName(QString());
    symbol->setFocusPolicy(Qt::NoFocus);
    return symbol;
}

PassphraseWorkflowView::PassphraseWorkflowView(CoreUpdater& updater,
                                               PassphraseWorkflowIdentifiers identifiers,
                                               std::vector<PassphraseField> fields,
                                               PassphraseWorkflowLook look, QWidget* parent)
    : ScreenFrame(look.shows_brand, parent),
      message_(new ProseText),
      fields_(new LabelledFields),
      error_(error_text()),
      progress_(new WaitingLayout),
      finished_(finished_symbol(palette())),
      failure_symbol_(failure_symbol()),
      failure_(new ProseText),
      dismiss_(add_action(updater, identifiers.dismiss, false)),
      retry_(add_action(updater, identifiers.retry, true)),
      submit_(add_action(updater, identifiers.submit, true)) {
    setObjectName(identifiers.root);
    style::show_secondary(*message_);
    content().addWidget(message_);
    // inputs_ and the rows of fields_ grow together, so one index means the same field in both,
    // and in the content's inputs.
    for (auto& field : fields) {
        auto* input = new TextInputEditor(updater, field.identifier, std::move(field.make_event));
        input->on_submit([this] { submit_->trigger(); });
        input->hide_caption();
        inputs_.push_back(input);
        fields_->add_row(input);
    }
    content().addWidget(fields_);
    content().addWidget(error_);
    content().addWidget(progress_);
    // A child that was not hidden explicitly would appear along with its parent, before any work
    // has finished.
    finished_->hide();
    content().addWidget(finished_, 0, Qt::AlignHCenter);
    content().addWidget(failure_symbol_);
    content().addWidget(failure_);
}

void PassphraseWorkflowView::apply(const PassphraseWorkflowContent& content) {
    apply_heading(content.heading, std::nullopt);
    const auto* form = content.form ? &*content.form : nullptr;
    message_->apply(form != nullptr ? form->message : std::string());
    // Tolerates a list shorter than the fields: with three fields and two inputs, index 2 fails
    // the size check, the pointer is null and the third row is hidden.
    for (std::size_t index = 0; index < inputs_.size(); ++index) {
        const auto* input =
            form != nullptr && index < form->inputs.size() && form->inputs[index].has_value()
                ? &*form->inputs[index]
                : nullptr;
        if (input != nullptr) {
            inputs_[index]->apply(*input);
        }
        fields_->apply_row(index, input != nullptr ? input->label : std::string(),
                           input != nullptr);
    }
    error_->apply(form != nullptr ? form->error.value_or(std::string()) : std::string());
    // Undoes show_finished(), which no field of the content records.
    finished_->hide();
    progress_->setVisible(content.progress.has_value());
    if (content.progress) {
        progress_->apply(*content.progress);
    }
    failure_symbol_->setVisible(content.failure.has_value());
    failure_->apply(content.failure.value_or(std::string()));
    show_command(*submit_, form != nullptr ? std::optional(form->submit) : std::nullopt);
    // Progress overrides a dismiss command even if the content has one, so the work cannot be left
    // midway from here; retry likewise needs a failure beside its command.
    show_command(*dismiss_, content.progress ? std::nullopt : content.dismiss);
    show_command(*retry_, content.failure ? content.retry : std::nullopt);
}

// Expects the progress stage to be showing. That stage has already hidden the form's parts and all
// three buttons, so exchanging these two widgets is enough.
void PassphraseWorkflowView::show_finished() {
    progress_->hide();
    finished_->show();
}

}  // namespace orvella::kit::account
