// One request and its reply as the routes see them, apart from the HTTP library, and the
// refusals a route raises: each carries the status and the body the client's classification
// reads (a 401 or 403 with its reason, a 409 with its conflict, a 429 with its wait).
#pragma once

#include <any>
#include <cstdint>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/core/api/auth/authentication.hpp"

namespace orvella::devserver {

// The body's JSON document, parsed and checked before the server's lock is taken
// (server/request_bodies.cpp).
struct ParsedBody;

struct Request {
    std::string method;
    std::string path;
    std::optional<std::string> authorization;
    std::optional<std::string> content_type;
    std::string body;
    // The query parameters, each named once.
    std::map<std::string, std::string> query;
    // The last path element of a route that has one (the asset identifier).
    std::string path_parameter;
    // Set by bodies::prepare for a route that takes a body.
    std::shared_ptr<const ParsedBody> document;
    // The body as its route reads it, decoded before the server's lock is taken where the route
    // says how (bodies::read keeps it here otherwise).
    mutable std::any decoded;
    // Who sent it: the key its guessing limits are counted under.
    std::string peer;
};

struct Reply {
    int status = 204;
    std::string body;
    std::string content_type;
    std::vector<std::pair<std::string, std::string>> headers;
    // A body written segment by segment after the handler has returned, each segment read under the
    // server's lock on its own, so that a long reply holds the lock no longer than a row takes to
    // copy; nothing ends it.
    std::function<std::optional<std::string>()> segments;
};

Reply json_reply(std::string body, int status = 200);
Reply no_content();

class Refusal : public std::exception {
  public:
    // `keep_changes`: what the request recorded before it was refused (a failed code attempt)
    // stays.
    Refusal(Reply reply, bool keep_changes = false)
        : reply_(std::move(reply)), keep_changes_(keep_changes) {}

    const char* what() const noexcept override { return "request refused"; }
    const Reply& reply() const { return reply_; }
    bool keep_changes() const { return keep_changes_; }

  private:
    Reply reply_;
    bool keep_changes_;
};

using AuthReason = api::auth::authentication::ClientAuthenticationError;

// 400 with {"error": why}.
[[noreturn]] void refuse_bad_request(const std::string& why);
// 401 with the reason, or without a body (the client reads it as "unauthorized").
[[noreturn]] void refuse_unauthorized(std::optional<AuthReason> reason, bool keep_changes = false);
// 403 with the reason, or without a body ("forbidden").
[[noreturn]] void refuse_forbidden(std::optional<AuthReason> reason);
[[noreturn]] void refuse_not_found();
// 405 with {"error":"methodNotAllowed"} and the methods the path takes.
[[noreturn]] void refuse_method_not_allowed(const std::string& allowed);
// 409 with a typed conflict body, already written.
[[noreturn]] void refuse_conflict(std::string body);
// 409 with {"error": message}.
[[noreturn]] void refuse_conflict_message(const std::string& message);
// 429 with the wait both as "retry-after" and in the body.
[[noreturn]] void refuse_too_many_requests(std::uint64_t retry_after_seconds);

}  // namespace orvella::devserver
