// The answers the integration desk files in the rendered view model, read as a client reads
// them: under the request identifier, once the window shows them.
#pragma once

#include <chrono>
#include <optional>
#include <string>

#include "app/core/view/authenticated/active/ready/integration/integration_view_model.hpp"
#include "tests/e2e/devices.hpp"

namespace orvella::e2e {

using IntegrationAnswer =
    view::authenticated::active::ready::integration::IntegrationResponseViewModel;

// The answer filed under the request in this view; none yet.
std::optional<IntegrationAnswer> answered(const view::ViewModel& view, const std::string& id);

// The answer filed under the request, once the window shows it; throws when none comes.
IntegrationAnswer answer_to(ScriptedShell& shell, const std::string& id);

// The answer filed under the request within `wait`; none when the window shows none by then.
std::optional<IntegrationAnswer> answer_within(ScriptedShell& shell, const std::string& id,
                                               std::chrono::milliseconds wait);

}  // namespace orvella::e2e
