// Binds the intents service's methods to the integration client: each call becomes the intent's
// requests to the core, answered with its result or its error.
#pragma once

#include <functional>

#include "app/core/localization/locale.hpp"

namespace orvella::kit::intents {

class IntentsService;
class IntegrationClient;

// `bring_forward` raises the application's windows for the intents that open a place. Also
// answers which workspace item the window shows, from what its views report.
void install_intents(IntentsService& service, IntegrationClient& client,
                     localization::Locale locale, std::function<void()> bring_forward);

}  // namespace orvella::kit::intents
