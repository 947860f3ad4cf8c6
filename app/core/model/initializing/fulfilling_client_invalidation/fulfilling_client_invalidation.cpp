/*
 * Runs the clean-up in two steps: `start` requests five removals at once, and `update` files each
 * answer in the slot of its removal. Because the answers may come in any order, `update` keeps no
 * step counter; after each answer it works out from the slots whether to fail, delete the marker,
 * finish or go on waiting. The state is moved through every call, and a completing outcome gives
 * none back: on success only the system context leaves it.
 */
#include "app/core/model/initializing/fulfilling_client_invalidation/fulfilling_client_invalidation.hpp"

#include <array>
#include <utility>

#include "app/core/effects/request.hpp"
#include "app/core/effects/secret/command.hpp"
#include "app/core/effects/storage/command.hpp"
#include "app/core/model/document_runtime_reset.hpp"
#include "app/core/state_machine/route.hpp"
#include "lib/log/log.hpp"

namespace orvella::model::initializing::fulfilling_client_invalidation {

using effects::secret::DeviceSecretKey;
using effects::secret::SecretDeleteResponse;
using effects::storage::response::StorageDeleteResponse;
using runtime::Command;
using Event = FulfillingClientInvalidationEvent;

namespace {

constexpr auto target = "model::initializing::fulfilling_client_invalidation";

// `wrap` is a plain function pointer, so the lambdas given for it cannot capture anything. Each
// one only tags the common SecretDeleteResponse with its own event type, by which `update` finds
// the slot.
Command<Event> delete_secret(DeviceSecretKey key, Event (*wrap)(SecretDeleteResponse)) {
    return effects::secret::command::delete_secret<Event>(std::move(key), wrap);
}

// Null both for a slot in progress and for one that succeeded, so null must not be read as
// success; `succeeded` answers that question.
const std::string* failure_of(const readiness::OperationSlot& slot) {
    const auto* result = slot.result();
    return result != nullptr && !*result ? &result->error() : nullptr;
}

// False while the answer is still due as well as after a failure.
bool succeeded(const readiness::OperationSlot& slot) {
    const auto* result = slot.result();
    return result != nullptr && *result;
}

}  // namespace

FulfillingClientInvalidation::Started FulfillingClientInvalidation::start(
    initialized::system::SystemContext system,
    const effects::storage::files::layout::LocalClientScope& scope) {
    ORVELLA_LOG_INFO(target, "resuming permanent invalidated-client cleanup");
    // None of the five removals needs the result of another, so they are sent together. All five
    // are requested on every start, whatever an earlier run already removed.
    auto command = Command<Event>::all(
        reset_document_runtime().map([](DocumentRuntimeReset error) {
            return Event{Event::RuntimeReset{std::move(error)}};
        }),
        delete_secret(DeviceSecretKey::client_token(scope),
                      [](SecretDeleteResponse response) {
                          return Event{Event::ClientTokenDeleted{std::move(response)}};
                      }),
        delete_secret(DeviceSecretKey::client_access_state(scope),
                      [](SecretDeleteResponse response) {
                          return Event{Event::ClientAccessStateDeleted{std::move(response)}};
                      }),
        delete_secret(DeviceSecretKey::encryption_passphrase(scope),
                      [](SecretDeleteResponse response) {
                          return Event{Event::PassphraseDeleted{std::move(response)}};
                      }),
        effects::storage::command::remove_dir<Event>(
            scope.account_directory(),
            [](StorageDeleteResponse response) {
                return Event{Event::AccountDirectoryRemoved{std::move(response)}};
            }),
        effects::render<Event>());
    // Of the scope only the environment is kept: it is all `update` needs later to find the
    // marker, whose path comes from the storage root and not from the account directory.
    return Started{FulfillingClientInvalidation(std::move(system), scope.environment),
                   std::move(command)};
}

std::optional<std::string> FulfillingClientInvalidation::first_failure() const {
    // The array's order decides which error wins if several slots have failed. `update` looks here
    // after every answer and ends on the first failure, so in a run at most one slot is failed.
    const std::array slots{&runtime_reset_, &client_token_delete_, &client_access_state_delete_,
                           &passphrase_delete_, &account_directory_removal_};
    for (const auto* slot : slots) {
        if (const auto* failure = failure_of(*slot)) {
            return *failure;
        }
    }
    if (marker_removal_) {
        if (const auto* failure = failure_of(*marker_removal_)) {
            return *failure;
        }
    }
    return std::nullopt;
}

// Leaves the marker's slot out, because this result decides whether the marker may be deleted at
// all.
bool FulfillingClientInvalidation::removals_succeeded() const {
    return succeeded(runtime_reset_) && succeeded(client_token_delete_) &&
           succeeded(client_access_state_delete_) && succeeded(passphrase_delete_) &&
           succeeded(account_directory_removal_);
}

FulfillingClientInvalidation::Outcome FulfillingClientInvalidation::update(
    FulfillingClientInvalidation state, Event event) {
    using Transition = FulfillingClientInvalidationTransition;
    // No marker delete is outstanding, so there is no slot for this answer: the last arm of the
    // visit below would dereference an empty optional. The event is dropped with a warning and the
    // state goes on unchanged.
    if (orvella::holds_alternative<Event::MarkerRemoved>(event.value) && !state.marker_removal_) {
        auto command = state_machine::route::invalid<Event>(
            "invalidation-marker response before account cleanup completed");
        return Outcome::Continuing{std::move(state), std::move(command)};
    }
    orvella::visit(
        [&state](auto&& answer) {
            using Answer = std::remove_cvref_t<decltype(answer)>;
            if constexpr (std::is_same_v<Answer, Event::RuntimeReset>) {
                // The reset reports an optional error instead of a delete response, so its slot is
                // filled here by hand: the error's text, or an empty Result for success.
                state.runtime_reset_ = answer.error ? Slot::failed(answer.error->to_string())
                                                    : Slot::done(Result<void, std::string>{});
            } else if constexpr (std::is_same_v<Answer, Event::ClientTokenDeleted>) {
                readiness::resolve_secret_delete(state.client_token_delete_,
                                                 std::move(answer.response));
            } else if constexpr (std::is_same_v<Answer, Event::ClientAccessStateDeleted>) {
                readiness::resolve_secret_delete(state.client_access_state_delete_,
                                                 std::move(answer.response));
            } else if constexpr (std::is_same_v<Answer, Event::PassphraseDeleted>) {
                readiness::resolve_secret_delete(state.passphrase_delete_,
                                                 std::move(answer.response));
            } else if constexpr (std::is_same_v<Answer, Event::AccountDirectoryRemoved>) {
                readiness::resolve_storage_delete(state.account_directory_removal_,
                                                  std::move(answer.response));
            } else {
                // Only MarkerRemoved reaches this arm, and the check at the top has made sure that
                // the optional holds a slot.
                readiness::resolve_storage_delete(*state.marker_removal_,
                                                  std::move(answer.response));
            }
        },
        std::move(event.value));

    // Failure is tested before anything else, so one failed answer ends the clean-up without
    // waiting for the rest. The cause goes to the log, while the transition carries a fixed
    // message.
    if (auto failure = state.first_failure()) {
        ORVELLA_LOG_ERROR(target, "permanent local account cleanup failed; marker retained",
                          {{"error", *failure}});
        return Outcome::Completing::rendering(Transition{
            Transition::Failed{"Orvella could not finish removing invalidated client data"}});
    }
    // True once, on the answer that completes the five. Filling the slot before returning keeps a
    // later call from requesting the delete again, and lets the marker's answer pass the check at
    // the top.
    if (!state.marker_removal_ && state.removals_succeeded()) {
        ORVELLA_LOG_INFO(target, "local client material deleted; removing invalidation marker");
        state.marker_removal_ = Slot::in_progress();
        const auto marker = effects::storage::files::layout::StorageRootDirectory::from_environment(
                                state.environment_)
                                .current_session();
        auto command = effects::storage::command::delete_file<Event>(
            marker, [](StorageDeleteResponse response) {
                return Event{Event::MarkerRemoved{std::move(response)}};
            });
        return Outcome::Continuing{std::move(state), std::move(command)};
    }
    if (state.marker_removal_ && succeeded(*state.marker_removal_)) {
        return Outcome::Completing::rendering(
            Transition{Transition::Done{std::move(state.system_)}});
    }
    // An answer is still due: one of the removals, or the marker's if its delete is under way.
    return Outcome::continuing(std::move(state));
}

}  // namespace orvella::model::initializing::fulfilling_client_invalidation
