// Locking the open workspace as a person does, for the window scenarios that need it locked.
#pragma once

#include <QString>
#include <QWidget>
#include <string>

namespace orvella::kit::ui_testing {

// Locks from the menu with the passphrase typed where the focus already is, as a person types
// right after the sheet opens; a first lock repeats it in the confirmation.
void lock_with(QWidget& window, const QString& passphrase, bool first, const std::string& screen);

}  // namespace orvella::kit::ui_testing
