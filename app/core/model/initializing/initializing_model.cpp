/*
 * Runs the initializing phase as a state machine with four kinds: resolving the timezone,
 * gathering, cleaning up an invalidated client, and failed. select_timezone opens it and leads to
 * start, which launches the system context and the session read together. From then on, update
 * gives each event to the handler of the current kind. A handler either continues with a model and
 * a command or completes with a transition for the caller. Restart is such a transition: it
 * carries the launch settings and the zone, so that a new run can skip the timezone step.
 */
#include "app/core/model/initializing/initializing_model.hpp"

#include <utility>

#include "app/core/effects/request.hpp"
#include "app/core/effects/storage/command.hpp"
#include "app/core/effects/storage/set_aside.hpp"
#include "app/core/effects/time/command.hpp"
#include "app/core/model/initializing/gathering.hpp"
#include "app/core/model/initializing/log_target.hpp"
#include "app/core/state_machine/route.hpp"
#include "lib/log/log.hpp"
#include "lib/variant/overloaded.hpp"

namespace orvella::model::initializing {

using effects::storage::files::layout::StorageRootDirectory;
using effects::time::timezone::TimezoneResponse;
using fulfilling_client_invalidation::FulfillingClientInvalidation;
using initialized::system::SelectedTimezone;
using runtime::Command;
using Outcome = InitializingModel::Outcome;

namespace {

// ResolvingTimezone::resolve.
InitializingModel::Started resolve_timezone(
    LaunchSettings launch, TimezoneResponse response,
    SelectedTimezone (*selected)(temporal::timezone::Timezone)) {
    // Pairs a model that failed before gathering began with a plain render command, as no work has
    // been started whose answer could come back.
    auto render = [](InitializingModel model) {
        return InitializingModel::Started{std::move(model), effects::render<InitializingEvent>()};
    };
    // No zone is passed to the failed kind on either error path here. start_again relies on this:
    // a missing zone tells it to resolve the timezone anew.
    if (const auto* failed = orvella::get_if<TimezoneResponse::Failed>(&response.value)) {
        return render(InitializingModel::failed(
            "Could not resolve the device timezone: " + failed->message, std::move(launch)));
    }
    // A resolved answer is still only a zone to be converted, and the conversion can fail. An
    // override takes the same path, so an unusable one ends in the failed kind too.
    auto zone = effects::time::timezone::to_temporal(
        orvella::get<TimezoneResponse::Resolved>(response.value).timezone);
    if (!zone) {
        return render(InitializingModel::failed(
            "Invalid startup timezone: " + temporal::error::to_string(zone.error()),
            std::move(launch)));
    }
    // The function passed in records whether the zone came from the device or from an override.
    // Everything before this point is the same for both.
    return InitializingModel::start(std::move(launch), selected(std::move(zone).value()));
}

// Matches the function pointer type that resolve_timezone expects, as does overridden_zone below.
// The two differ only in the origin they tag the zone with.
SelectedTimezone device_zone(temporal::timezone::Timezone zone) {
    return {SelectedTimezone::Device{std::move(zone)}};
}
SelectedTimezone overridden_zone(temporal::timezone::Timezone zone) {
    return {SelectedTimezone::Overridden{std::move(zone)}};
}

// Started and Continuing hold the same state and command. The conversion lets update return the
// result of a start, whether it led to gathering or to the failed kind.
Outcome from_started(InitializingModel::Started started) {
    return Outcome::Continuing{std::move(started.state), std::move(started.command)};
}

// Starts again from the failed kind's settings: with its zone when one was settled, else by
// resolving the device's zone.
Outcome start_again(InitializingModel::Failed failed, Command<InitializingEvent> command) {
    ORVELLA_LOG_INFO(log_target, "starting initialization again after a failure");
    // A failure of the timezone step left no zone, so the model goes back to resolving it and
    // stays in this phase. A failure after that step has one and completes with Restart instead.
    // In both cases the command passed in is kept.
    if (!failed.timezone) {
        auto started = InitializingModel::select_timezone(
            std::move(failed.launch), {effects::time::timezone::TimezoneSelection::Default{}});
        command.append(std::move(started.command));
        return Outcome::Continuing{std::move(started.state), std::move(command)};
    }
    return Outcome::Completing{
        {InitializingTransition::Restart{std::move(failed.launch), std::move(*failed.timezone)}},
        std::move(command)};
}

// The failure screen's ways on; every other event is logged and ignored.
Outcome update_failed(InitializingModel::Failed failed, InitializingEvent event) {
    // Built before failed is moved in any of the branches below, since it is derived from the
    // launch settings stored there.
    const effects::storage::path::StorageFilePath session =
        StorageRootDirectory::from_environment(failed.launch.environment.kind).current_session();
    if (orvella::holds_alternative<InitializingEvent::Retry>(event.value)) {
        return start_again(std::move(failed), Command<InitializingEvent>::done());
    }
    // After a credential failure the keyring flag is set and this event is not acted on: it falls
    // through to the warning at the end and the stored session stays in place.
    if (orvella::holds_alternative<InitializingEvent::SignInAgain>(event.value) &&
        !failed.keyring) {
        ORVELLA_LOG_INFO(log_target, "setting the stored session aside to sign in again");
        auto command = effects::storage::set_aside::set_aside<InitializingEvent>(
            session, [](effects::storage::response::StorageRenameResponse response) {
                return InitializingEvent{InitializingEvent::SessionSetAside{std::move(response)}};
            });
        // The model stays failed while the file is being moved. Only the SessionSetAside answer,
        // handled in the next branch, starts initialization again, so the new session read cannot
        // run ahead of the move.
        return Outcome::Continuing{InitializingModel(std::move(failed)), std::move(command)};
    }
    if (orvella::holds_alternative<InitializingEvent::SessionSetAside>(event.value)) {
        // Starts again even when nothing could be moved: the screen comes back while the cause
        // remains.
        return start_again(std::move(failed), effects::render<InitializingEvent>());
    }
    // The event has not been moved from on this path, so its text can still be logged. Late
    // answers from sub-states that were running when the failure came end up here.
    ORVELLA_LOG_WARN(
        log_target, "initializing event received after initialization failed: " + to_string(event));
    return Outcome::Continuing{InitializingModel(std::move(failed)),
                               effects::render<InitializingEvent>()};
}

}  // namespace

// Chooses by position in the variant, so the cases must follow the order in which the transition's
// alternatives are declared. A change of that order would give wrong texts without a compile
// error.
std::string display_text(const InitializingTransition& transition) {
    switch (transition.value.index()) {
        case 0:
            return "transitioning to authenticating";
        case 1:
            return "transitioning to authenticated";
        default:
            return "restarting after client invalidation fulfillment";
    }
}

// Defaulted here rather than in the class, so these members are generated in this source file and
// other code links to them.
InitializingModel::InitializingModel(InitializingModel&& other) noexcept = default;
InitializingModel& InitializingModel::operator=(InitializingModel&& other) noexcept = default;
InitializingModel::~InitializingModel() = default;

InitializingModel::Started InitializingModel::select_timezone(
    LaunchSettings launch, const effects::time::timezone::TimezoneSelection& selection) {
    using Selection = effects::time::timezone::TimezoneSelection;
    // An override is known already, so it needs no command for a lookup and the result is a
    // gathering or failed model straight away.
    if (const auto* overridden = orvella::get_if<Selection::Overridden>(&selection.value)) {
        return resolve_timezone(std::move(launch), {TimezoneResponse::Resolved{overridden->zone}},
                                overridden_zone);
    }
    // The device zone comes back as an event. The model waits in ResolvingTimezone, which keeps
    // the launch settings until update receives the answer.
    auto command =
        effects::time::command::resolve_timezone<InitializingEvent>([](TimezoneResponse response) {
            return InitializingEvent{InitializingEvent::TimezoneResolved{std::move(response)}};
        });
    return Started{InitializingModel(ResolvingTimezone{std::move(launch)}), std::move(command)};
}

InitializingModel::Started InitializingModel::start(LaunchSettings launch,
                                                    SelectedTimezone timezone) {
    ORVELLA_LOG_INFO(log_target, "starting initialization");
    auto system = system::InitializingSystemContext::start(
        launch.environment.api_base_url.value, initialized::system::launch_values(launch),
        timezone);
    // The read depends on nothing but the environment, so it runs beside the system context
    // instead of after it. Either may answer first.
    auto read = effects::storage::command::load<InitializingEvent>(
        StorageRootDirectory::from_environment(launch.environment.kind).current_session(),
        [](effects::storage::response::StorageReadResponse response) {
            return InitializingEvent{InitializingEvent::CurrentSessionRead{std::move(response)}};
        });
    auto command = Command<InitializingEvent>::all(std::move(system.command).map(lift_system),
                                                   std::move(read));
    // The list is positional and must match the member order of InitializingState. The optional
    // members start empty and are filled once the session read has answered, while the system slot
    // and the session slot already wait for the two commands above. Launch and timezone are moved
    // last, after the system context and the read path have been built from them.
    InitializingState state{std::nullopt,
                            std::nullopt,
                            SystemSlot::in_progress(std::move(system.state)),
                            std::nullopt,
                            decltype(InitializingState::current_session)::pending(),
                            std::move(launch),
                            std::move(timezone)};
    return Started{InitializingModel(std::move(state)), std::move(command)};
}

// The visit passes a reference into model.kind_. A branch may return the whole model only if it
// has taken nothing out of that kind; the branches that move from it build a new model from the
// result.
InitializingModel::Outcome InitializingModel::update(InitializingModel model,
                                                     InitializingEvent event) {
    return orvella::visit(
        Overloaded{
            [&](ResolvingTimezone& resolving) -> Outcome {
                auto* resolved = orvella::get_if<InitializingEvent::TimezoneResolved>(&event.value);
                if (resolved == nullptr) {
                    auto command = state_machine::route::invalid<InitializingEvent>(
                        "unrelated event received while resolving timezone");
                    return Outcome::Continuing{std::move(model), std::move(command)};
                }
                // Only the device lookup waits in this kind, since overrides are settled in
                // select_timezone, so the zone is tagged as the device's.
                return from_started(resolve_timezone(std::move(resolving.launch),
                                                     std::move(resolved->response), device_zone));
            },
            [&](FulfillingClientInvalidation& cleanup) -> Outcome {
                auto* answer =
                    orvella::get_if<InitializingEvent::FulfillingClientInvalidation>(&event.value);
                if (answer == nullptr) {
                    auto command = state_machine::route::invalid<InitializingEvent>(
                        "unrelated event received during invalidated-client cleanup");
                    return Outcome::Continuing{std::move(model), std::move(command)};
                }
                // Copied before the clean-up is moved into its own update. If it fails, its
                // transition is read only for a message, and the failed kind needs the settings
                // and the zone to start again.
                auto launch = cleanup.system().launch_settings();
                auto timezone = cleanup.system().timezone;
                auto outcome = FulfillingClientInvalidation::update(std::move(cleanup),
                                                                    std::move(answer->event))
                                   .map_event(lift_fulfilling);
                if (auto* kept = orvella::get_if<0>(&outcome.arm)) {
                    return stay(std::move(kept->state), std::move(kept->command));
                }
                auto& finished = orvella::get<1>(outcome.arm);
                using Done =
                    fulfilling_client_invalidation::FulfillingClientInvalidationTransition::Done;
                if (auto* done = orvella::get_if<Done>(&finished.transition.value)) {
                    // Finishing the clean-up does not lead on to sign-in directly: the phase
                    // completes with Restart, and a new run reads the stored session afresh. The
                    // braces fix the order, so the launch settings are read before the timezone is
                    // moved out of the same system.
                    return Outcome::Completing{
                        {InitializingTransition::Restart{done->system.launch_settings(),
                                                         std::move(done->system.timezone)}},
                        std::move(finished.command)};
                }
                using Failed =
                    fulfilling_client_invalidation::FulfillingClientInvalidationTransition::Failed;
                // Keyring keeps its default of false, so both of the failure screen's ways on stay
                // open after a failed clean-up.
                return fail(std::move(orvella::get<Failed>(finished.transition.value).message),
                            std::move(launch), std::move(timezone), std::move(finished.command));
            },
            [&](Failed& failed) -> Outcome {
                return update_failed(std::move(failed), std::move(event));
            },
            [&](InitializingState& gathering) -> Outcome {
                return update_gathering(std::move(gathering), std::move(event));
            },
        },
        model.kind_);
}

// Changes the current kind in place and issues no command. Each kind stores the setting somewhere
// else, and a kind left out here would carry the old value into the next step or a restart.
void InitializingModel::set_default_selection_behavior(
    workspace_activity::selection::DefaultSelectionBehavior behavior) {
    orvella::visit(
        [behavior](auto& current) {
            using Current = std::remove_cvref_t<decltype(current)>;
            if constexpr (std::is_same_v<Current, ResolvingTimezone> ||
                          std::is_same_v<Current, Failed>) {
                current.launch.default_selection_behavior = behavior;
            } else if constexpr (std::is_same_v<Current, InitializingState>) {
                current.launch.default_selection_behavior = behavior;
                // A context that is already ready has its own copy of the launch values and must
                // be changed too. One still running is not touched: update_system copies the value
                // from launch when it finishes.
                if (auto* ready = orvella::get_if<1>(&current.system.value)) {
                    ready->value.launch.default_selection_behavior = behavior;
                }
            } else if constexpr (std::is_same_v<Current, FulfillingClientInvalidation>) {
                current.set_default_selection_behavior(behavior);
            }
        },
        kind_);
}

std::string to_string(const InitializingEvent& event) {
    return orvella::visit(
        [](const auto& payload) -> std::string {
            using Payload = std::remove_cvref_t<decltype(payload)>;
            if constexpr (std::is_same_v<Payload, InitializingEvent::TimezoneResolved>) {
                return "timezone resolved";
            } else if constexpr (std::is_same_v<Payload, InitializingEvent::SystemContext>) {
                return "system context: " + system::to_string(payload.event);
            } else if constexpr (std::is_same_v<Payload, InitializingEvent::CurrentSessionRead>) {
                return "current session read: " +
                       effects::storage::response::to_string(payload.response);
            } else if constexpr (std::is_same_v<Payload, InitializingEvent::SecurityContext>) {
                return "security context: " + security::to_string(payload.event);
            } else if constexpr (std::is_same_v<Payload, InitializingEvent::EncryptedContext>) {
                return "encrypted context: " + encrypted::to_string(payload.event);
            } else if constexpr (std::is_same_v<Payload, InitializingEvent::Retry>) {
                return "retry";
            } else if constexpr (std::is_same_v<Payload, InitializingEvent::SignInAgain>) {
                return "sign in again";
            } else if constexpr (std::is_same_v<Payload, InitializingEvent::SessionSetAside>) {
                return "session set aside";
            } else {
                // Reached only for the clean-up's events, as the other alternatives are named
                // above. A new alternative without a branch of its own would also be logged with
                // this text.
                return "fulfilling client invalidation";
            }
        },
        event.value);
}

}  // namespace orvella::model::initializing
