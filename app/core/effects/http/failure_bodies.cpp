/*
 * Writes each refusal body as a JSON object with a single member, under a key constant from the
 * header.
 */
#include "app/core/effects/http/failure_bodies.hpp"

#include "app/core/api/json/document.hpp"

namespace orvella::effects::http::command {

namespace {

std::string one_member(std::string_view key, api::json::Written value) {
    api::json::Written object = api::json::Written::object();
    object[std::string(key)] = std::move(value);
    // dump does the quoting and escaping, so a message that holds quotes still gives valid JSON.
    return api::json::dump(object);
}

}  // namespace

std::string auth_rejection_body(api::auth::authentication::ClientAuthenticationError reason) {
    return one_member(auth_rejection_reason_key, api::json::write(reason));
}

std::string rate_limit_body(std::uint64_t retry_after_seconds) {
    // Passed as an integer, so 30 is written without quotes.
    return one_member(rate_limit_seconds_key, retry_after_seconds);
}

std::string conflict_message_body(std::string_view message) {
    return one_member(conflict_message_key, std::string(message));
}

}  // namespace orvella::effects::http::command
