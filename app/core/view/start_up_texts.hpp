// The English texts of the start-up screens. The text catalogs replace them
// with each locale's texts under the same keys (named beside each).
#pragma once

namespace orvella::view::start_up_texts {

// "lock_recovery.recovering"
inline constexpr const char* lock_recovery_recovering =
    "Orvella is finishing a change to your passphrase that was interrupted.";
// "lock_recovery.failed"
inline constexpr const char* lock_recovery_failed =
    "Orvella could not finish a change to your passphrase that was "
    "interrupted.";
// "lock_recovery.retry"
inline constexpr const char* lock_recovery_retry = "Try Again";
// "client.invalidation.heading"
inline constexpr const char* client_invalidation_heading = "Removing This Device";
// "client.invalidation.message"
inline constexpr const char* client_invalidation_message =
    "This device is no longer connected to your account. Orvella is removing "
    "its local data.";
// "client.invalidation.accessibility_label"
inline constexpr const char* client_invalidation_accessibility_label =
    "Removing this device's local data";

}  // namespace orvella::view::start_up_texts
