// The gathering kind of the initializing model: each answer fills only its own slot, the decision
// runs after every completion, and a sub-state's failure parks the model in the failed kind.
#pragma once

#include <string>

#include "app/core/model/initializing/initializing_model.hpp"

namespace orvella::model::initializing {

InitializingEvent lift_system(system::InitializingSystemContextEvent event);
InitializingEvent lift_fulfilling(
    fulfilling_client_invalidation::FulfillingClientInvalidationEvent event);

// The model in the given kind, with the command.
InitializingModel::Outcome stay(InitializingModel::Kind kind,
                                runtime::Command<InitializingEvent> command);
// Logs the failure and parks the model in the failed kind, which can start again with the
// settings and zone.
InitializingModel::Outcome fail(std::string message, LaunchSettings launch,
                                initialized::system::SelectedTimezone timezone,
                                runtime::Command<InitializingEvent> command, bool keyring = false);

InitializingModel::Outcome update_gathering(InitializingState state, InitializingEvent event);

}  // namespace orvella::model::initializing
