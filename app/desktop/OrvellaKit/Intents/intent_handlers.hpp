// Binds the intents service's methods to the integration client: each call becomes the intent's
// requests to the core, answered with its result or its error.
#pragma once

#include <functional>

#include "app/core/localization/locale.hpp"

namespace orvella::kit::intents {

class IntentsService;
class IntegrationClient;
class DonationStore;

// Runs work off the main thread, one piece after another.
using Background = std::function<void(std::function<void()>)>;

// `bring_forward` raises the application's windows for the intents that open a place. Also
// answers which workspace item the window shows, from what its views report.
void install_intents(IntentsService& service, IntegrationClient& client,
                     localization::Locale locale, std::function<void()> bring_forward);

// The entities' suggested queries: the items the latest donations involve, most recent first,
// each once, as the core has them now (an item it no longer knows is left out); the store is read
// in the background.
void install_suggestions(IntentsService& service, const DonationStore& store,
                         IntegrationClient& client, localization::Locale locale,
                         Background in_background);

}  // namespace orvella::kit::intents
