// One device of the account screen: its icon and name, then platform, status and, for another
// device, when it was last seen. Focusable, so the keyboard reaches another device's revoke item
// through the context menu.
#pragma once

#include <QAction>
#include <QFormLayout>
#include <QFrame>
#include <QLabel>
#include <optional>
#include <string>

#include "app/core/view/icon.hpp"
#include "app/desktop/OrvellaKit/Components/long_words.hpp"

namespace orvella::kit::account {

// Touches the label only when the text differs.
void set_label_text(QLabel& label, const std::string& text);

// The texts of one row; `last_seen` is absent for this device.
struct DeviceRowTexts {
    std::string name;
    view::icon::AppIcon icon = view::icon::AppIcon::Device;
    std::string platform;
    std::string status;
    std::optional<std::string> last_seen;
};

// The captions of the labelled values, shared by every row.
struct DeviceRowCaptions {
    std::string platform;
    std::string status;
    std::string last_seen;
};

class DeviceRow final : public QFrame {
  public:
    // `id` names the row "account.device.<id>" and its status value "<that>.status".
    explicit DeviceRow(const std::string& id, QWidget* parent = nullptr);
    void apply(const DeviceRowTexts& texts, const DeviceRowCaptions& captions);

  private:
    QLabel* icon_;
    // The name the device gives itself, which may be long: it wraps, a word too long ending in
    // "…".
    LongWordsLabel* name_;
    QLabel* platform_;
    QLabel* status_;
    QLabel* last_seen_;
    QLabel* platform_caption_;
    QLabel* status_caption_;
    QLabel* last_seen_caption_;
    QFormLayout* values_;
};

}  // namespace orvella::kit::account
