/*
 * Moves the core from phase to phase: `update` matches an event to its handler, and the phase's
 * answer becomes the new value of `*phase_` plus a command whose events are wrapped back into
 * `Event`. The two phase updates move the model out of the variant and get back one of two arms,
 * the same phase kept or a transition to carry out. On a transition the finished phase's command
 * comes first, and a newly started phase's command is appended to it. `account_deleted_` sits
 * beside the phase because it must outlast the models that get replaced.
 */
#include "app/core/model/model.hpp"

#include <utility>

#include "app/core/effects/request.hpp"
#include "app/core/model/initialized/initialized_model.hpp"
#include "app/core/model/initializing/initializing_model.hpp"
#include "app/core/state_machine/route.hpp"
#include "lib/log/log.hpp"
#include "lib/variant/overloaded.hpp"

namespace orvella::model {

using initialized::InitializedModel;
using initialized::InitializedTransition;
using initializing::InitializingModel;
using initializing::InitializingTransition;
using runtime::Command;

namespace {

constexpr auto target = "model";

// Given to `map`, so that a command of the initializing phase yields outer events that `update`
// can route back to it.
Event lift_initializing(initializing::InitializingEvent event) {
    return Event{Event::Initializing{std::move(event)}};
}
Event lift_initialized(initialized::InitializedEvent event) {
    return Event{Event::Initialized{std::move(event)}};
}

// The values are matched to the fields of `LaunchSettings` by position, so both orders must change
// together. The timezone is left out and travels separately.
LaunchSettings launch_settings(const Event::Start& start) {
    return {start.environment, start.locale, start.shell_type, start.default_selection_behavior,
            start.autosave_timing};
}

}  // namespace

// `phase_` is set here and never reseated; later changes assign into the variant it points to, so
// it can be dereferenced without a null check.
Model::Model() : phase_(std::make_unique<Phase>()) {}

// Deleting `*phase_` needs both phase types complete, which they are here but not in the header.
Model::~Model() = default;

// The reference stays usable as long as the model lives, but the alternative behind it may change
// with the next `update`, so pointers into a phase must not be kept across one.
const Model::Phase& Model::phase() const {
    return *phase_;
}

Command<Event> Model::update(Event event) {
    return orvella::visit(
        Overloaded{
            [this](Event::Start&& payload) -> Command<Event> { return start(payload); },
            [this](Event::DefaultSelectionBehaviorChanged&& payload) -> Command<Event> {
                return update_default_selection_behavior(payload.behavior);
            },
            [this](Event::TimeChanged&&) -> Command<Event> { return update_time_changed(); },
            [this](Event::Initializing&& payload) -> Command<Event> {
                // This payload holds its event behind an indirection, hence the dereference; the
                // initialized payload below holds its event directly.
                return update_initializing(std::move(*payload.event));
            },
            [this](Event::Initialized&& payload) -> Command<Event> {
                return update_initialized(std::move(payload.event));
            },
        },
        std::move(event.value));
}

// There is no check of the current phase: a start event replaces whatever is running, and the old
// phase's model is dropped.
Command<Event> Model::start(const Event::Start& settings) {
    ORVELLA_LOG_INFO(target, "starting initialization");
    account_deleted_ = false;
    // Only a start event enters through `select_timezone`; restarts carry a timezone already and
    // call `InitializingModel::start` instead.
    auto started = InitializingModel::select_timezone(launch_settings(settings), settings.timezone);
    *phase_ = std::move(started.state);
    return std::move(started.command).map(lift_initializing);
}

// The value is set in place, without a phase update, and a render is requested. Before the start
// event there is no model to hold it, so the change is dropped without a render; the start event
// brings its own value.
Command<Event> Model::update_default_selection_behavior(
    workspace_activity::selection::DefaultSelectionBehavior behavior) {
    if (auto* initializing = orvella::get_if<InitializingModel>(phase_.get())) {
        initializing->set_default_selection_behavior(behavior);
        return effects::render<Event>();
    }
    if (auto* initialized = orvella::get_if<InitializedModel>(phase_.get())) {
        initialized->set_default_selection_behavior(behavior);
        return effects::render<Event>();
    }
    return Command<Event>::done();
}

Command<Event> Model::update_time_changed() {
    // Sent down the ordinary path for initialized events, so that a transition it causes is
    // carried out like any other.
    if (orvella::holds_alternative<InitializedModel>(*phase_)) {
        return update_initialized({initialized::InitializedEvent::SystemContext{
            {initialized::system::SystemContextEvent::TimeChanged{}}}});
    }
    ORVELLA_LOG_INFO(target, "ignoring time change before initialization completed");
    return Command<Event>::done();
}

Command<Event> Model::update_initializing(initializing::InitializingEvent event) {
    auto* current = orvella::get_if<InitializingModel>(phase_.get());
    if (current == nullptr) {
        // The text is built by a callable that captures `event` by reference, so it must run
        // before this function returns. The phase is left as it was.
        return state_machine::route::invalid<Event>([&event] {
            return "initializing event received outside initializing state: " +
                   initializing::to_string(event);
        });
    }
    // The model is moved out of the variant, which is then set to `NotStarted` so that no
    // moved-from model stays behind. From that point `current` dangles and must not be used; each
    // path below puts a real phase back.
    auto outcome = InitializingModel::update(std::move(*current), std::move(event));
    *phase_ = NotStarted{};
    if (auto* kept = orvella::get_if<0>(&outcome.arm)) {
        *phase_ = std::move(kept->state);
        return std::move(kept->command).map(lift_initializing);
    }
    auto& finished = orvella::get<1>(outcome.arm);
    // Logged before the visit below, which moves the transition's contents away.
    ORVELLA_LOG_INFO(target, initializing::display_text(finished.transition));
    auto command = std::move(finished.command).map(lift_initializing);
    orvella::visit(Overloaded{
                       [this, &command](InitializingTransition::Authenticating&& transition) {
                           // Reads and clears the flag in one step. After a restart with a deleted
                           // account this sign-in receives true, and a later one receives false
                           // unless a new restart sets the flag again.
                           auto started = InitializedModel::start_authenticating(
                               std::move(transition.system), std::move(transition.earlier),
                               transition.session_damaged, std::exchange(account_deleted_, false));
                           *phase_ = std::move(started.state);
                           command.append(std::move(started.command).map(lift_initialized));
                       },
                       [this, &command](InitializingTransition::Authenticated&& transition) {
                           // A session that starts signed in has no use for the flag, and it must
                           // not reach a later sign-in.
                           account_deleted_ = false;
                           auto started = InitializedModel::start_authenticated(
                               std::move(transition.system), std::move(transition.security),
                               std::move(transition.encrypted), std::move(transition.scope));
                           *phase_ = std::move(started.state);
                           command.append(std::move(started.command).map(lift_initialized));
                       },
                       [this, &command](InitializingTransition::Restart&& transition) {
                           // `account_deleted_` is deliberately not touched, so it survives this
                           // restart until a sign-in consumes it.
                           auto started = InitializingModel::start(std::move(transition.launch),
                                                                   std::move(transition.timezone));
                           *phase_ = std::move(started.state);
                           command.append(std::move(started.command).map(lift_initializing));
                       },
                   },
                   std::move(finished.transition.value));
    return command;
}

Command<Event> Model::update_initialized(initialized::InitializedEvent event) {
    auto* current = orvella::get_if<InitializedModel>(phase_.get());
    if (current == nullptr) {
        return state_machine::route::invalid<Event>(
            "initialized event received outside initialized state");
    }
    // Same hand-over as in `update_initializing`: `current` must not be used once the variant has
    // been reset.
    auto outcome = InitializedModel::update(std::move(*current), std::move(event));
    *phase_ = NotStarted{};
    if (auto* kept = orvella::get_if<0>(&outcome.arm)) {
        *phase_ = std::move(kept->state);
        return std::move(kept->command).map(lift_initialized);
    }
    auto& finished = orvella::get<1>(outcome.arm);
    auto command = std::move(finished.command).map(lift_initialized);
    orvella::visit(Overloaded{
                       [&](InitializedTransition::Restart& restart) {
                           ORVELLA_LOG_INFO(
                               target,
                               "restarting initialization after logout or client invalidation");
                           // Overwritten rather than combined with the old value: only the latest
                           // restart out of the initialized phase counts.
                           account_deleted_ = restart.account_deleted;
                           auto started = InitializingModel::start(std::move(restart.launch),
                                                                   std::move(restart.timezone));
                           *phase_ = std::move(started.state);
                           command.append(std::move(started.command).map(lift_initializing));
                       },
                       [&](InitializedTransition::Failed& failed) {
                           // The message is logged before it is moved into the failed phase. That
                           // phase also receives the launch settings and timezone, and since
                           // nothing is started, only the finished phase's own command is
                           // returned.
                           ORVELLA_LOG_ERROR(target, "initialized state failed",
                                             {{"message", failed.message}});
                           *phase_ = InitializingModel::failed(std::move(failed.message),
                                                               std::move(failed.restart.launch),
                                                               std::move(failed.restart.timezone));
                       },
                   },
                   finished.transition.value);
    return command;
}

}  // namespace orvella::model
