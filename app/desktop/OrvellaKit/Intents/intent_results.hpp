// What a command intent answers with: the entity the core's awaited answer carries, as the map of
// its properties (entity_rows.hpp), or none when the answer is of another kind.
#pragma once

#include <QVariantMap>
#include <optional>

#include "app/desktop/OrvellaKit/Intents/render_mailbox.hpp"

namespace orvella::kit::intents {

using IntentResult = std::optional<QVariantMap>;

IntentResult contact_result(const Answer& answer);
IntentResult group_result(const Answer& answer);
// The user as an edit answers it.
IntentResult edited_user_result(const Answer& answer);
IntentResult action_result(const Answer& answer);
IntentResult task_result(const Answer& answer);
IntentResult occurrence_result(const Answer& answer);
IntentResult entry_result(const Answer& answer);
// The empty result of `done`.
IntentResult done_result(const Answer& answer);

}  // namespace orvella::kit::intents
