// The sign-in, registration and recovery flows as the shell draws them. Their fields arrive with
// the session view models.
#pragma once

namespace orvella::view::authenticating {

struct AuthenticatingActivityViewModel {
    friend bool operator==(const AuthenticatingActivityViewModel&,
                           const AuthenticatingActivityViewModel&) = default;
};

}  // namespace orvella::view::authenticating
