// What the main area shows.
#pragma once

#include <optional>
#include <string>

#include "app/core/view/client_invalidation.hpp"
#include "app/core/view/components/command.hpp"
#include "lib/variant/variant.hpp"
#include "lib/wire/boxed.hpp"
#include "lib/wire/describe.hpp"
#include "lib/wire/wire.hpp"

namespace orvella::view {

// The two session records are boxed and only declared here: a file holding the root view model
// compiles neither tree.
namespace authenticating {
struct AuthenticatingActivityViewModel;
}  // namespace authenticating
namespace authenticated {
struct AuthenticatedViewModel;
}  // namespace authenticated

struct Stage {
    // A localized progress text while the core is busy.
    struct Loading {
        std::string message;
        friend bool operator==(const Loading&, const Loading&) = default;
    };
    // Why the core cannot go on, and the ways on it offers when start-up stopped.
    struct Failed {
        std::string message;
        std::optional<components::command::Command> retry = std::nullopt;
        // Sets the stored session aside and leads to the sign-in.
        std::optional<components::command::Command> sign_in_again = std::nullopt;
        friend bool operator==(const Failed&, const Failed&) = default;
    };
    struct Authenticating {
        wire::Boxed<authenticating::AuthenticatingActivityViewModel> activity;
        friend bool operator==(const Authenticating&, const Authenticating&) = default;
    };
    struct Authenticated {
        wire::Boxed<authenticated::AuthenticatedViewModel> session;
        friend bool operator==(const Authenticated&, const Authenticated&) = default;
    };
    struct FulfillingClientInvalidation {
        client_invalidation::ClientInvalidationViewModel notice;
        friend bool operator==(const FulfillingClientInvalidation&,
                               const FulfillingClientInvalidation&) = default;
    };
    Variant<Loading, Failed, Authenticating, Authenticated, FulfillingClientInvalidation> value;
    friend bool operator==(const Stage&, const Stage&) = default;
};

}  // namespace orvella::view

ORVELLA_WIRE_VARIANT(orvella::view::Stage, "Stage", 5, loading, failed, authenticating,
                     authenticated, fulfillingClientInvalidation);
ORVELLA_WIRE_DECLARE(orvella::view::Stage);
ORVELLA_WIRE_BOXED_DECLARE(orvella::view::authenticating::AuthenticatingActivityViewModel);
ORVELLA_WIRE_BOXED_DECLARE(orvella::view::authenticated::AuthenticatedViewModel);
