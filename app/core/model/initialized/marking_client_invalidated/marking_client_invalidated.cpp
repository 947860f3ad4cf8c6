/*
 * Stores the "invalidated" marker in the current session file, trying again when a write fails.
 * Starting issues the first write together with a render; each storage answer then goes through
 * the update, which ends the state on success, writes the same record again while retries remain,
 * or ends with a failure message.
 */
#include "app/core/model/initialized/marking_client_invalidated/marking_client_invalidated.hpp"

#include <utility>

#include "app/core/effects/request.hpp"
#include "app/core/effects/storage/command.hpp"
#include "lib/log/log.hpp"

namespace orvella::model::initialized::marking_client_invalidated {

using effects::storage::response::StorageWriteResponse;

namespace {
constexpr auto target = "model::initialized::marking_client_invalidated";
}  // namespace

runtime::Command<MarkingClientInvalidatedEvent> MarkingClientInvalidated::save() const {
    // The path is worked out from the environment on each call, so a retry needs nothing but the
    // state's own fields.
    const auto path =
        effects::storage::files::layout::StorageRootDirectory::from_environment(environment_)
            .current_session();
    return effects::storage::command::save_to<Event>(
        path, record_, [](StorageWriteResponse response) { return Event{std::move(response)}; });
}

MarkingClientInvalidated::Started MarkingClientInvalidated::start(
    const effects::storage::files::layout::LocalClientScope& scope) {
    MarkingClientInvalidated state(
        {scope.user, scope.client, effects::storage::files::CurrentSessionStatus::Invalidated},
        scope.environment);
    // The command is built before the state is moved out, because save() reads the record that the
    // move may empty.
    auto command = runtime::Command<Event>::all(state.save(), effects::render<Event>());
    return Started{std::move(state), std::move(command)};
}

MarkingClientInvalidated::Outcome MarkingClientInvalidated::update(MarkingClientInvalidated state,
                                                                   Event event) {
    using Transition = MarkingClientInvalidatedTransition;
    const auto* failed = orvella::get_if<StorageWriteResponse::WriteError>(&event.response.value);
    if (failed == nullptr) {
        ORVELLA_LOG_INFO(target, "client-invalidation marker stored");
        return Outcome::completing(Transition{Transition::MarkerStored{}});
    }
    // The count starts at 3 and is checked before it is lowered, so the fourth failed write ends
    // the state: four writes in all. The check also keeps the unsigned count from wrapping below
    // zero.
    if (state.retries_remaining_ == 0) {
        ORVELLA_LOG_ERROR(target, "failed to store client-invalidation marker after retries",
                          {{"error", failed->message}});
        return Outcome::Completing::rendering(Transition{
            Transition::Failed{"failed to safely prepare this device for client removal"}});
    }
    --state.retries_remaining_;
    ORVELLA_LOG_WARN(target, "failed to store client-invalidation marker; retrying",
                     {{"error", failed->message},
                      {"retries_remaining", static_cast<unsigned>(state.retries_remaining_)}});
    auto command = state.save();
    return Outcome::Continuing{std::move(state), std::move(command)};
}

}  // namespace orvella::model::initialized::marking_client_invalidated
