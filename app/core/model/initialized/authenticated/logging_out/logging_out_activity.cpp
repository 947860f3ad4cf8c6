/*
 * Issues all logout work in one combined command and waits until each tracked operation has been
 * answered. start builds the command and an activity whose slots begin in progress; each callback
 * wraps its answer in a LoggingOutEvent, and update records it in the matching slot. Answers may
 * arrive in any order, because completion depends only on the state of all slots together. The
 * caller has to keep the returned activity and feed it the answers of the command returned with
 * it.
 */
#include "app/core/model/initialized/authenticated/logging_out/logging_out_activity.hpp"

#include <fmt/format.h>

#include "app/core/effects/http/client_requests.hpp"
#include "app/core/effects/request.hpp"
#include "app/core/effects/secret/command.hpp"
#include "app/core/effects/sse/command.hpp"
#include "app/core/effects/storage/command.hpp"
#include "app/core/effects/storage/files/state_files.hpp"
#include "app/core/model/document_runtime_reset.hpp"
#include "lib/log/log.hpp"

namespace orvella::model::initialized::authenticated::logging_out {

namespace {

constexpr auto target = "model::initialized::authenticated::logging_out";

using Command = runtime::Command<AuthenticatedEvent>;

AuthenticatedEvent lift(LoggingOutEvent event) {
    return {AuthenticatedEvent::LoggingOut{std::move(event)}};
}

// A slot counts once it is no longer in progress, whether it succeeded or failed; the event stream
// has to be complete. An operation added to the activity must be added here too, or logout would
// finish without waiting for it.
bool settled(const LoggingOutActivity& activity) {
    return activity.sse == state_machine::readiness::Operation::complete &&
           !activity.token.is_in_progress() && !activity.access_state.is_in_progress() &&
           !activity.cloud_session.is_in_progress() && !activity.current_session.is_in_progress() &&
           !activity.workspace.is_in_progress();
}

}  // namespace

// Changes only the poke receiver and reads the rest of the session. The callbacks capture nothing,
// so the command holds no reference to the session through them.
LoggingOutActivity::Started LoggingOutActivity::start(cloud_session::CloudSession& session,
                                                      const std::string& api_base_url) {
    session.poke_receiver.closed = true;
    // The timer command speaks in the cloud session's events, so it is mapped to the outer event
    // type before the other commands can be appended to it.
    auto command = std::move(session.poke_receiver.clear_timers())
                       .map([](cloud_session::CloudSessionEvent event) {
                           return AuthenticatedEvent{AuthenticatedEvent::Session{std::move(event)}};
                       });
    ORVELLA_LOG_INFO(target, "logging out, deleting security secrets and local workspace files");

    const auto& scope = session.scope;
    const auto& security = session.security_context;
    LoggingOutActivity activity;
    // The delete is sent only if the session has a client token. Without one no answer will ever
    // come, so the slot is marked done at once; left in progress, it would keep settled false
    // forever.
    if (security.client_token) {
        command.append(effects::secret::command::delete_secret<AuthenticatedEvent>(
            effects::secret::DeviceSecretKey::client_token(scope),
            [](effects::secret::SecretDeleteResponse response) {
                return lift({LoggingOutEvent::ClientTokenDeleted{std::move(response)}});
            }));
    } else {
        activity.token = readiness::OperationSlot::done({});
    }
    // Sent without a check, unlike the token, so this slot always waits for an answer.
    command.append(effects::secret::command::delete_secret<AuthenticatedEvent>(
        effects::secret::DeviceSecretKey::client_access_state(scope),
        [](effects::secret::SecretDeleteResponse response) {
            return lift({LoggingOutEvent::ClientAccessStateDeleted{std::move(response)}});
        }));
    // The authentication is read from the session while the command is being built, not in the
    // callback.
    command.append(effects::http::command::client::delete_session<AuthenticatedEvent>(
        scope.environment, effects::environment::ApiBaseUrl::from_text(api_base_url),
        session.authentication(), [](effects::http::types::EmptyCloudResponse result) {
            return lift({LoggingOutEvent::CloudSessionDeleted{std::move(result)}});
        }));
    const auto root =
        effects::storage::files::layout::StorageRootDirectory::from_environment(scope.environment);
    // The current-session file is overwritten, not removed: it keeps the user and client and
    // records the LoggedOut status. Its answer settles the current_session slot, which is separate
    // from cloud_session, the server's side.
    command.append(effects::storage::command::save_to<AuthenticatedEvent>(
        root.current_session(),
        effects::storage::files::CurrentSessionFile{
            scope.user, scope.client, effects::storage::files::CurrentSessionStatus::LoggedOut},
        [](effects::storage::response::StorageWriteResponse response) {
            return lift({LoggingOutEvent::LoggedOutMarkerStored{std::move(response)}});
        }));
    command.append(effects::storage::command::remove_dir<AuthenticatedEvent>(
        scope.workspace_directory().path(),
        [](effects::storage::response::StorageDeleteResponse response) {
            return lift({LoggingOutEvent::WorkspaceDeleted{std::move(response)}});
        }));
    // Closing may bring several stream answers through this callback; update settles the stream
    // only on a final one.
    command.append(
        effects::sse::command::close<AuthenticatedEvent>([](effects::sse::SseResponse response) {
            return lift({LoggingOutEvent::Sse{std::move(response)}});
        }));
    command.append(effects::render<AuthenticatedEvent>());
    // This answer is wrapped as the session's own DocumentRuntimeReset event and has no slot here,
    // so logout can complete before it arrives.
    command.append(reset_document_runtime().map([](DocumentRuntimeReset error) {
        return AuthenticatedEvent{AuthenticatedEvent::DocumentRuntimeReset{std::move(error)}};
    }));
    return {std::move(activity), std::move(command)};
}

// Records one answer, then tests all slots again. With a client token, completion takes five slot
// answers and the final stream answer; without one, the token slot is already done and four slot
// answers plus the stream suffice.
LoggingOutActivity::Outcome LoggingOutActivity::update(LoggingOutActivity activity,
                                                       LoggingOutEvent event) {
    orvella::visit(
        [&activity](auto&& answer) {
            using Answer = std::remove_cvref_t<decltype(answer)>;
            if constexpr (std::is_same_v<Answer, LoggingOutEvent::Sse>) {
                // Only the end of the stream matters; its other answers are dropped.
                if (answer.response.is_final()) {
                    activity.sse = state_machine::readiness::Operation::complete;
                }
            } else if constexpr (std::is_same_v<Answer, LoggingOutEvent::ClientTokenDeleted>) {
                // Logged before the slot is resolved, because the next statement moves the
                // response away. The other branches that move their response keep the same order.
                ORVELLA_LOG_INFO(target, "client token delete response: " +
                                             effects::secret::to_string(answer.response));
                readiness::resolve_secret_delete(activity.token, std::move(answer.response));
            } else if constexpr (std::is_same_v<Answer,
                                                LoggingOutEvent::ClientAccessStateDeleted>) {
                ORVELLA_LOG_INFO(target, "client access state delete response: " +
                                             effects::secret::to_string(answer.response));
                readiness::resolve_secret_delete(activity.access_state, std::move(answer.response));
            } else if constexpr (std::is_same_v<Answer, LoggingOutEvent::CloudSessionDeleted>) {
                ORVELLA_LOG_INFO(
                    target,
                    "cloud session delete response: " +
                        (answer.result ? std::string("deleted")
                                       : effects::http::types::to_string(answer.result.error())));
                readiness::resolve_empty_cloud_response(activity.cloud_session, answer.result);
            } else if constexpr (std::is_same_v<Answer, LoggingOutEvent::LoggedOutMarkerStored>) {
                ORVELLA_LOG_INFO(target,
                                 "logged-out identity marker response: " +
                                     effects::storage::response::to_string(answer.response));
                readiness::resolve_storage_write(activity.current_session,
                                                 std::move(answer.response));
            } else {
                // Handles WorkspaceDeleted, the one answer requested by start that has no branch
                // of its own above.
                ORVELLA_LOG_INFO(target,
                                 "workspace/ delete response: " +
                                     effects::storage::response::to_string(answer.response));
                readiness::resolve_storage_delete(activity.workspace, std::move(answer.response));
            }
        },
        std::move(event.value));
    // Until the last answer is in, the updated activity goes back to the caller, which must pass
    // it in again with the next event.
    if (!settled(activity)) {
        return Outcome::continuing(std::move(activity));
    }
    ORVELLA_LOG_INFO(target, "sse closed and all logout deletions settled");
    // SecretsDeleted is empty and is returned even when some operations failed. Their results are
    // dropped with the activity here, so the log lines above are what remains to tell which ones
    // did.
    return Outcome::completing(SecretsDeleted{});
}

std::string to_string(const LoggingOutActivity& activity) {
    using state_machine::readiness::to_string;
    // Shows each slot by name, which reveals the operation a stalled logout is still waiting for.
    return fmt::format(
        "sse: {}, token: {}, access state: {}, cloud session: {}, current session: {}, "
        "workspace: {}",
        to_string(activity.sse), to_string(activity.token), to_string(activity.access_state),
        to_string(activity.cloud_session), to_string(activity.current_session),
        to_string(activity.workspace));
}

}  // namespace orvella::model::initialized::authenticated::logging_out
