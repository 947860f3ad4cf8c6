/*
 * Turns the gathered initialization state into the next step by trying an ordered table of
 * predicates and building the matching resolution. `resolve` takes the state by value, asks
 * `decide` for a decision, then moves the contexts out of the slots that the matching row has
 * proved ready. The table and the switch depend on each other: a case dereferences what its row
 * has checked, so the two must change together. While nothing is settled, the whole state goes
 * back to the caller inside KeepGathering.
 */
#include "app/core/model/initializing/initializing_state.hpp"

#include <utility>

#include "app/core/model/initializing/log_target.hpp"
#include "lib/log/log.hpp"

namespace orvella::model::initializing {

namespace {

enum class Decision {
    KeepGathering,
    Authenticated,
    FulfilClientInvalidation,
    Authenticating,
    // A security context without an encrypted context: signed out, both dropped.
    AuthenticatingWithoutCredentials,
};

template <class Slot>
bool ready(const std::optional<Slot>& slot) {
    // An absent slot counts as not ready, the same as one still working.
    return slot && slot->is_ready();
}

// The ready value of a slot that holds an optional context, or null.
template <class Slot>
const auto* context_in(const std::optional<Slot>& slot) {
    using Value = std::remove_cvref_t<decltype(orvella::get<1>(slot->value).value)>;
    // Null stands for three cases: slot absent, slot not ready, and slot ready without a context.
    // A row that must tell them apart has to come after the rows that rule out the first two.
    const typename Value::value_type* none = nullptr;
    if (!ready(slot)) {
        return none;
    }
    const auto& value = orvella::get<1>(slot->value).value;
    return value ? &*value : none;
}

bool session_has_scope(const InitializingState& state) {
    const auto* session = state.current_session.ready_value();
    return session != nullptr && session->has_value();
}

struct Row {
    bool (*matches)(const InitializingState&);
    Decision decision;
};

// Rows are tried in order; the first that matches decides.
constexpr Row decision_table[] = {
    {[](const InitializingState& state) { return !state.system.is_ready(); },
     Decision::KeepGathering},
    {[](const InitializingState& state) {
         return session_has_scope(state) && context_in(state.security) != nullptr &&
                context_in(state.encrypted) != nullptr;
     },
     Decision::Authenticated},
    {[](const InitializingState& state) {
         // Must stand before the row for an absent security slot: this one also requires that slot
         // to be absent, so further down it could not match.
         return orvella::holds_alternative<InitializationValue<
                    std::optional<effects::storage::files::layout::LocalClientScope>>::Cleared>(
                    state.current_session.value) &&
                state.invalidated_scope.has_value() && !state.security && !state.encrypted;
     },
     Decision::FulfilClientInvalidation},
    {[](const InitializingState& state) { return !state.security.has_value(); },
     Decision::KeepGathering},
    {[](const InitializingState& state) {
         // Past this row both slots are ready, so a null from context_in can only mean that there
         // is no context.
         return !ready(state.security) || !ready(state.encrypted);
     },
     Decision::KeepGathering},
    {[](const InitializingState& state) { return context_in(state.security) == nullptr; },
     Decision::Authenticating},
    {[](const InitializingState& state) { return context_in(state.encrypted) != nullptr; },
     Decision::KeepGathering},
    {[](const InitializingState&) { return true; }, Decision::AuthenticatingWithoutCredentials},
};

Decision decide(const InitializingState& state) {
    for (const auto& row : decision_table) {
        if (row.matches(state)) {
            return row.decision;
        }
    }
    // Not reached, since the last row matches every state; it gives the function a return on each
    // path.
    return Decision::KeepGathering;
}

template <class Slot>
auto take_ready(std::optional<Slot>& slot) {
    // Needs a ready slot and leaves a moved-from value in it, so each slot is taken once.
    return std::move(orvella::get<1>(slot->value).value);
}

// The encrypted context read for the current session's scope, with that scope; none when no
// identity was read.
std::optional<initialized::authenticating::EarlierClient> earlier_client(InitializingState& state) {
    // The Authenticating decision comes only after both slots are ready, which is what lets this
    // be taken without a check.
    auto encrypted = take_ready(state.encrypted);
    const auto* scope = state.current_session.ready_value();
    if (!encrypted || scope == nullptr || !scope->has_value()) {
        return std::nullopt;
    }
    return initialized::authenticating::EarlierClient{std::move(*encrypted), **scope};
}

}  // namespace

Resolution resolve(InitializingState state) {
    switch (decide(state)) {
        case Decision::KeepGathering:
            return {Resolution::KeepGathering{std::move(state)}};
        case Decision::Authenticated:
            ORVELLA_LOG_INFO(log_target, "transitioning to authenticated with security context");
            // The matching row has shown a ready scope and both contexts, so each dereference here
            // has a value.
            return {Resolution::Authenticated{std::move(orvella::get<1>(state.system.value).value),
                                              std::move(*take_ready(state.security)),
                                              std::move(*take_ready(state.encrypted)),
                                              std::move(**state.current_session.ready_value())}};
        case Decision::FulfilClientInvalidation:
            return {Resolution::FulfilClientInvalidation{
                std::move(orvella::get<1>(state.system.value).value),
                std::move(*state.invalidated_scope)}};
        case Decision::Authenticating:
            ORVELLA_LOG_INFO(log_target, "no security context, transitioning to authenticating");
            return {Resolution::Authenticating{std::move(orvella::get<1>(state.system.value).value),
                                               earlier_client(state), state.session_damaged}};
        case Decision::AuthenticatingWithoutCredentials:
            ORVELLA_LOG_WARN(log_target,
                             "security context present but encryption context missing — treating "
                             "as unauthenticated");
            return {Resolution::Authenticating{std::move(orvella::get<1>(state.system.value).value),
                                               std::nullopt}};
    }
    return {Resolution::KeepGathering{std::move(state)}};
}

}  // namespace orvella::model::initializing
