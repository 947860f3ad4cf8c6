// What the core's last view model says about requests from outside the windows: whether it can
// take them now, must first finish starting, or cannot serve them; and its ready workspace.
#pragma once

#include "app/desktop/OrvellaKit/Intents/integration_failure.hpp"
#include "lib/result/result.hpp"

namespace orvella::view {
struct ViewModel;
}  // namespace orvella::view

namespace orvella::view::authenticated::active::ready {
struct ReadyWorkspaceViewModel;
}  // namespace orvella::view::authenticated::active::ready

namespace orvella::kit::intents {

enum class Readiness { NotYet, Ready };

// Loading, storing credentials while signing in (the start with stored credentials), activating
// and bootstrapping are not yet; a ready workspace is ready; a workspace that
// needs a newer version fails with the core's message; locked fails locked; the sign-in flow fails
// signed out; every other stage (failure, client invalidation) fails unavailable.
Result<Readiness, IntegrationFailure> readiness(const view::ViewModel& view);

// The open workspace the view model shows, or null.
const view::authenticated::active::ready::ReadyWorkspaceViewModel* ready_workspace(
    const view::ViewModel& view);

}  // namespace orvella::kit::intents
