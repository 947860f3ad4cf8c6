/*
 * Runs a development server inside the test process and talks to it over HTTP. Requests are built
 * by `request`, carried out by `perform` and decoded by `typed` or `empty`. Codes come back
 * through the file the server records them in, which `code` reads; `verify` builds on that, and
 * `sign_up` and `add_device` build on `verify`. The harness and the server's clock share one
 * offset in seconds, so `advance` ages whatever the server times by that clock.
 */
#include "server/tests/harness.hpp"

#include <stdexcept>
#include <thread>

#include "server/codes.hpp"

namespace orvella::devserver::testing {

namespace {

using namespace api::auth;
namespace command = effects::http::command;

}  // namespace

// Members are set up in declaration order, so `folder_` exists before `codes_file()` asks it for a
// path, and `offset_` before the clock captures it. `port_` is known once `start(0)` returns;
// `base_url` and `request` depend on it.
Harness::Harness(Policy policy, std::string database)
    : folder_("orvella-devserver"),
      offset_(std::make_shared<std::atomic<std::int64_t>>(0)),
      interval_(policy.code_interval) {
    ServerOptions options;
    options.database = std::move(database);
    options.codes_file = codes_file();
    options.policy = policy;
    // Time stands still unless the test moves it: a wall clock crossing a second between two
    // requests would change the waits and expiries the tests compare.
    const auto start = std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
    // The clock holds its own share of the counter, so it stays usable for as long as the server
    // keeps the function. The counter is atomic because server threads may read it while a test
    // calls `advance`; after an advance of 60 seconds the clock reads the start plus 60 seconds.
    options.clock = [start, offset = offset_] {
        return start + std::chrono::seconds(offset->load());
    };
    server_ = std::make_unique<DevServer>(std::move(options));
    port_ = server_->start(0).value();
}

Harness::~Harness() {
    // Stops the server before the members go: `server_` is then destroyed first, and `folder_`,
    // which holds the codes file, after it.
    server_->stop();
}

HttpRequest Harness::request(Method method, const Endpoint& endpoint,
                             std::optional<Credentials> credentials,
                             std::optional<JsonBody> body) const {
    return command::assemble(method,
                             effects::http::endpoint::to_url(
                                 endpoint, effects::environment::ApiBaseUrl::from_text(base_url())),
                             effects::environment::RuntimeKind::Development, credentials,
                             std::move(body), {}, effects::http::ResponseDependency::Required)
        .request;
}

std::string Harness::code(const std::string& purpose, const std::string& email) const {
    auto found = last_recorded_code(codes_file(), purpose, email);
    if (!found) {
        // Throws rather than returning an empty text, so a test stops at the missing code and not
        // at a later refusal.
        throw std::runtime_error("no " + purpose + " code for " + email);
    }
    return std::move(*found);
}

// The clock moves for the whole server, so codes and tokens handed out earlier age by `interval_`
// with each call.
effects::http::types::VerifyCloudResponse Harness::verify(const std::string& email,
                                                          const api::id::DevicePublicId& device,
                                                          verify::LocalClient local_client) {
    // Past the interval between two codes, so flows can sign in one after another.
    advance(interval_);
    const auto address = primitives::email::EmailAddress::from_str(email).value();
    if (!empty(request(Method::Post, {AuthEndpoint::RequestVerification}, std::nullopt,
                       body(verify::PostAuthRequestVerificationRequest{address})))) {
        throw std::runtime_error("no code was sent to " + email);
    }
    // `this->` is needed: the local `code` is already in scope in its own initializer and hides
    // the method.
    const auto code =
        primitives::verification_code::VerificationCode::from_str(this->code("sign-in", email))
            .value();
    return typed<verify::PostAuthVerifyResponse>(
        request(Method::Post, {AuthEndpoint::Verify}, std::nullopt,
                body(verify::PostAuthVerifyRequest{
                    address, code, device, api::client::details::ShellType::Linux, local_client})));
}

// The address must have no account yet: the server then asks for the `Account` kind of
// registration, while for a known address it asks for the `Device` kind that `add_device` reads.
Account Harness::sign_up(const std::string& email, const std::string& first_name) {
    const auto device_id = api::id::DevicePublicId::generate();
    const auto verified = verify(email, device_id, verify::LocalClient::New).value();
    const auto& requirement =
        orvella::get<verify::PostAuthVerifyResponse::RegistrationRequired>(verified.value)
            .requirement;
    const auto token =
        orvella::get<verify::RegistrationRequirement::Account>(requirement.value).token;

    auto recovery_key = encryption::recovery_key::RecoveryKey::generate();
    auto identity = encryption::passphrase::Identity::generate();
    const auto user_id = api::id::UserPublicId::generate();
    const auto client_id = api::id::ClientPublicId::generate();
    // The first workspace is encrypted to two recipients, so either the recovery key or this
    // client's identity opens it.
    const register_::PostAuthRegisterRequest registration{
        register_::PostAuthRegisterRequest::Account{
            user_id,
            {primitives::string::NonEmptyString::from_str(first_name).value(),
             primitives::string::NonEmptyString::from_str("Lovelace").value()},
            recovery_key.to_recipient(),
            encrypted_to({recovery_key.to_recipient(), identity.to_recipient()}, "first workspace"),
            {device_name("Ada's laptop"), {client_id, linux_details(), identity.to_recipient()}}}};
    const auto registered = typed<register_::PostAuthRegisterResponse>(
                                request(Method::Post, {AuthEndpoint::Register},
                                        command::bearer(token), body(registration)))
                                .value();
    const auto credentials = command::credentials_of(registered.authentication).value();
    return {{email, credentials, user_id, device_id, client_id},
            std::move(recovery_key),
            std::move(identity)};
}

// The caller keeps the identity behind `key`. The user id comes from the server's answer, whereas
// `sign_up` generates it on the client's side.
Device Harness::add_device(const std::string& email, const encryption::recipient::Recipient& key) {
    const auto device_id = api::id::DevicePublicId::generate();
    const auto verified = verify(email, device_id, verify::LocalClient::New).value();
    const auto& requirement =
        orvella::get<verify::PostAuthVerifyResponse::RegistrationRequired>(verified.value)
            .requirement;
    const auto& device = orvella::get<verify::RegistrationRequirement::Device>(requirement.value);
    const auto client_id = api::id::ClientPublicId::generate();
    const auto registered =
        typed<register_::PostAuthRegisterResponse>(
            request(Method::Post, {AuthEndpoint::Register}, command::bearer(device.token),
                    body(register_::PostAuthRegisterRequest{register_::DeviceRegistration{
                        device_name("Second machine"), {client_id, linux_details(), key}}})))
            .value();
    return {email, command::credentials_of(registered.authentication).value(), device.user_id,
            device_id, client_id};
}

api::client::details::ClientDetails linux_details() {
    return {api::client::details::ShellType::Linux, "Debian GNU/Linux", "12", std::nullopt,
            std::nullopt};
}

api::client::update::DeviceName device_name(const std::string& text) {
    return api::client::update::DeviceName::try_from(text).value();
}

encryption::encrypted_payload::EncryptedPayload encrypted_to(
    const std::vector<encryption::recipient::Recipient>& recipients, const std::string& text) {
    const std::vector<std::uint8_t> bytes(text.begin(), text.end());
    return encryption::recipient::Recipients(recipients).encrypt(bytes).value();
}

CloudError conflict_message(const std::string& text) {
    return {CloudError::Conflict{{CloudConflict::Message{text}}}};
}

CloudError rejected(Reason reason) {
    return {CloudError::AuthRejected{reason}};
}

// Measures real time with the steady clock, as the harness's own clock stands still. The condition
// is tested before the deadline, so it runs at least once, and one that already holds returns
// without a sleep.
bool eventually(const std::function<bool()>& condition) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

}  // namespace orvella::devserver::testing
