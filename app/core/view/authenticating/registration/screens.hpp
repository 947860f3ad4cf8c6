// Registration's name entry and the one-time display of the new recovery key. The key screen also
// serves the recovery-key rotation, with that workflow's events.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "app/core/forms/text/content.hpp"
#include "app/core/localization/locale.hpp"
#include "app/core/view/components/command.hpp"
#include "app/core/view/components/text/text.hpp"
#include "lib/variant/variant.hpp"
#include "lib/wire/boxed.hpp"
#include "lib/wire/describe.hpp"
#include "lib/wire/wire.hpp"

namespace orvella::view::authenticating::registration {

// Built through make, which fills the fields by position; a new field has to be added at the same
// place there.
struct EnterNameScreenViewModel {
    std::string heading;
    std::string subtext;
    components::text::TextInputViewModel first_name;
    components::text::TextInputViewModel last_name;
    components::command::Command submit;

    // The caller decides can_submit; a false value still yields a submit command, with the flag
    // carried inside it.
    static EnterNameScreenViewModel make(localization::Locale locale,
                                         forms::forms::text::content::TextContent first_name,
                                         forms::forms::text::content::TextContent last_name,
                                         bool can_submit);
    friend bool operator==(const EnterNameScreenViewModel&,
                           const EnterNameScreenViewModel&) = default;
};

// The copy button gives way to a label while the key is copied and once it is.
struct CopyStateViewModel {
    struct Copying {
        std::string label;
        friend bool operator==(const Copying&, const Copying&) = default;
    };
    struct Copied {
        std::string label;
        friend bool operator==(const Copied&, const Copied&) = default;
    };
    struct Ready {
        components::command::Command copy;
        friend bool operator==(const Ready&, const Ready&) = default;
    };
    // The wire names are listed in this order: copying, copied, ready. Only Ready carries a
    // command, and the other two just a label.
    Variant<Copying, Copied, Ready> value;
    friend bool operator==(const CopyStateViewModel&, const CopyStateViewModel&) = default;
};

// Where the key is being copied to the clipboard, from the screen's own copy state.
enum class KeyCopy { Copying, Copied, Ready };

// Holds the key in plain text, since the user has to read it. The first three fields are all
// strings filled by position, so reordering them would compile and show the wrong text in each
// place.
struct RecoveryKeyScreenViewModel {
    std::string recovery_key;
    std::string heading;
    std::string subtext;
    CopyStateViewModel copy_status;
    // Same type as decline and set by position, so the two must keep their order.
    components::command::Command confirm;
    components::command::Command decline;
    // Empty where the screen may not be left without an answer, as in registration.
    std::optional<components::command::Command> dismiss;
    std::string confirm_prompt;

    // Only carries arguments into make, which moves the events into the commands, and so it needs
    // no comparison. The order copy, confirm, decline is what callers rely on when they fill it
    // with plain braces.
    struct Events {
        wire::Boxed<model::Event> copy;
        wire::Boxed<model::Event> confirm;
        wire::Boxed<model::Event> decline;
    };
    // The copy argument selects the copy status, and events.copy is used only when it is Ready.
    static RecoveryKeyScreenViewModel make(std::string_view locale, std::string recovery_key,
                                           KeyCopy copy, Events events,
                                           std::optional<components::command::Command> dismiss);
    friend bool operator==(const RecoveryKeyScreenViewModel&,
                           const RecoveryKeyScreenViewModel&) = default;
};

}  // namespace orvella::view::authenticating::registration

// The count of 3 and the names must stay in step with the alternatives of
// CopyStateViewModel::value.
ORVELLA_WIRE_VARIANT(orvella::view::authenticating::registration::CopyStateViewModel,
                     "CopyStateViewModel", 3, copying, copied, ready);
ORVELLA_WIRE_DECLARE(orvella::view::authenticating::registration::EnterNameScreenViewModel);
ORVELLA_WIRE_DECLARE(orvella::view::authenticating::registration::CopyStateViewModel);
ORVELLA_WIRE_DECLARE(orvella::view::authenticating::registration::RecoveryKeyScreenViewModel);
