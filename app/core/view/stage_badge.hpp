// What the application's badge shows for the stage the window shows.
#pragma once

#include "app/core/view/badge.hpp"

namespace orvella::view {

struct Stage;

// Signing in and clearing a removed client's data clear it; an opened workspace shows its due
// tasks; every other stage leaves it as it is.
badge::ApplicationBadgeViewModel stage_badge(const Stage& stage);

}  // namespace orvella::view
