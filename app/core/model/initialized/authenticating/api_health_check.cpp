/*
 * Asks the server's health endpoint whether it answers and turns the reply into a state the
 * sign-in screens can show. The request wraps its reply in an ApiHealth event; the activity that
 * receives the event passes the reply back here to be judged. A success becomes Online, and an
 * error becomes Offline with an English sentence chosen by the kind of error. Nothing is kept
 * between the two steps.
 */
#include "app/core/model/initialized/authenticating/api_health_check.hpp"

#include <string>
#include <utility>

#include "app/core/effects/http/auth_requests.hpp"

namespace orvella::model::initialized::authenticating {

using effects::http::types::CloudConflict;
using effects::http::types::CloudError;

namespace {

// Adds the closing full stop itself, so the text passed in should come without one.
std::string failed(const std::string& what) {
    return "The API health endpoint failed: " + what + ".";
}

std::string offline_reason(const CloudError& error) {
    return orvella::visit(
        [&error](const auto& value) -> std::string {
            using Value = std::remove_cvref_t<decltype(value)>;
            // The check is sent without credentials, so all three refusals mean the same here and
            // share one sentence.
            if constexpr (std::is_same_v<Value, CloudError::AuthRejected> ||
                          std::is_same_v<Value, CloudError::Unauthorized> ||
                          std::is_same_v<Value, CloudError::Forbidden>) {
                return "The API rejected the unauthenticated health check.";
            } else if constexpr (std::is_same_v<Value, CloudError::NotFound>) {
                return "The API health endpoint `/healthz` was not found.";
            } else if constexpr (std::is_same_v<Value, CloudError::TooManyRequests>) {
                // Tests whether a wait was given, not its size: 30 reads "retry after 30
                // second(s).", and a given 0 would still be printed.
                if (!value.retry_after_seconds) {
                    return "The API health endpoint is rate limited.";
                }
                return "The API health endpoint is rate limited; retry after " +
                       std::to_string(*value.retry_after_seconds) + " second(s).";
            } else if constexpr (std::is_same_v<Value, CloudError::NetworkError>) {
                return "Could not reach the API health endpoint: " + value.message + ".";
            } else if constexpr (std::is_same_v<Value, CloudError::ParseError> ||
                                 std::is_same_v<Value, CloudError::ServerError>) {
                return failed(value.message);
            } else if constexpr (std::is_same_v<Value, CloudError::Conflict>) {
                // Only the Message form of a conflict has text of its own; for another form the
                // pointer is null and the general description of the error is used.
                const auto* message =
                    orvella::get_if<CloudConflict::Message>(&value.conflict.value);
                return failed(message ? message->message : effects::http::types::to_string(error));
            } else {
                // Catches the kinds of error not named above, so a kind added later still compiles
                // and gets a sentence.
                return failed(effects::http::types::to_string(error));
            }
        },
        error.value);
}

}  // namespace

runtime::Command<AuthenticatingEvent> fetch_api_health(const system::SystemContext& system) {
    return effects::http::command::health::fetch_api_health<AuthenticatingEvent>(
        system.launch.environment, effects::environment::ApiBaseUrl::from_text(system.api_base_url),
        [](effects::http::types::EmptyCloudResponse response) {
            return AuthenticatingEvent{AuthenticatingEvent::ApiHealth{std::move(response)}};
        });
}

// A response that tests true holds no error, so error() is read only on the failing path.
ApiHealthProbe probe_result(const effects::http::types::EmptyCloudResponse& response) {
    if (response) {
        return {ApiHealthProbe::Online{}};
    }
    return {ApiHealthProbe::Offline{offline_reason(response.error())}};
}

}  // namespace orvella::model::initialized::authenticating
