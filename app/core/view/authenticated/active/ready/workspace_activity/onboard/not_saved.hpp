// The line an onboarding step shows when the rules or the disk refused what the person submitted
// or chose: "Not saved. " and the reason.
#pragma once

#include <optional>
#include <string>

#include "app/core/domain/error/error.hpp"
#include "app/core/effects/storage/failure_kind.hpp"
#include "app/core/localization/locale.hpp"

namespace orvella::view::authenticated::active::ready::workspace_activity::onboard {

// Nothing without a refusal.
std::optional<std::string> not_saved(const std::optional<domain::error::Error>& refusal,
                                     localization::Locale locale);
// In the client's words for the disk's refusal.
std::string not_saved(effects::storage::StorageFailureKind reason, localization::Locale locale);

}  // namespace orvella::view::authenticated::active::ready::workspace_activity::onboard
