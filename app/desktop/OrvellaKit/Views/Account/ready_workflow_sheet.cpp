#include "app/desktop/OrvellaKit/Views/Account/ready_workflow_sheet.hpp"

#include <QApplication>
#include <QLineEdit>
#include <QTimer>
#include <QVBoxLayout>
#include <chrono>

#include "app/desktop/OrvellaKit/Components/command_button.hpp"
#include "app/desktop/OrvellaKit/Components/focus.hpp"
#include "app/desktop/OrvellaKit/Views/Account/account_workflow_views.hpp"
#include "app/desktop/OrvellaKit/Views/Account/rotate_workflow_view.hpp"

namespace orvella::kit::account {

namespace {

constexpr int sheet_min_width = 512;
constexpr int sheet_min_height = 384;
// How long a finished passphrase change shows its mark: long enough to be read as done.
constexpr std::chrono::milliseconds finished_pause{900};

// The commands that leave a stage without going on: what Escape and the close button press.
bool leaves_the_stage(view::components::command::CommandAction action) {
    using Action = view::components::command::CommandAction;
    switch (action) {
        case Action::Cancel:
        case Action::Back:
        case Action::Dismiss:
        case Action::ReturnWithoutLocking:
        case Action::Close:
        case Action::AcknowledgeAdmission:
            return true;
        default:
            return false;
    }
}

// The shown stage's way out: its visible, enabled button whose command leaves the stage.
CommandButton* way_out(QWidget& stage) {
    for (auto* pushed : stage.findChildren<QPushButton*>()) {
        auto* button = dynamic_cast<CommandButton*>(pushed);
        if (button == nullptr || !button->isVisible() || !button->isEnabled()) {
            continue;
        }
        const auto& command = button->command();
        if (command && leaves_the_stage(command->action)) {
            return button;
        }
    }
    return nullptr;
}

// The identifiers of the fields the stage shows, in order.
QStringList shown_field_names(QWidget& stage) {
    QStringList names;
    for (const auto* field : stage.findChildren<QLineEdit*>()) {
        if (field->isVisible()) {
            names.append(field->objectName());
        }
    }
    return names;
}

}  // namespace

ReadyWorkflowSheet::ReadyWorkflowSheet(CoreUpdater& updater, QWidget* parent)
    : Sheet(parent,
            Qt::Sheet | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      pages_(new QStackedWidget),
      lock_(new LockWorkflowView(updater)),
      change_passphrase_(new ChangePassphraseWorkflowView(updater)),
      admit_(new AdmitWorkflowView(updater)),
      delete_account_(new DeleteAccountWorkflowView(updater)),
      rotate_(new RotateRecoveryKeyWorkflowView(updater)) {
    setObjectName(QStringLiteral("workspace.account.workflow.sheet"));
    setWindowModality(Qt::WindowModal);
    for (QWidget* page : {static_cast<QWidget*>(lock_), static_cast<QWidget*>(change_passphrase_),
                          static_cast<QWidget*>(admit_), static_cast<QWidget*>(delete_account_),
                          static_cast<QWidget*>(rotate_)}) {
        pages_->addWidget(page);
    }
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(pages_);
    // The sheet takes its stages' own size, at least the smallest a stage is shown at: a sheet
    // that can be resized gets the window manager's resize handle under its content.
    pages_->setMinimumSize(sheet_min_width, sheet_min_height);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // Where the person is in the window, for when the sheet closes. The page may hide or disable
    // the control that opened the workflow before the sheet shows, and the window then pushes the
    // focus on to the next control: that move is no choice of the person's.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
        if (isVisible() || now == nullptr || parentWidget() == nullptr ||
            now->window() != parentWidget()->window()) {
            return;
        }
        if (old != nullptr && old->window() == now->window() &&
            (!old->isVisible() || !old->isEnabled())) {
            return;
        }
        opener_ = now;
    });
}

void ReadyWorkflowSheet::reject() {
    if (auto* button = way_out(*pages_)) {
        button->click();
    }
}

void ReadyWorkflowSheet::done(int result) {
    Sheet::done(result);
    stage_fields_.clear();
    // On the next turn, once the window has drawn what closing the workflow changed.
    QTimer::singleShot(0, this, [this] {
        if (!isVisible() && opener_ && opener_->isVisible() && opener_->isEnabled()) {
            opener_->setFocus(Qt::OtherFocusReason);
        }
    });
}

void ReadyWorkflowSheet::focus_new_stage() {
    if (!isVisible()) {
        return;
    }
    auto names = shown_field_names(*pages_);
    const bool new_stage = names != stage_fields_;
    stage_fields_ = std::move(names);
    if (new_stage && focus_next_text_field(*pages_)) {
        return;
    }
    // Never left on a field the stage before showed: on the stage's first button, else on the
    // sheet itself, where Escape still reaches the way out.
    const auto hidden = [this] { return focusWidget() == nullptr || !focusWidget()->isVisible(); };
    if (hidden()) {
        focusNextChild();
    }
    if (hidden()) {
        setFocus(Qt::OtherFocusReason);
    }
}

void ReadyWorkflowSheet::close_unless_reopened() {
    if (closing_) {
        closing_ = false;
        done(QDialog::Accepted);
    }
}

void ReadyWorkflowSheet::apply(
    const view::authenticated::active::ready::workflow::ReadyWorkflowViewModel* model) {
    if (model == nullptr) {
        if (!isVisible() || closing_) {
            return;
        }
        if (pages_->currentWidget() == change_passphrase_ && change_passphrase_->show_changed()) {
            closing_ = true;
            QTimer::singleShot(finished_pause, this, [this] { close_unless_reopened(); });
            return;
        }
        done(QDialog::Accepted);
        return;
    }
    closing_ = false;
    using Workflow = view::authenticated::active::ready::workflow::ReadyWorkflowViewModel;
    QWidget* page = nullptr;
    const std::string* heading = nullptr;
    if (const auto* lock = orvella::get_if<Workflow::Lock>(&model->value)) {
        lock_->apply(*lock->workflow);
        page = lock_;
        heading = &lock->workflow->heading;
    } else if (const auto* change = orvella::get_if<Workflow::ChangePassphrase>(&model->value)) {
        change_passphrase_->apply(*change->workflow);
        page = change_passphrase_;
        heading = &change->workflow->heading;
    } else if (const auto* admit = orvella::get_if<Workflow::Admit>(&model->value)) {
        admit_->apply(*admit->workflow);
        page = admit_;
        heading = &admit->workflow->heading;
    } else if (const auto* deletion = orvella::get_if<Workflow::DeleteAccount>(&model->value)) {
        delete_account_->apply(*deletion->workflow);
        page = delete_account_;
        heading = &deletion->workflow->heading;
    } else {
        const auto& rotation =
            *orvella::get_if<Workflow::RotateRecoveryKey>(&model->value)->workflow;
        rotate_->apply(rotation);
        page = rotate_;
        heading = &rotation.heading;
    }
    if (pages_->currentWidget() != page) {
        pages_->setCurrentWidget(page);
    }
    // The title bar names the workflow as its heading does, not the program.
    const auto title = QString::fromStdString(*heading);
    if (windowTitle() != title) {
        setWindowTitle(title);
    }
    if (!isVisible()) {
        open();
    }
    // A turn later: the sheet's own focus rules (its first button) run when it opens.
    QTimer::singleShot(0, this, [this] { focus_new_stage(); });
}

}  // namespace orvella::kit::account
