// The screen of a signed-in device that waits to be admitted by one already admitted.
#pragma once

#include <string>
#include <string_view>

#include "app/core/api/client/access_state.hpp"
#include "lib/wire/wire.hpp"

namespace orvella::view::authenticated {

struct ActivatingActivityViewModel {
    std::string title;
    std::string message;
    // The same texts whether pending or joined; only this differs.
    api::client::ClientAccessState client_access_state = api::client::ClientAccessState::Pending;

    static ActivatingActivityViewModel make(std::string_view locale,
                                            api::client::ClientAccessState access);
    friend bool operator==(const ActivatingActivityViewModel&,
                           const ActivatingActivityViewModel&) = default;
};

}  // namespace orvella::view::authenticated
