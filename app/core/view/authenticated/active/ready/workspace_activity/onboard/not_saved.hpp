// The line an onboarding step shows when the rules refused what the person submitted:
// "Not saved. " and the rules' reason.
#pragma once

#include <optional>
#include <string>

#include "app/core/domain/error/error.hpp"
#include "app/core/localization/locale.hpp"

namespace orvella::view::authenticated::active::ready::workspace_activity::onboard {

// Nothing without a refusal.
std::optional<std::string> not_saved(const std::optional<domain::error::Error>& refusal,
                                     localization::Locale locale);

}  // namespace orvella::view::authenticated::active::ready::workspace_activity::onboard
