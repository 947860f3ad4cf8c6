// A signed-in device: locked, activating, active or failed. Its fields arrive with the session
// view models.
#pragma once

namespace orvella::view::authenticated {

struct AuthenticatedViewModel {
    friend bool operator==(const AuthenticatedViewModel&, const AuthenticatedViewModel&) = default;
};

}  // namespace orvella::view::authenticated
