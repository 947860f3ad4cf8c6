// The signed-in window's workspace: still being opened, or ready. The ready workspace is boxed and
// only declared here, so a file holding the signed-in record does not parse its tree.
#pragma once

#include <string>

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
    Variant<Bootstrapping, Ready> value;
    friend bool operator==(const ActiveViewModel&, const ActiveViewModel&) = default;
};

}  // namespace orvella::view::authenticated::active

ORVELLA_WIRE_VARIANT(orvella::view::authenticated::active::ActiveViewModel, "ActiveViewModel", 2,
                     bootstrapping, ready);
ORVELLA_WIRE_DECLARE(orvella::view::authenticated::active::ActiveViewModel);
ORVELLA_WIRE_BOXED_DECLARE(orvella::view::authenticated::active::ready::ReadyActiveViewModel);
