/*
 * Reads a request body in two stages. First prepare checks the media type and the encoding and
 * parses the text into request.document; then read, or decode on its behalf, turns that document
 * into the type a route expects and keeps it in request.decoded. A later read of the same type
 * returns the kept object. prepare has to come first, since the second stage refuses a request
 * without a document.
 */
#include <algorithm>
#include <any>
#include <cctype>
#include <memory>
#include <string>
#include <utility>

#include "app/core/api/account/account.hpp"
#include "app/core/api/auth/recover.hpp"
#include "app/core/api/auth/register.hpp"
#include "app/core/api/auth/rotate.hpp"
#include "app/core/api/auth/verify.hpp"
#include "app/core/api/client/admit.hpp"
#include "app/core/api/client/snapshot.hpp"
#include "app/core/api/json/document.hpp"
#include "app/core/api/workspace/asset.hpp"
#include "app/core/api/workspace/version.hpp"
#include "server/bodies.hpp"
#include "server/utf8.hpp"

namespace orvella::devserver {

struct ParsedBody {
    api::json::Value value;
};

namespace bodies {

namespace {

// No body of the API holds more than a few hundred values (a push binds its assets, a handful of
// values each); reading a body stops at the value past this. Nesting and repeated keys are
// checked by the client's own reader, in the same pass.
constexpr std::size_t most_values = 100'000;

// Media types are case-insensitive, and parameters (a charset) may follow.
void require_json(const Request& request) {
    // A missing header becomes the empty string and is refused below. "Application/JSON ;
    // charset=utf-8" is cut at the semicolon, loses its trailing space and is lowered to
    // "application/json", which passes.
    std::string type = request.content_type.value_or("");
    type = type.substr(0, type.find(';'));
    while (!type.empty() && (type.back() == ' ' || type.back() == '\t')) {
        type.pop_back();
    }
    // The parameter is unsigned char because std::tolower is undefined for negative values, which
    // a plain char may hold for bytes above 127.
    std::transform(type.begin(), type.end(), type.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (type != "application/json") {
        refuse_bad_request("the body must be sent as application/json");
    }
}

const api::json::Value& document_of(const Request& request) {
    if (!request.document) {
        refuse_bad_request("the body was not read");
    }
    return request.document->value;
}

}  // namespace

void prepare(Request& request) {
    require_json(request);
    if (!utf8::valid(request.body)) {
        refuse_bad_request("the body is not valid UTF-8");
    }
    // The value limit is applied while parsing, so an oversized document is refused without being
    // built in full.
    auto parsed = api::json::parse(request.body, most_values);
    if (!parsed) {
        refuse_bad_request(std::move(parsed).error());
    }
    request.document = std::make_shared<const ParsedBody>(ParsedBody{*std::move(parsed)});
}

// The reference points into the value kept in the request, so it must not outlive the request.
// Reading a different type replaces the kept value and can leave earlier references dangling. The
// any_cast matches the exact type only; an empty slot or another type gives null and leads to a
// fresh decode.
template <class T>
const T& read(const Request& request) {
    if (const auto* kept = std::any_cast<std::shared_ptr<const T>>(&request.decoded)) {
        return **kept;
    }
    try {
        auto value = std::make_shared<const T>(api::json::read<T>(document_of(request)));
        request.decoded = value;
        return *value;
    } catch (const api::json::DecodeFailure& failure) {
        refuse_bad_request(failure.what());
    }
}

// Drops the reference but leaves the value in the request, so that a bad body is refused here and
// the handler's own read finds the result ready.
template <class T>
void decode(Request& request) {
    read<T>(request);
}

// An array, null or an object with any member is refused; only {} passes.
void require_empty_object(const Request& request) {
    const auto& value = document_of(request);
    if (!value.is_object() || !value.empty()) {
        refuse_bad_request("the body must be the empty object {}");
    }
}

// A route with a new body type needs a line in this list, or its read and decode do not link.
#define ORVELLA_DEVSERVER_READ(...)                           \
    template const __VA_ARGS__& read(const Request& request); \
    template void decode<__VA_ARGS__>(Request & request)

ORVELLA_DEVSERVER_READ(api::auth::verify::PostAuthRequestVerificationRequest);
ORVELLA_DEVSERVER_READ(api::auth::verify::PostAuthVerifyRequest);
ORVELLA_DEVSERVER_READ(api::auth::register_::PostAuthRegisterRequest);
ORVELLA_DEVSERVER_READ(api::auth::recover::PostAuthRecoverRequestVerificationRequest);
ORVELLA_DEVSERVER_READ(api::auth::recover::PostAuthRecoverVerifyEmailRequest);
ORVELLA_DEVSERVER_READ(api::auth::recover::PostAuthRecoverVerifyRequest);
ORVELLA_DEVSERVER_READ(api::auth::rotate::PostAuthRotateVerifyEmailRequest);
ORVELLA_DEVSERVER_READ(api::auth::rotate::PostAuthRotateRequest);
ORVELLA_DEVSERVER_READ(api::account::PostAccountDeleteVerifyRequest);
ORVELLA_DEVSERVER_READ(api::account::DeleteAccountRequest);
ORVELLA_DEVSERVER_READ(api::client::admit::PostClientAdmitRequest);
ORVELLA_DEVSERVER_READ(api::client::revoke::PostClientRevokeRequest);
ORVELLA_DEVSERVER_READ(api::workspace::versions::PostWorkspaceVersionRequest);
ORVELLA_DEVSERVER_READ(api::workspace::asset::PutWorkspaceAssetRequest);

}  // namespace bodies
}  // namespace orvella::devserver
