/*
 * Composes the replies that routes return and throws the ones that refuse a request. Each refuse
 * function finishes a Reply first and then throws it inside a Refusal, so control does not come
 * back to the caller and the catcher finds status, body and headers ready. JSON replies pass
 * through json_reply, bodiless ones through status_only.
 */
#include "server/exchange.hpp"

#include "app/core/effects/http/failure_bodies.hpp"
#include "server/utf8.hpp"

namespace orvella::devserver {

namespace http_bodies = effects::http::command;

namespace {

constexpr const char* json_type = "application/json";

Reply status_only(int status) {
    Reply reply;
    // The other fields keep their defaults, so an empty body goes without a content type.
    reply.status = status;
    return reply;
}

Reply reason_reply(int status, std::optional<AuthReason> reason) {
    if (!reason) {
        return status_only(status);
    }
    return json_reply(http_bodies::auth_rejection_body(*reason), status);
}

}  // namespace

Reply json_reply(std::string body, int status) {
    // Positional, in Reply's own field order: status, body, content type, headers, segments. A
    // field inserted there must be matched here.
    return Reply{status, std::move(body), json_type, {}, {}};
}

Reply no_content() {
    return status_only(204);
}

void refuse_bad_request(const std::string& why) {
    // The message may quote what the request carried, which need not be UTF-8.
    throw Refusal(json_reply(http_bodies::conflict_message_body(utf8::printable(why)), 400));
}

void refuse_unauthorized(std::optional<AuthReason> reason, bool keep_changes) {
    // keep_changes is handed on only here; the other refusals leave it at Refusal's default,
    // false.
    throw Refusal(reason_reply(401, reason), keep_changes);
}

void refuse_forbidden(std::optional<AuthReason> reason) {
    throw Refusal(reason_reply(403, reason));
}

void refuse_not_found() {
    throw Refusal(json_reply(http_bodies::conflict_message_body("notFound"), 404));
}

void refuse_method_not_allowed(const std::string& allowed) {
    auto reply = json_reply(http_bodies::conflict_message_body("methodNotAllowed"), 405);
    reply.headers.emplace_back("Allow", allowed);
    throw Refusal(std::move(reply));
}

void refuse_conflict(std::string body) {
    throw Refusal(json_reply(std::move(body), 409));
}

void refuse_conflict_message(const std::string& message) {
    refuse_conflict(http_bodies::conflict_message_body(message));
}

void refuse_too_many_requests(std::uint64_t retry_after_seconds) {
    auto reply = json_reply(http_bodies::rate_limit_body(retry_after_seconds), 429);
    reply.headers.emplace_back("retry-after", std::to_string(retry_after_seconds));
    throw Refusal(std::move(reply));
}

}  // namespace orvella::devserver
