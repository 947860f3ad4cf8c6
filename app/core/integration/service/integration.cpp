/*
 * Takes integration events, runs the query or command in them and files a response under the
 * request's id until it is acknowledged or its timer runs out. A query is answered at once. A
 * command may first wait for a confirmation, the current time, an avatar or the storing of its
 * edit, and a separate map holds the ids at each of these stages. The methods change those maps
 * and return effects, such as timers and renders, for the caller to run. `update` is the way in
 * for events, while `stored`, `not_stored`, `avatar_started` and `avatar_settled` report progress
 * from outside.
 */
#include "app/core/integration/service/integration.hpp"

#include "app/core/effects/render.hpp"
#include "app/core/effects/request.hpp"
#include "app/core/effects/time/command.hpp"
#include "app/core/integration/command/destructive.hpp"
#include "app/core/integration/command/runtime.hpp"
#include "lib/log/log.hpp"
#include "lib/variant/overloaded.hpp"

namespace orvella::integration::integration {

namespace {

constexpr auto integration_log_target = "integration::integration";
constexpr std::uint64_t nanos_per_second = 1'000'000'000;
// Five seconds, or 5,000,000,000 nanoseconds. That is more than 32 bits can hold, which is why the
// factor is a 64-bit integer.
constexpr effects::time::Duration answer_lifetime{5 * nanos_per_second};
// Ten minutes for a person to decide, far longer than the answer that announces the confirmation
// is kept.
constexpr effects::time::Duration confirmation_lifetime{600 * nanos_per_second};

using command::CommandFailure;
using request::RequestId;
using snapshots::confirmation::ConfirmationIdValue;
using snapshots::confirmation::ConfirmationReason;
using Command = Integration::Command;

// The pointer leads into `outcome` and is valid only as long as that is. Null means the outcome is
// not an elapsed timer.
const effects::time::TimerId* elapsed_timer(const effects::time::TimeResponse& outcome) {
    if (const auto* elapsed =
            orvella::get_if<effects::time::TimeResponse::DurationElapsed>(&outcome.value)) {
        return &elapsed->id;
    }
    return nullptr;
}

IntegrationEvent timer_event(const RequestId& id, effects::time::TimeResponse outcome) {
    return IntegrationEvent{IntegrationEvent::TimerElapsed{id, std::move(outcome)}};
}

// The callback holds its own copy of the id, because it runs long after this call has returned.
Command start_timer(effects::time::TimerId timer, effects::time::Duration lifetime,
                    const RequestId& id) {
    return effects::time::command::notify_after<IntegrationEvent>(
        timer, lifetime,
        [id](effects::time::TimeResponse outcome) { return timer_event(id, std::move(outcome)); });
}

// The reply to a clear comes back as a `TimerElapsed` event too, so `timer_elapsed` has to tell
// the outcomes apart.
Command clear_timer(effects::time::TimerId timer, const RequestId& id) {
    return effects::time::command::clear<IntegrationEvent>(
        timer,
        [id](effects::time::TimeResponse outcome) { return timer_event(id, std::move(outcome)); });
}

Response failed(CommandFailure failure) {
    return {Response::CommandFailed{std::move(failure)}};
}

query::ReadContext read_context(const ServiceContext& context) {
    const auto& store = context.store;
    return {store.projections(), store.today(), store.time_zone(), context.avatars};
}

// The answer of a command carried out: what it changed, read afresh, or done.
Response carried_out(const command::CommandCompletion& completion, const ServiceContext& context) {
    const auto* follow_up = orvella::get_if<query::QueryRequest>(&completion.outcome);
    if (follow_up == nullptr) {
        // `complete` has already answered a failure, so with no follow-up read the outcome is
        // expected to be `Nothing`.
        static_cast<void>(orvella::get<command::CommandCompletion::Nothing>(completion.outcome));
        return {Response::Done{}};
    }
    auto answer = query::read(*follow_up, read_context(context));
    // A changed user gets a response of its own, which also tells whether an avatar is still being
    // worked on. Other follow-up reads go out as plain answers.
    if (auto* user = orvella::get_if<query::QueryAnswer::User>(&answer.value)) {
        return {Response::UserEdited{std::move(user->user), completion.avatar_pending}};
    }
    return {Response::Answered{std::move(answer)}};
}

}  // namespace

// Looks through every stage a request can be in, so one id cannot be worked on twice. An id is
// free again once it has left all five maps; one that awaits confirmation stays taken even after
// its answer was acknowledged.
bool Integration::contains(const RequestId& id) const {
    if (responses_.contains(id) || held_.contains(id) || awaiting_avatar_.contains(id) ||
        processing_.contains(id) || pending_.contains(id)) {
        ORVELLA_LOG_WARN(integration_log_target, "rejecting duplicate integration request",
                         {{"id", request::debug_string(id)}});
        return true;
    }
    return false;
}

Command Integration::retain(const RequestId& id, Response response) {
    const auto timer = effects::time::command::next_timer_id();
    auto command = start_timer(timer, answer_lifetime, id);
    // The response is copied here, because the branch below still needs it if the id turns out to
    // be taken.
    auto [entry, inserted] = responses_.try_emplace(id, RetainedResponse{response, timer});
    if (!inserted) {
        // Stops the replaced answer's timer. Should it elapse anyway, its id no longer matches and
        // the new answer stays.
        command.append(clear_timer(entry->second.timer, id));
        entry->second = {std::move(response), timer};
    }
    command.append(effects::render<IntegrationEvent>());
    return command;
}

Command Integration::retain_when_stored(const RequestId& id, Response response,
                                        const ServiceContext& context) {
    // With no way to ask for an edit generation there is nothing to wait for, so the answer is
    // filed at once.
    if (!context.edit_generation) {
        return retain(id, std::move(response));
    }
    held_.insert_or_assign(id, HeldResponse{std::move(response), context.edit_generation()});
    return Command::done();
}

Command Integration::stored(std::uint64_t generation) {
    return file_held(generation, std::nullopt);
}

// The held responses covered by this generation are discarded, and each of their requests gets the
// storage failure instead.
Command Integration::not_stored(std::uint64_t generation,
                                effects::storage::StorageFailureKind kind) {
    return file_held(generation, failed({CommandFailure::NotStored{kind}}));
}

Command Integration::file_held(std::uint64_t generation, const std::optional<Response>& instead) {
    auto command = Command::done();
    for (auto held = held_.begin(); held != held_.end();) {
        // Storing a generation covers the earlier ones too. An answer held at generation 7 stays
        // through `stored(6)` and is released by `stored(7)` or `stored(9)`.
        if (held->second.generation <= generation) {
            command.append(
                retain(held->first, instead ? *instead : std::move(held->second.response)));
            // Erased only after `retain`, which is given a reference to the key. The returned
            // iterator carries the loop on.
            held = held_.erase(held);
        } else {
            ++held;
        }
    }
    return command;
}

Command Integration::avatar_started(const RequestId& id,
                                    std::optional<effects::document::DocumentTrace> trace) {
    const auto waiting = awaiting_avatar_.find(id);
    if (waiting == awaiting_avatar_.end()) {
        return Command::done();
    }
    // No trace means the avatar work did not start, so no settling will follow and the request is
    // answered now.
    if (!trace) {
        awaiting_avatar_.erase(waiting);
        return retain(id, failed({CommandFailure::Unavailable{}}));
    }
    waiting->second.trace = std::move(trace);
    return Command::done();
}

Command Integration::avatar_settled(const effects::document::DocumentTrace& trace,
                                    const std::optional<std::string>& refusal,
                                    std::uint64_t edit_generation) {
    // The map is keyed by request, so the trace has to be searched for. An entry whose trace has
    // not been set by `avatar_started` matches nothing.
    const auto waiting =
        std::find_if(awaiting_avatar_.begin(), awaiting_avatar_.end(),
                     [&](const auto& entry) { return entry.second.trace == trace; });
    if (waiting == awaiting_avatar_.end()) {
        return Command::done();
    }
    // The id is copied and the response moved out before the erase destroys both.
    const auto id = waiting->first;
    auto response = std::move(waiting->second.response);
    awaiting_avatar_.erase(waiting);
    if (refusal) {
        return retain(id, failed({CommandFailure::AvatarRefused{*refusal}}));
    }
    // A settled avatar is not yet a stored one: the answer now waits for this generation like any
    // other edit.
    held_.insert_or_assign(id, HeldResponse{std::move(response), edit_generation});
    return Command::done();
}

// Releases the answer before its time. An id without an answer is ignored, as when the timer came
// first, and a confirmation open under the same id stays open.
Command Integration::acknowledge(const RequestId& id) {
    const auto found = responses_.find(id);
    if (found == responses_.end()) {
        return Command::done();
    }
    auto command = clear_timer(found->second.timer, id);
    responses_.erase(found);
    command.append(effects::render<IntegrationEvent>());
    return command;
}

Command Integration::timer_elapsed(const RequestId& id,
                                   const effects::time::TimeResponse& outcome) {
    const auto* timer = elapsed_timer(outcome);
    if (timer == nullptr) {
        return Command::done();
    }
    // One request can own two timers, so the timer id decides which entry goes. For a command that
    // needs confirming, the answer goes after 5 seconds and the pending confirmation after 600. A
    // timer that matches neither is out of date and changes nothing.
    if (const auto answer = responses_.find(id);
        answer != responses_.end() && answer->second.timer == *timer) {
        responses_.erase(answer);
        return effects::render<IntegrationEvent>();
    }
    if (const auto pending = pending_.find(id);
        pending != pending_.end() && pending->second.timer == *timer) {
        // An expired confirmation leaves silently: confirming it later finds nothing.
        pending_.erase(pending);
    }
    return Command::done();
}

Command Integration::register_pending_confirmation(
    const RequestId& id, command::Confirming confirming, ConfirmationReason reason,
    snapshots::confirmation::Consequences consequences) {
    auto command = Command::done();
    const auto subject = confirming.subject();
    // Keeps at most one open confirmation for a subject. Asking again withdraws the earlier one,
    // and using that one later is answered as expired.
    for (auto pending = pending_.begin(); pending != pending_.end();) {
        if (pending->second.confirming.subject() == subject) {
            command.append(clear_timer(pending->second.timer, pending->first));
            pending = pending_.erase(pending);
        } else {
            ++pending;
        }
    }
    const auto confirmation = ConfirmationIdValue::from_uuid(primitives::uuid::Uuid::generate_v4());
    const auto timer = effects::time::command::next_timer_id();
    command.append(start_timer(timer, confirmation_lifetime, id));
    // The consequences are copied here and moved into the response below, so the order matters.
    // The kept copy is what `confirm` later passes on as the preview.
    pending_.insert_or_assign(
        id, PendingConfirmation{std::move(confirming), confirmation, consequences, timer});
    command.append(retain(
        id, {Response::ConfirmationRequired{confirmation, reason, std::move(consequences)}}));
    return command;
}

// Hands the confirmation over together with its running timer, which the caller must clear or put
// back. When it returns nothing, the refusal is already filed and `command` holds its effects.
std::optional<std::pair<RequestId, PendingConfirmation>> Integration::take_confirmation(
    const RequestId& id, const ConfirmationIdValue& confirmation,
    const snapshots::confirmation::ConfirmationTarget& target, Command& command) {
    // Searched by confirmation and not by request id, because a confirm or decline arrives under a
    // new id of its own.
    const auto found = std::find_if(pending_.begin(), pending_.end(), [&](const auto& pending) {
        return pending.second.confirmation.as_str() == confirmation.as_str();
    });
    if (found == pending_.end()) {
        command = retain(id, failed({CommandFailure::ConfirmationExpired{}}));
        return std::nullopt;
    }
    // A wrong target leaves the confirmation in place, so it can still be used with the right one.
    if (found->second.confirming.change != target) {
        command = retain(id, failed({CommandFailure::ConfirmationMismatch{}}));
        return std::nullopt;
    }
    auto taken = std::make_pair(found->first, std::move(found->second));
    pending_.erase(found);
    return taken;
}

Command Integration::decline(const RequestId& id, const IntegrationEvent::Decline& decline) {
    auto command = Command::done();
    auto taken = take_confirmation(id, decline.confirmation, decline.target, command);
    if (!taken) {
        return command;
    }
    // The timer belongs to the request that asked for confirmation, while the response below goes
    // to the request that declined.
    command = clear_timer(taken->second.timer, taken->first);
    command.append(retain(id, {Response::Declined{}}));
    return command;
}

Command Integration::confirm(const RequestId& id, const IntegrationEvent::Confirm& confirm,
                             const ServiceContext& context) {
    auto command = Command::done();
    auto taken = take_confirmation(id, confirm.confirmation, confirm.target, command);
    if (!taken) {
        return command;
    }
    auto& [key, pending] = *taken;
    auto confirmed = command::destructive::confirm(pending.confirming, pending.preview,
                                                   confirm.next_action, context.store);
    return orvella::visit(
        [&](auto& result) -> Command {
            using R = std::decay_t<decltype(result)>;
            if constexpr (std::is_same_v<R, command::Confirmed::KeptPending>) {
                // Put back under its old key with its timer untouched, so the confirmation can be
                // tried again within what is left of its ten minutes.
                pending_.insert_or_assign(key, std::move(pending));
                return retain(id, failed(std::move(result.failure)));
            } else if constexpr (std::is_same_v<R, command::Confirmed::ImpactChanged>) {
                auto changed = clear_timer(pending.timer, key);
                // The new confirmation is registered under the confirming request's id, with a new
                // identifier and a full ten minutes. The old identifier is expired from here on.
                changed.append(register_pending_confirmation(id, std::move(pending.confirming),
                                                             ConfirmationReason::ImpactChanged,
                                                             std::move(result.consequences)));
                return changed;
            } else {
                auto finished = clear_timer(pending.timer, key);
                finished.append(complete(id, result.completion, context));
                return finished;
            }
        },
        confirmed.value);
}

Command Integration::command(const RequestId& id, const commands::request::CommandRequest& request,
                             const ServiceContext& context) {
    using R = commands::request::CommandRequest;
    const bool overwrites_onboarding =
        orvella::holds_alternative<R::CompleteOnboarding>(request.value) ||
        orvella::holds_alternative<R::SetGroups>(request.value);
    // Checked before the command is executed, so a refused request leaves the store as it was.
    if (overwrites_onboarding && context.unsaved_onboarding_edits) {
        return retain(id, failed({CommandFailure::UnsavedEdits{}}));
    }
    auto progress = command::CommandRuntime::execute(request, context.store, context.locale);
    return orvella::visit(
        Overloaded{
            [&](command::CommandProgress::AwaitingConfirmation& awaiting) -> Command {
                return register_pending_confirmation(id, std::move(awaiting.confirming),
                                                     ConfirmationReason::Requested,
                                                     std::move(awaiting.preview));
            },
            [&](command::CommandProgress::WaitingForTime& waiting) -> Command {
                // Filed before the time is requested, since `time_fetched` looks the work up by
                // this id.
                processing_.insert_or_assign(id, std::move(waiting.processing));
                return effects::time::command::now_instant<IntegrationEvent>(
                    [id](temporal::time::Instant now) {
                        return IntegrationEvent{IntegrationEvent::TimeFetched{id, now}};
                    });
            },
            [&](command::CommandProgress::Finished& finished) -> Command {
                return complete(id, finished.completion, context);
            },
        },
        progress.value);
}

Command Integration::time_fetched(const RequestId& id, temporal::time::Instant now,
                                  const ServiceContext& context) {
    // Takes the entry out of the map while keeping it alive for `finish`. A second time event for
    // the id, or one that arrives after `end`, finds nothing and is ignored.
    auto waiting = processing_.extract(id);
    if (waiting.empty()) {
        return Command::done();
    }
    return complete(id, std::move(waiting.mapped()).finish(now, context.store), context);
}

Command Integration::complete(const RequestId& id, const command::CommandCompletion& completion,
                              const ServiceContext& context) {
    // Queued before the outcome is looked at, so an avatar change is passed on even if the
    // completion carries a failure.
    if (completion.avatar) {
        avatar_changes_.push_back({id, *completion.avatar});
    }
    if (const auto* failure = orvella::get_if<CommandFailure>(&completion.outcome)) {
        return retain(id, failed(*failure));
    }
    // The answer is read now, right after the change, though it may be released later. Edits made
    // while it waits do not show in it.
    auto response = carried_out(completion, context);
    if (completion.avatar_pending) {
        // The trace is still unknown here; `avatar_started` fills it in or gives the request up.
        awaiting_avatar_.insert_or_assign(id, AvatarWait{std::move(response), std::nullopt});
        return Command::done();
    }
    return retain_when_stored(id, std::move(response), context);
}

// Collects the clears before emptying the maps, which hold the only timer ids. The requests still
// waiting get no answer.
Command Integration::end() {
    auto command = Command::done();
    for (const auto& [id, retained] : responses_) {
        command.append(clear_timer(retained.timer, id));
    }
    for (const auto& [id, pending] : pending_) {
        command.append(clear_timer(pending.timer, id));
    }
    responses_.clear();
    held_.clear();
    awaiting_avatar_.clear();
    pending_.clear();
    processing_.clear();
    avatar_changes_.clear();
    return command;
}

// Events that open a request are checked for a repeated id first; a repeat is dropped without
// touching the first one's answer. Acknowledgements, times and timers refer to an id already in
// use, so that check would reject them.
Command Integration::update(IntegrationEvent event, const ServiceContext& context) {
    using E = IntegrationEvent;
    return orvella::visit(
        [&](auto&& payload) -> Command {
            using T = std::decay_t<decltype(payload)>;
            if constexpr (std::is_same_v<T, E::Query>) {
                const auto id = RequestId::from(payload.id);
                if (contains(id)) {
                    return Command::done();
                }
                return retain(
                    id, {Response::Answered{query::read(payload.request, read_context(context))}});
            } else if constexpr (std::is_same_v<T, E::Command>) {
                const auto id = RequestId::from(payload.id);
                if (contains(id)) {
                    return Command::done();
                }
                return command(id, *payload.request, context);
            } else if constexpr (std::is_same_v<T, E::Acknowledge>) {
                return acknowledge(RequestId::from(payload.id));
            } else if constexpr (std::is_same_v<T, E::Confirm>) {
                const auto id = RequestId::from(payload.id);
                if (contains(id)) {
                    return Command::done();
                }
                return confirm(id, payload, context);
            } else if constexpr (std::is_same_v<T, E::Decline>) {
                const auto id = RequestId::from(payload.id);
                if (contains(id)) {
                    return Command::done();
                }
                return decline(id, payload);
            } else if constexpr (std::is_same_v<T, E::TimeFetched>) {
                return time_fetched(payload.id, payload.now, context);
            } else {
                // The last branch takes whatever is not named above, which is the timer event. A
                // new kind of event needs its own branch before it.
                return timer_elapsed(payload.id, payload.outcome);
            }
        },
        std::move(event.value));
}

}  // namespace orvella::integration::integration
