#include <algorithm>
#include <cctype>
#include <memory>
#include <set>
#include <string>
#include <vector>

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

// As deep as the client's own reader goes.
constexpr std::size_t deepest_nesting = 64;
// No body of the API holds more than a few hundred values (a push binds its assets, a handful of
// values each); a body past this is refused before a document is built for it.
constexpr std::size_t most_values = 100'000;

// Checks what the client's reader checks (nesting, repeated keys) in one pass whose cost grows
// with the body alone, so that the document can then be parsed without a per-value callback.
class BodyScan : public nlohmann::json_sax<api::json::Value> {
  public:
    std::string refusal;

    bool null() override { return count(); }
    bool boolean(bool) override { return count(); }
    bool number_integer(number_integer_t) override { return count(); }
    bool number_unsigned(number_unsigned_t) override { return count(); }
    bool number_float(number_float_t, const string_t&) override { return count(); }
    bool string(string_t&) override { return count(); }
    bool binary(binary_t&) override { return count(); }
    bool start_object(std::size_t) override {
        keys_.emplace_back();
        return count() && enter();
    }
    bool key(string_t& key) override {
        if (!keys_.back().insert(key).second) {
            refusal = "duplicate field `" + key + "`";
            return false;
        }
        return true;
    }
    bool end_object() override {
        keys_.pop_back();
        --depth_;
        return true;
    }
    bool start_array(std::size_t) override { return count() && enter(); }
    bool end_array() override {
        --depth_;
        return true;
    }
    bool parse_error(std::size_t, const std::string&,
                     const nlohmann::detail::exception& error) override {
        refusal = error.what();
        return false;
    }

  private:
    bool count() {
        if (++values_ > most_values) {
            refusal = "more than " + std::to_string(most_values) + " values";
            return false;
        }
        return true;
    }

    bool enter() {
        if (depth_++ >= deepest_nesting) {
            refusal = "nesting deeper than " + std::to_string(deepest_nesting) + " levels";
            return false;
        }
        return true;
    }

    std::size_t depth_ = 0;
    std::size_t values_ = 0;
    std::vector<std::set<std::string>> keys_;
};

// Media types are case-insensitive, and parameters (a charset) may follow.
void require_json(const Request& request) {
    std::string type = request.content_type.value_or("");
    type = type.substr(0, type.find(';'));
    while (!type.empty() && (type.back() == ' ' || type.back() == '\t')) {
        type.pop_back();
    }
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
    BodyScan scan;
    if (!api::json::Value::sax_parse(request.body, &scan)) {
        refuse_bad_request(scan.refusal);
    }
    request.document =
        std::make_shared<const ParsedBody>(ParsedBody{api::json::Value::parse(request.body)});
}

template <class T>
T read(const Request& request) {
    try {
        return api::json::read<T>(document_of(request));
    } catch (const api::json::DecodeFailure& failure) {
        refuse_bad_request(failure.what());
    }
}

void require_empty_object(const Request& request) {
    const auto& value = document_of(request);
    if (!value.is_object() || !value.empty()) {
        refuse_bad_request("the body must be the empty object {}");
    }
}

#define ORVELLA_DEVSERVER_READ(...) template __VA_ARGS__ read(const Request& request)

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
