// The account screen: this device, the other devices (each revoked through its context menu and
// a confirmation), the account actions, the danger area and the application's version, at most
// 640 pixels wide and centred. Revoking asks first: the confirmation keeps the device as it was
// when asked, and only its confirm button sends the revoke event.
#pragma once

#include <QGroupBox>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QVBoxLayout>
#include <QWidget>
#include <optional>

#include "app/core/view/authenticated/active/ready/account/account_screen.hpp"
#include "app/desktop/OrvellaKit/Components/command_button.hpp"
#include "app/desktop/OrvellaKit/Components/keyed_list.hpp"
#include "app/desktop/OrvellaKit/Core/core_updater.hpp"
#include "app/desktop/OrvellaKit/Views/Account/device_row.hpp"

namespace orvella::kit::account {

// "Version " and the application's version, or "Unknown" when it has none.
QString version_line(const QString& application_version);

class AccountScreenView final : public QWidget {
  public:
    explicit AccountScreenView(CoreUpdater& updater, QWidget* parent = nullptr);
    void apply(const view::authenticated::account_status::AccountScreenViewModel& model);

    // The open revoke confirmation, if any.
    QMessageBox* revoke_confirmation() const { return confirmation_; }

  private:
    void ask_revoke(const view::authenticated::account_status::AccountOtherDeviceViewModel& device);

    CoreUpdater& updater_;
    std::optional<view::authenticated::account_status::AccountScreenViewModel> model_;
    // The screen's title, above the form, as a window's navigation title would stand.
    QLabel* title_;
    QGroupBox* this_device_section_;
    DeviceRow* this_device_ = nullptr;
    QVBoxLayout* this_device_layout_;
    QGroupBox* other_devices_section_;
    QLabel* no_other_devices_;
    QVBoxLayout* other_devices_layout_;
    KeyedList<std::string, DeviceRow> other_devices_;
    QGroupBox* actions_section_;
    CommandButton* lock_;
    CommandButton* change_passphrase_;
    CommandButton* rotate_recovery_key_;
    CommandButton* logout_;
    QGroupBox* danger_section_;
    QLabel* danger_message_;
    CommandButton* delete_account_;
    QPointer<QMessageBox> confirmation_;
};

}  // namespace orvella::kit::account
