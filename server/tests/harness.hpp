// An in-process server on a free loopback port with its own codes file and a clock the test can
// move, and a client that speaks to it exactly as the core does: requests assembled by the
// core's own builder (URL, headers in order, JSON body), replies classified and read by the
// core's own decoders.
#pragma once

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/core/api/auth/register.hpp"
#include "app/core/api/auth/verify.hpp"
#include "app/core/api/id.hpp"
#include "app/core/effects/http/cloud_error.hpp"
#include "app/core/effects/http/cloud_responses.hpp"
#include "app/core/effects/http/command.hpp"
#include "app/core/effects/http/endpoint.hpp"
#include "app/core/encryption/identity.hpp"
#include "app/core/encryption/recovery_key.hpp"
#include "server/dev_server.hpp"
#include "tests/support/temporary_folder.hpp"

namespace orvella::devserver::testing {

using effects::http::HttpRequest;
using effects::http::HttpResult;
using effects::http::command::Credentials;
using effects::http::command::JsonBody;
using effects::http::command::Method;
using effects::http::endpoint::AccountEndpoint;
using effects::http::endpoint::AuthEndpoint;
using effects::http::endpoint::ClientEndpoint;
using effects::http::endpoint::Endpoint;
using effects::http::endpoint::WorkspaceEndpoint;
using effects::http::types::CloudConflict;
using effects::http::types::CloudError;
using Reason = api::auth::authentication::ClientAuthenticationError;

// A device signed in to an account: what its client holds.
struct Device {
    std::string email;
    Credentials token;
    api::id::UserPublicId user_id;
    api::id::DevicePublicId device_id;
    api::id::ClientPublicId client_id;
};

struct Account {
    Device device;
    encryption::recovery_key::RecoveryKey recovery_key;
    encryption::passphrase::Identity identity;
};

class Harness {
  public:
    // `database`: a file to keep the store in across harnesses, or ":memory:".
    explicit Harness(Policy policy = {}, std::string database = ":memory:");
    ~Harness();

    int port() const { return port_; }
    std::string base_url() const { return "http://127.0.0.1:" + std::to_string(port_); }
    DevServer& server() { return *server_; }
    void advance(std::chrono::seconds seconds) { *offset_ += seconds.count(); }

    // The request as the core assembles it (development runtime, so "x-forwarded-for" too).
    HttpRequest request(Method method, const Endpoint& endpoint,
                        std::optional<Credentials> credentials = std::nullopt,
                        std::optional<JsonBody> body = std::nullopt) const;
    // Carries the request out as the shell does; a transport failure is an `io` failure.
    HttpResult perform(const HttpRequest& request) const;

    template <class T>
    Result<T, CloudError> typed(const HttpRequest& request) const {
        return effects::http::command::decode_response<T>(perform(request));
    }
    effects::http::types::EmptyCloudResponse empty(const HttpRequest& request) const {
        return effects::http::command::decode_empty_response(perform(request));
    }

    // The last code written for the purpose ("sign-in", "recover", "rotate", "delete").
    std::string code(const std::string& purpose, const std::string& email) const;
    std::filesystem::path codes_file() const { return folder_.file("codes.txt"); }

    // Asks for a code (after moving past the interval between codes) and answers it.
    effects::http::types::VerifyCloudResponse verify(const std::string& email,
                                                     const api::id::DevicePublicId& device,
                                                     api::auth::verify::LocalClient local_client);
    // A new account registered from a new device, as the registration stages do it.
    Account sign_up(const std::string& email, const std::string& first_name = "Ada");
    // Another device of the account signs in and registers; its client is pending.
    Device add_device(const std::string& email, const encryption::recipient::Recipient& key);

  private:
    orvella::testing::support::TemporaryFolder folder_;
    std::shared_ptr<std::atomic<std::int64_t>> offset_;
    std::chrono::seconds interval_;
    std::unique_ptr<DevServer> server_;
    int port_ = 0;
};

api::client::details::ClientDetails linux_details();
api::client::update::DeviceName device_name(const std::string& text);
encryption::encrypted_payload::EncryptedPayload encrypted_to(
    const std::vector<encryption::recipient::Recipient>& recipients, const std::string& text);

CloudError conflict_message(const std::string& text);
CloudError rejected(Reason reason);

template <class T>
JsonBody body(const T& value) {
    return effects::http::command::json_body(value);
}

inline Credentials bearer_text(const std::string& token) {
    return {token};
}

// Whether the condition comes to hold within a few seconds: for what the server's threads do in
// their own time, such as letting go of an ended stream.
bool eventually(const std::function<bool()>& condition);

// A failure's debug text, for assertion messages.
template <class R>
std::string failure_of(const R& result) {
    return result ? std::string("success") : effects::http::types::debug_string(result.error());
}

}  // namespace orvella::devserver::testing
