// The signed-in window's workspace: still being opened, waiting on a server it cannot reach, or
// ready. The ready workspace is boxed and only declared here, so a file holding the signed-in
// record does not parse its tree.
#pragma once

#include <string>

#include "app/core/view/components/command.hpp"
#include "lib/variant/variant.hpp"
#include "lib/wire/boxed.hpp"
#include "lib/wire/describe.hpp"
#include "lib/wire/wire.hpp"

namespace orvella::view::authenticated::active {

namespace ready {
struct ReadyActiveViewModel;
}  // namespace ready

struct ActiveViewModel {
    struct Bootstrapping {
        std::string message;
        friend bool operator==(const Bootstrapping&, const Bootstrapping&) = default;
    };
    struct Ready {
        wire::Boxed<ready::ReadyActiveViewModel> ready;
        friend bool operator==(const Ready&, const Ready&) = default;
    };
    // The opening waits out a server that does not answer: it says so and offers to sign out,
    // while it keeps asking and opens the workspace once the server answers.
    struct Unreachable {
        std::string message;
        components::command::Command sign_out;
        friend bool operator==(const Unreachable&, const Unreachable&) = default;
    };
    Variant<Bootstrapping, Ready, Unreachable> value;
    friend bool operator==(const ActiveViewModel&, const ActiveViewModel&) = default;
};

}  // namespace orvella::view::authenticated::active

ORVELLA_WIRE_VARIANT(orvella::view::authenticated::active::ActiveViewModel, "ActiveViewModel", 3,
                     bootstrapping, ready, unreachable);
ORVELLA_WIRE_DECLARE(orvella::view::authenticated::active::ActiveViewModel);
ORVELLA_WIRE_BOXED_DECLARE(orvella::view::authenticated::active::ready::ReadyActiveViewModel);
