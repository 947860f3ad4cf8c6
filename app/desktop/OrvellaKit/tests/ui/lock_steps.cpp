/*
 * Drives the lock sheet from the menu to the locked screen; a failed ASSERT returns only from this
 * helper, so a caller needs ASSERT_NO_FATAL_FAILURE to stop as well.
 */
#include "app/desktop/OrvellaKit/tests/ui/lock_steps.hpp"

#include <gtest/gtest.h>

#include <chrono>

#include "app/desktop/OrvellaKit/tests/ui/ui_driver.hpp"

namespace orvella::kit::ui_testing {

void lock_with(QWidget& window, const QString& passphrase, bool first, const std::string& screen) {
    choose_menu_item(window, "app.application.menu", "app.privacy.lock.menu.button");
    ASSERT_NE(wait_for("auth.lock.passphrase.input"), nullptr) << "the lock sheet opens";
    ASSERT_NO_FATAL_FAILURE(type_into_focus(passphrase));
    if (first) {
        type_into("auth.lock.confirmation.input", passphrase);
    }
    screenshot(screen);
    press_return_for("auth.lock.submit.button");
    // The locked screen's own passphrase field shows that locking finished, and its wait leaves
    // time for key derivation.
    ASSERT_NE(wait_for("auth.locked.passphrase.input", key_derivation_wait), nullptr)
        << "the session locks";
    expect_flow_ended();
    screenshot(screen + "-locked");
}

}  // namespace orvella::kit::ui_testing
