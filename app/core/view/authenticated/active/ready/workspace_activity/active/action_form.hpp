// An action's form: the sections whose fields edit its kind, name, owner and date. On the wire it
// is exactly its schema.
#pragma once

#include "app/core/view/components/form/form.hpp"
#include "lib/wire/wire.hpp"

namespace orvella::view::authenticated::active::ready::workspace_activity::active {

struct ActionFormViewModel {
    components::form::FormViewModel schema;
    friend bool operator==(const ActionFormViewModel&, const ActionFormViewModel&) = default;
};

}  // namespace orvella::view::authenticated::active::ready::workspace_activity::active

ORVELLA_WIRE_DECLARE(
    orvella::view::authenticated::active::ready::workspace_activity::active::ActionFormViewModel);
