#include "app/desktop/OrvellaKit/Views/Account/ready_workflow_sheet.hpp"

#include <QKeyEvent>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <chrono>

#include "app/desktop/OrvellaKit/Views/Account/account_workflow_views.hpp"
#include "app/desktop/OrvellaKit/Views/Account/rotate_workflow_view.hpp"

namespace orvella::kit::account {

namespace {

constexpr int sheet_min_width = 512;
constexpr int sheet_min_height = 384;
// How long a finished passphrase change shows its mark: long enough to be read as done.
constexpr std::chrono::milliseconds finished_pause{900};

}  // namespace

ReadyWorkflowSheet::ReadyWorkflowSheet(CoreUpdater& updater, QWidget* parent)
    : Sheet(parent, Qt::Sheet | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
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
}

void ReadyWorkflowSheet::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        const QKeySequence escape(Qt::Key_Escape);
        for (auto* button : findChildren<QPushButton*>()) {
            if (button->isVisible() && button->isEnabled() && button->shortcut() == escape) {
                button->click();
                break;
            }
        }
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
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
}

}  // namespace orvella::kit::account
