/*
 * Builds the account screen's widgets once, then lets apply fill them from each new view model.
 * Buttons receive the updater directly, while revoking another device takes a longer path: the
 * row's context menu action looks the device up in the stored model, ask_revoke opens a question,
 * and only its confirm button sends the event. The stored model therefore serves both to skip
 * unchanged updates and to answer clicks that come between them.
 */
#include "app/desktop/OrvellaKit/Views/Account/account_screen_view.hpp"

#include <QHBoxLayout>
#include <QIcon>
#include <QPushButton>
#include <QStyle>

#include "app/desktop/OrvellaKit/Components/command_event.hpp"
#include "app/desktop/OrvellaKit/Components/identifier.hpp"
#include "app/desktop/OrvellaKit/Components/long_words.hpp"
#include "app/desktop/OrvellaKit/Core/application_version.hpp"
#include "app/desktop/OrvellaKit/Style/colors.hpp"
#include "app/desktop/OrvellaRegressionIdentifiers/identifier_builders.hpp"
#include "app/desktop/OrvellaRegressionIdentifiers/identifiers.hpp"

namespace orvella::kit::account {

namespace {

using view::authenticated::account_status::AccountOtherDeviceViewModel;
using view::components::command::Command;
namespace account_ids = identifiers::account;

constexpr int account_form_width = 640;
// Far above the sides' stretch, so the form takes the width first.
constexpr int form_stretch = 1000;

// Leaves an unchanged title alone, so a repeated text does not make the box lay itself out again.
void set_title(QGroupBox& box, const std::string& title) {
    const auto text = QString::fromStdString(title);
    if (box.title() != text) {
        box.setTitle(text);
    }
}

// Without a command the button is only hidden and keeps the last command it was given; the next
// one present replaces it before the button shows again.
void show_optional(CommandButton& button, const std::optional<Command>& command) {
    if (command) {
        button.apply(*command);
    }
    button.setVisible(command.has_value());
}

// The label is created without a parent and belongs to a widget only once a layout takes it in.
// Its dimmed colour is a palette role, not a fixed colour, so it follows the theme.
QLabel* secondary_text(const QString& identifier = {}) {
    auto* label = new QLabel;
    label->setObjectName(identifier);
    label->setWordWrap(true);
    label->setForegroundRole(QPalette::PlaceholderText);
    return label;
}

}  // namespace

// "2.1" gives "Version 2.1"; an empty string gives "Version Unknown".
QString version_line(const QString& application_version) {
    return QStringLiteral("Version ") +
           (application_version.isEmpty() ? QStringLiteral("Unknown") : application_version);
}

// C++ initialises members in the order the class declares them, not the order written here. Each
// section must therefore be declared before the layout built on it, and other_devices_layout_
// before other_devices_, which takes a reference from it. Widgets made here without a parent get
// one when their layout is installed.
AccountScreenView::AccountScreenView(CoreUpdater& updater, QWidget* parent)
    : QWidget(parent),
      updater_(updater),
      title_(new QLabel),
      this_device_section_(new QGroupBox),
      this_device_layout_(new QVBoxLayout(this_device_section_)),
      other_devices_section_(new QGroupBox),
      no_other_devices_(secondary_text(qid(account_ids::other_devices_empty))),
      other_devices_layout_(new QVBoxLayout(other_devices_section_)),
      other_devices_(*other_devices_layout_, 1),
      actions_section_(new QGroupBox),
      lock_(new CommandButton(updater, qid(account_ids::lock_button))),
      change_passphrase_(new CommandButton(updater, qid(account_ids::change_passphrase_button))),
      rotate_recovery_key_(
          new CommandButton(updater, qid(account_ids::rotate_recovery_key_button))),
      logout_(new CommandButton(updater, qid(account_ids::logout_button))),
      danger_section_(new QGroupBox),
      danger_message_(secondary_text()),
      delete_account_(new CommandButton(updater, qid(account_ids::delete_account_button))) {
    setObjectName(qid(account_ids::root));
    other_devices_layout_->addWidget(no_other_devices_);
    auto* actions = new QVBoxLayout(actions_section_);
    for (auto* button : {lock_, change_passphrase_, rotate_recovery_key_, logout_}) {
        actions->addWidget(button);
    }
    auto* danger = new QVBoxLayout(danger_section_);
    danger->addWidget(danger_message_);
    danger->addWidget(delete_account_);
    delete_account_->set_destructive(true);
    auto* version = secondary_text(qid(account_ids::version));
    version->setAlignment(Qt::AlignCenter);
    version->setText(version_line(application_version()));
    auto footnote = version->font();
    // A 10 point label font becomes 8.5 points.
    footnote.setPointSizeF(footnote.pointSizeF() * 0.85);
    version->setFont(footnote);

    auto* form = new QWidget;
    form->setMaximumWidth(account_form_width);
    auto* sections = new QVBoxLayout(form);
    auto title_font = title_->font();
    title_font.setBold(true);
    title_font.setPointSizeF(title_font.pointSizeF() * 1.4);
    title_->setFont(title_font);
    sections->addWidget(title_);
    // The element type is spelled out because the list mixes QGroupBox and QLabel pointers, from
    // which no common type would be deduced.
    for (QWidget* section :
         std::initializer_list<QWidget*>{this_device_section_, other_devices_section_,
                                         actions_section_, danger_section_, version}) {
        sections->addWidget(section);
    }
    // Takes the spare height, so the sections stay together at the top.
    sections->addStretch(1);
    // The form grows to its maximum width; the window's extra width goes to both sides.
    auto* centred = new QHBoxLayout(this);
    // With 1200 pixels to share, margins aside, the form's portion would be nearly all of them;
    // its maximum stops it at 640 and the other 560 split into 280 on each side. With 600 pixels
    // the form gets almost the full width.
    centred->addStretch(1);
    centred->addWidget(form, form_stretch);
    centred->addStretch(1);
}

void AccountScreenView::apply(
    const view::authenticated::account_status::AccountScreenViewModel& model) {
    // The stored model starts out empty and so differs from any model, which lets the first call
    // through.
    if (model_ == model) {
        return;
    }
    // Stored before the widgets change, because the revoke actions and ask_revoke read this copy
    // and not the argument, which may be gone when the person clicks.
    model_ = model;
    if (windowTitle() != QString::fromStdString(model.title)) {
        setWindowTitle(QString::fromStdString(model.title));
    }
    set_label_text(*title_, model.title);
    // The row-filling lambda below holds this local by reference, so it must not run after apply
    // has returned.
    const DeviceRowCaptions captions{model.device_platform_label, model.device_status_label,
                                     model.device_last_seen_label};
    set_title(*this_device_section_, model.this_device_section_title);
    const auto& current = model.this_device;
    // A row is tied to its device id at construction, so a different id needs a new row, while a
    // changed name or status under the same id only updates the present one. Deleting the old row
    // also takes it out of the layout.
    if (this_device_ == nullptr ||
        this_device_->objectName() != qid(identifiers::account::device(current.id))) {
        delete this_device_;
        this_device_ = new DeviceRow(current.id);
        this_device_layout_->addWidget(this_device_);
    }
    // The empty last field leaves this device without a last-seen value, unlike the rows of other
    // devices.
    this_device_->apply({current.name, current.icon, current.platform, current.status, {}},
                        captions);

    set_title(*other_devices_section_, model.other_devices_section_title);
    set_label_text(*no_other_devices_, model.no_other_devices_message);
    no_other_devices_->setVisible(model.other_devices.empty());
    // The callables give a device's key, build its row and fill the row in. The building step
    // leaves the revoke action without text; label and enabled state are set only in the filling
    // step, next to the other values that can change.
    other_devices_.apply<AccountOtherDeviceViewModel>(
        model.other_devices, [](const AccountOtherDeviceViewModel& device) { return device.id; },
        [this](const AccountOtherDeviceViewModel& device) {
            auto* row = new DeviceRow(device.id);
            auto* revoke = new QAction(row);
            revoke->setObjectName(qid(identifiers::account::device_revoke(device.id)));
            revoke->setIcon(QIcon::fromTheme(QStringLiteral("user-trash"),
                                             style()->standardIcon(QStyle::SP_TrashIcon)));
            // The filling step finds this action through actions().front(), so it has to be the
            // first action on the row.
            row->addAction(revoke);
            row->setContextMenuPolicy(Qt::ActionsContextMenu);
            // Copied because the lambda outlives this call, and the device it was built from
            // belongs to a model that can be replaced.
            const std::string id = device.id;
            connect(revoke, &QAction::triggered, this, [this, id] {
                // Looks the device up at click time, so the question uses the latest wording and
                // enabled state. If the device has left the list, nothing opens.
                for (const auto& shown : model_->other_devices) {
                    if (shown.id == id) {
                        ask_revoke(shown);
                    }
                }
            });
            return row;
        },
        [&captions](DeviceRow& row, const AccountOtherDeviceViewModel& device) {
            row.apply({device.name, device.icon, device.platform, device.status, device.last_seen},
                      captions);
            auto* revoke = row.actions().front();
            const auto label = QString::fromStdString(device.revoke.label);
            if (revoke->text() != label) {
                revoke->setText(label);
            }
            revoke->setEnabled(device.revoke.enabled);
        });

    const auto& actions = model.account_actions;
    set_title(*actions_section_, actions.heading);
    // The first three commands may be absent and then hide their buttons; logout and account
    // deletion are part of every model, so those buttons are never hidden here.
    show_optional(*lock_, actions.lock);
    show_optional(*change_passphrase_, actions.change_passphrase);
    show_optional(*rotate_recovery_key_, actions.rotate_recovery_key);
    logout_->apply(actions.logout);

    const auto& danger = model.danger_area;
    set_title(*danger_section_, danger.heading);
    set_label_text(*danger_message_, danger.message);
    danger_section_->setAccessibleName(QString::fromStdString(danger.accessibility_label));
    delete_account_->apply(danger.delete_account);
}

void AccountScreenView::ask_revoke(const AccountOtherDeviceViewModel& device) {
    // A disabled command opens no question, and the stored model is needed further down for the
    // cancel label.
    if (!device.revoke.enabled || !model_) {
        return;
    }
    // At most one question is open: a new one discards the old unanswered. The box also deletes
    // itself on closing, so this line relies on confirmation_ being null by then; a plain pointer
    // left behind would be deleted twice.
    delete confirmation_;
    confirmation_ = new QMessageBox(this);
    confirmation_->setObjectName(QStringLiteral("account.revoke.confirmation"));
    confirmation_->setIcon(QMessageBox::Warning);
    // The question names the device as it calls itself, which may be one long word: each word
    // wider than a line ends in "…", so the box keeps to the screen; the whole question is read
    // out and shows on hover.
    const auto question = QString::fromStdString(device.revoke_confirmation);
    const QFontMetrics metrics(confirmation_->font());
    const auto shown = elide_long_words(question, metrics, comfortable_line_width(metrics));
    confirmation_->setText(shown);
    confirmation_->setAccessibleName(question);
    // The tooltip is added only when a word was shortened; otherwise it would just repeat the
    // visible text.
    if (shown != question) {
        confirmation_->setToolTip(question);
    }
    const auto revoke_label = QString::fromStdString(device.revoke.label);
    auto* confirm = confirmation_->addButton(revoke_label, QMessageBox::DestructiveRole);
    confirm->setObjectName(QStringLiteral("account.revoke.confirm.button"));
    confirm->setAccessibleName(revoke_label);
    const auto cancel_label = QString::fromStdString(model_->revoke_cancel_label);
    auto* cancel = confirmation_->addButton(cancel_label, QMessageBox::RejectRole);
    cancel->setObjectName(QStringLiteral("account.revoke.cancel.button"));
    cancel->setAccessibleName(cancel_label);
    // Enter picks cancel as the default button, and Escape does too, since it is the only button
    // with the reject role. Revoking takes a deliberate choice.
    confirmation_->setDefaultButton(cancel);
    // The copy taken now decides, whatever later view models say of the device.
    const Command stored = device.revoke;
    // Only this button is connected, so cancelling or closing the box sends nothing. A command
    // that yields no event is dropped as well.
    connect(confirm, &QPushButton::clicked, this, [this, stored] {
        if (auto event = command_event(stored)) {
            updater_(*event);
        }
    });
    confirmation_->setAttribute(Qt::WA_DeleteOnClose);
    // Returns at once instead of waiting for an answer, which is why the outcome arrives through
    // the connection above and the lambda keeps its own copy of the command.
    confirmation_->open();
}

}  // namespace orvella::kit::account
