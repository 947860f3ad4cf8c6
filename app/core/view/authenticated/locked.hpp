// The signed-in session's locked screen: the passphrase entry and the steps of an unlock.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "app/core/view/components/command.hpp"
#include "app/core/view/components/text/text.hpp"
#include "lib/variant/variant.hpp"
#include "lib/wire/describe.hpp"
#include "lib/wire/wire.hpp"

namespace orvella::model::initialized::authenticated::locked {
class LockedActivity;
}  // namespace orvella::model::initialized::authenticated::locked

namespace orvella::view::authenticated::locked {

struct UnlockStageViewModel {
    struct EnterPassphrase {
        components::text::TextInputViewModel passphrase;
        // A wrong passphrase, or too many attempts; never both.
        std::optional<std::string> error;
        components::command::Command submit;
        friend bool operator==(const EnterPassphrase&, const EnterPassphrase&) = default;
    };
    struct Validating {
        std::string status;
        friend bool operator==(const Validating&, const Validating&) = default;
    };
    struct Persisting {
        std::string status;
        friend bool operator==(const Persisting&, const Persisting&) = default;
    };
    struct Failed {
        std::string error;
        components::command::Command retry;
        components::command::Command cancel;
        friend bool operator==(const Failed&, const Failed&) = default;
    };
    Variant<EnterPassphrase, Validating, Persisting, Failed> value;
    friend bool operator==(const UnlockStageViewModel&, const UnlockStageViewModel&) = default;
};

struct LockedActivityViewModel {
    std::string heading;
    UnlockStageViewModel stage;

    static LockedActivityViewModel make(std::string_view locale, UnlockStageViewModel stage);
    friend bool operator==(const LockedActivityViewModel&,
                           const LockedActivityViewModel&) = default;
};

LockedActivityViewModel locked_activity_view_model(
    const model::initialized::authenticated::locked::LockedActivity& activity,
    std::string_view locale);

// The unlock command, disabled; the passphrase entry enables it when the activity takes a
// submission, and the menu copies it.
components::command::Command default_submit(std::string_view locale);

}  // namespace orvella::view::authenticated::locked

ORVELLA_WIRE_VARIANT(orvella::view::authenticated::locked::UnlockStageViewModel,
                     "UnlockStageViewModel", 4, enterPassphrase, validating, persisting, failed);
ORVELLA_WIRE_DECLARE(orvella::view::authenticated::locked::UnlockStageViewModel);
ORVELLA_WIRE_DECLARE(orvella::view::authenticated::locked::LockedActivityViewModel);
