/*
 * Persists an accepted session as a state machine that returns its work as commands:
 * start_for_scope gives the first state and commands, and the answers come back as events to
 * update. Write results are recorded in slots of the state, and check_readiness then reads the
 * slots to decide whether to wait, fail, publish or complete. The snapshot takes two hops, a time
 * request and then the cloud.toml write, while the keychain writes go out directly. The
 * current-session write is issued from check_readiness alone, so the keychain and cloud.toml
 * replies may arrive in any order.
 */
#include "app/core/model/initialized/authenticating/store/storing_security_context.hpp"

#include <utility>

#include "app/core/effects/request.hpp"
#include "app/core/effects/secret/command.hpp"
#include "app/core/effects/storage/command.hpp"
#include "app/core/effects/time/command.hpp"
#include "lib/log/log.hpp"
#include "lib/variant/overloaded.hpp"

namespace orvella::model::initialized::authenticating::store {

using effects::secret::DeviceSecret;
using effects::secret::DeviceSecretKey;
using effects::storage::files::CloudFile;
using effects::storage::response::StorageWriteResponse;
using Event = StoringSecurityContextEvent;
using runtime::Command;

namespace {

constexpr auto target = "model::initialized::authenticating::store";

Command<Event> store_secret(DeviceSecret secret) {
    return effects::secret::command::store<Event>(
        std::move(secret), [](effects::secret::SecretStoreResponse response) {
            return Event{Event::SecretStoreResponse{std::move(response)}};
        });
}

// The snapshot travels inside the continuation, not in the state, and comes back in the same event
// as the instant. The lambda is mutable because it moves its captured snapshot out, so it can
// deliver the snapshot once.
Command<Event> timestamp(api::client::ClientSnapshot snapshot) {
    return effects::time::command::now_instant<Event>(
        [snapshot = std::move(snapshot)](temporal::time::Instant now) mutable {
            return Event{Event::CloudSnapshotTimestamped{now, std::move(snapshot)}};
        });
}

// The write's failure text, if it failed.
const std::string* write_failure(const StorageWriteResponse& response) {
    // The returned pointer refers into the response, so a caller must use or copy the text while
    // the event that holds the response is alive.
    const auto* failed = orvella::get_if<StorageWriteResponse::WriteError>(&response.value);
    return failed ? &failed->message : nullptr;
}

// The failure a slot recorded, if any.
template <class S>
const std::string* slot_failure(const S& slot) {
    // Null covers both a pending slot and a successful one. check_readiness therefore asks
    // is_in_progress separately before it treats a slot as done.
    const auto* result = slot.result();
    return result != nullptr && !*result ? &result->error() : nullptr;
}

}  // namespace

std::string to_string(const StoringSecurityContextEvent& event) {
    // The names are picked by the variant's index, so they must keep the order of the alternatives
    // in StoringSecurityContextEvent: index 2 gives "CloudFileStored([REDACTED])". A new
    // alternative needs its name at the same position.
    static constexpr const char* names[] = {"SecretStoreResponse", "CloudSnapshotTimestamped",
                                            "CloudFileStored", "CurrentSessionStored"};
    return std::string(names[event.value.index()]) + "([REDACTED])";
}

// current_session_ is left empty, unlike the other slots, which start pending. Empty means its
// write has not been requested yet, and check_readiness relies on that to request it once.
StoringSecurityContext::StoringSecurityContext(
    security::SecurityContext security, effects::storage::files::layout::LocalClientScope scope)
    : token_(Slot::in_progress()),
      access_state_(Slot::in_progress()),
      cloud_file_(CloudSlot::in_progress()),
      security_(std::move(security)),
      scope_(std::move(scope)) {}

StoringSecurityContext::Started StoringSecurityContext::start_for_scope(
    security::SecurityContext security, effects::storage::files::layout::LocalClientScope scope,
    api::client::ClientSnapshot snapshot) {
    ORVELLA_LOG_INFO(target, "starting security context storage");
    auto command = Command<Event>::done();
    // The keychain commands are built first because they read security and scope, which are moved
    // into the state further down.
    if (security.client_token) {
        command.append(
            store_secret(DeviceSecret::from_client_token(*security.client_token, scope)));
    }
    command.append(
        store_secret(DeviceSecret::from_client_access_state(security.access_state, scope)));
    command.append(timestamp(std::move(snapshot)));
    command.append(effects::render<Event>());
    StoringSecurityContext state(std::move(security), std::move(scope));
    // The token is looked up in the state because security has been moved from by now. Without a
    // token no write was requested, so no reply would ever complete this slot; left pending, it
    // would keep check_readiness waiting after the other writes succeeded.
    if (!state.security_.client_token) {
        ORVELLA_LOG_INFO(target, "cookie-auth shell skips client token storage");
        state.token_ = Slot::done({});
    }
    return Started{std::move(state), std::move(command)};
}

StoringSecurityContext::Outcome StoringSecurityContext::update(
    StoringSecurityContext state, StoringSecurityContextEvent event,
    effects::environment::RuntimeKind environment) {
    return orvella::visit(
        Overloaded{
            [&](Event::SecretStoreResponse& secret) -> Outcome {
                state.record_secret_store(std::move(secret.response));
                return check_readiness(std::move(state), environment);
            },
            [&](Event::CloudSnapshotTimestamped& timestamped) -> Outcome {
                ORVELLA_LOG_INFO(target, "cloud snapshot timestamped; storing cloud.toml");
                // No slot changes in this step: cloud_file_ stays pending until the write answers,
                // so readiness is not checked and no render is requested. The written file is
                // handed back with the response, which is how the state gets it for the final
                // Stored result.
                auto write = effects::storage::command::save_returning_to<Event>(
                    state.scope_.cloud_file_path(),
                    CloudFile{timestamped.now, std::move(timestamped.snapshot)},
                    [](StorageWriteResponse response, CloudFile written) {
                        return Event{
                            Event::CloudFileStored{std::move(response), std::move(written)}};
                    });
                return Outcome::Continuing{std::move(state), std::move(write)};
            },
            [&](Event::CloudFileStored& cloud) -> Outcome {
                if (const auto* failed = write_failure(cloud.response)) {
                    ORVELLA_LOG_ERROR(target, "cloud.toml write failed: " + *failed);
                    state.cloud_file_ = CloudSlot::failed(*failed);
                } else {
                    ORVELLA_LOG_INFO(target, "cloud.toml stored");
                    state.cloud_file_ = CloudSlot::done(std::move(cloud.cloud_file));
                }
                return check_readiness(std::move(state), environment);
            },
            [&](Event::CurrentSessionStored& stored) -> Outcome {
                const auto* failed = write_failure(stored.response);
                // A slot without an error is what lets check_readiness complete; a failure here
                // still ends the storing although the credentials and cloud.toml are already
                // written.
                state.current_session_ = failed ? Slot::failed(*failed) : Slot::done({});
                return check_readiness(std::move(state), environment);
            },
        },
        event.value);
}

// Records a keychain reply without deciding anything; update calls check_readiness right after. A
// success is matched to its slot by key, while an error is read for its message alone and goes to
// the first pending slot, token before access state. With the token stored and the access state
// pending, "denied" lands in access_state_.
void StoringSecurityContext::record_secret_store(effects::secret::SecretStoreResponse response) {
    if (auto* stored =
            orvella::get_if<effects::secret::SecretStoreResponse::Stored>(&response.value)) {
        if (stored->key == DeviceSecretKey::client_token(scope_)) {
            ORVELLA_LOG_INFO(target, "client token stored");
            token_ = Slot::done({});
        } else if (stored->key == DeviceSecretKey::client_access_state(scope_)) {
            ORVELLA_LOG_INFO(target, "client access state stored");
            access_state_ = Slot::done({});
        } else {
            // A key of another scope or kind completes no slot, so the storing goes on waiting for
            // its own replies.
            ORVELLA_LOG_ERROR(target,
                              "unexpected secret store response for key: " + stored->key.value);
        }
        return;
    }
    auto& message =
        orvella::get<effects::secret::SecretStoreResponse::StoreError>(response.value).message;
    ORVELLA_LOG_ERROR(target, "secret store failed: " + message);
    if (token_.is_in_progress()) {
        token_ = Slot::failed(std::move(message));
    } else if (access_state_.is_in_progress()) {
        access_state_ = Slot::failed(std::move(message));
    } else {
        // The message is still whole here, since only the two branches above move it. No slot is
        // left to take the failure, so it is logged and the storing continues.
        ORVELLA_LOG_ERROR(target,
                          "secret store failed after all secret operations resolved: " + message);
    }
}

// The order of the checks decides the outcome when several slots are settled: credential failures
// come first, then the cloud file, then the wait for the keychain, then the current session. The
// state is taken by value and either handed on in Continuing or consumed by the result.
StoringSecurityContext::Outcome StoringSecurityContext::check_readiness(
    StoringSecurityContext state, effects::environment::RuntimeKind environment) {
    const auto failing = [](std::string message, bool keychain = false) {
        return Outcome::Completing::rendering(
            {StoringTransition::Failed{std::move(message), keychain}});
    };
    // Runs before any wait, so a refused keychain ends the storing even while cloud.toml is
    // pending. The true flag marks the keychain as the cause; the file failures below leave it
    // false.
    for (const auto* slot : {&state.token_, &state.access_state_}) {
        if (const auto* failed = slot_failure(*slot)) {
            return failing("failed to store credentials: " + *failed, true);
        }
    }
    if (state.cloud_file_.is_in_progress()) {
        return Outcome::Continuing::rendering(std::move(state));
    }
    // Checked ahead of the pending keychain slots, so "disk full" ends the storing at once instead
    // of after the last keychain reply.
    if (const auto* failed = slot_failure(state.cloud_file_)) {
        return failing("failed to store cloud.toml: " + *failed);
    }
    if (state.token_.is_in_progress() || state.access_state_.is_in_progress()) {
        return Outcome::Continuing::rendering(std::move(state));
    }
    // Reached only with both credentials and cloud.toml stored. Writing the record earlier could
    // make the next start resume a session whose credentials or snapshot are not there.
    if (!state.current_session_) {
        ORVELLA_LOG_INFO(target,
                         "security context + cloud snapshot stored; publishing current session");
        const effects::storage::files::CurrentSessionFile record{
            state.scope_.user, state.scope_.client,
            effects::storage::files::CurrentSessionStatus::Active};
        auto write = effects::storage::command::save_to<Event>(
            effects::storage::files::layout::StorageRootDirectory::from_environment(environment)
                .current_session(),
            record, [](StorageWriteResponse response) {
                return Event{Event::CurrentSessionStored{std::move(response)}};
            });
        // Marks the write as requested, so a further event arriving before its answer stops at the
        // pending check below instead of writing the file again.
        state.current_session_ = Slot::in_progress();
        return Outcome::Continuing{std::move(state),
                                   Command<Event>::all(std::move(write), effects::render<Event>())};
    }
    if (state.current_session_->is_in_progress()) {
        return Outcome::Continuing::rendering(std::move(state));
    }
    if (const auto* failed = slot_failure(*state.current_session_)) {
        return failing("failed to store current-session.toml: " + *failed);
    }
    ORVELLA_LOG_INFO(target, "security context, cloud snapshot, and current session stored");
    // The earlier returns leave only a cloud slot that is done and holds a value, so both the get
    // and value() find what they expect. The state is finished, so its parts are moved out rather
    // than copied.
    auto cloud_file =
        std::move(orvella::get<CloudSlot::Done>(state.cloud_file_.value).result).value();
    return Outcome::Completing::rendering({StoringTransition::Stored{
        std::move(state.security_), std::move(cloud_file), std::move(state.scope_)}});
}

std::string to_string(const StoringSecurityContext& state) {
    using state_machine::readiness::debug_string;
    using state_machine::readiness::to_string;
    // Printing the optional as Some(...) or None keeps a write not yet requested apart from one
    // that is pending.
    const auto& current = state.current_session();
    return "storing security context: token=" + to_string(state.token()) +
           ", access_state=" + to_string(state.access_state()) +
           ", cloud_file=" + to_string(state.cloud_file()) + ", current_session=" +
           (current ? "Some(" + debug_string(*current) + ")" : std::string("None"));
}

}  // namespace orvella::model::initialized::authenticating::store
