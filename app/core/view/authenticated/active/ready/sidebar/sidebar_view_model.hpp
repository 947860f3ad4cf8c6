// The open workspace's sidebar. Its fields arrive with the workspace's own view models.
#pragma once

#include "lib/wire/wire.hpp"

namespace orvella::view::authenticated::active::ready::sidebar {

struct SidebarViewModel {
    friend bool operator==(const SidebarViewModel&, const SidebarViewModel&) = default;
};

}  // namespace orvella::view::authenticated::active::ready::sidebar

ORVELLA_WIRE_DECLARE(orvella::view::authenticated::active::ready::sidebar::SidebarViewModel);
