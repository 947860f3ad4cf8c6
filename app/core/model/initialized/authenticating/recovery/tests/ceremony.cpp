/*
 * Drives a recovery workflow step by step for tests and plays the server it talks to. start
 * creates the workflow; send consumes it together with an event, then keeps either the next
 * workflow or the completion. Both wrap the resulting command in a new Probe, where a test reads
 * the requests issued; answering a request yields an event that goes back through send. The reach
 * helpers chain these steps up to a given stage and begin with start themselves, so they are
 * called on a fresh ceremony.
 */
#include "app/core/model/initialized/authenticating/recovery/tests/ceremony.hpp"

#include <stdexcept>

#include "app/core/api/auth/recover.hpp"
#include "app/core/api/json/document.hpp"

namespace orvella::model::initialized::authenticating::recovery::testing {

effects::http::HttpResult reply(std::uint16_t status, const std::string& body) {
    return {effects::http::HttpResult::Ok{{status, {}, {body.begin(), body.end()}}}};
}

effects::http::HttpResult unreachable() {
    return {effects::http::HttpResult::Err{{effects::http::HttpError::Io{"offline"}}}};
}

encryption::encrypted_payload::EncryptedPayload encrypted_to(
    const encryption::recovery_key::RecoveryKey& key, std::size_t size) {
    // A fixed fill makes the decrypted challenge predictable: size 2 would read 2a2a in hex.
    const std::vector<std::uint8_t> plaintext(size, 0x2a);
    return encryption::recipient::Recipients({key.to_recipient()}).encrypt(plaintext).value();
}

std::size_t server_request(const Probe& probe) {
    for (std::size_t index = 0; index < probe.request_count(); ++index) {
        if (probe.is_request<effects::http::HttpEffect>(index)) {
            return index;
        }
    }
    throw std::logic_error("no server request");
}

std::string body_text(const Probe& probe) {
    const auto& body = probe.request<effects::http::HttpEffect>(server_request(probe)).request.body;
    return {body.begin(), body.end()};
}

std::optional<std::string> authorization(const Probe& probe) {
    const auto& request = probe.request<effects::http::HttpEffect>(server_request(probe)).request;
    for (const auto& header : request.headers) {
        if (header.name == "authorization") {
            return header.value;
        }
    }
    return std::nullopt;
}

Ceremony::Ceremony() {
    system.device_context.device_name = "Desk";
}

Ceremony::~Ceremony() = default;

void Ceremony::start() {
    auto started = RecoveryWorkflow::start(
        primitives::email::EmailAddress::from_str("ada@example.com").value(), system);
    workflow.emplace(std::move(started.state));
    steps.push_back(std::make_unique<Probe>(std::move(started.command)));
    probe = steps.back().get();
}

void Ceremony::send(RecoveryEvent event) {
    auto outcome = RecoveryWorkflow::update(std::move(*workflow), std::move(event), system);
    // update has taken the old value by move, so the optional is emptied here; otherwise a
    // completed ceremony would still look as if it had a live workflow.
    workflow.reset();
    auto [completed, command] = std::move(outcome).fold(
        [this](RecoveryWorkflow kept) {
            workflow.emplace(std::move(kept));
            return std::optional<RecoveryCompletion>();
        },
        [](RecoveryCompletion done) { return std::optional<RecoveryCompletion>(std::move(done)); });
    // Overwritten on each send: a kept workflow sets it back to nullopt, so it describes the last
    // event alone.
    completion = std::move(completed);
    steps.push_back(std::make_unique<Probe>(std::move(command)));
    probe = steps.back().get();
}

void Ceremony::answer_server(effects::http::HttpResult result) {
    // The index is looked up because the server request shares its step with others, such as
    // render.
    answer(server_request(*probe), std::move(result));
}

std::string Ceremony::stage() const {
    return workflow ? workflow->display_text() : "completed";
}

void Ceremony::type_code(const std::string& digits) {
    send({RecoveryEvent::VerificationCode{
        {verify::verify_code::VerifyCodeEvent::Code{{digits, content_from_shell}}}}});
}

void Ceremony::type_key(const std::string& text) {
    send({RecoveryEvent::RecoveryKey{{text, content_from_shell}}});
}

std::string Ceremony::verify_email_reply(api::client::ClientAccessState state,
                                         std::size_t challenge_size) const {
    // The challenge is encrypted to this ceremony's key, so the same key has to be typed later for
    // the proof to be reached.
    return api::json::encode(api::auth::recover::PostAuthRecoverVerifyEmailResponse{
        pending_client, authentication, state, encrypted_to(key, challenge_size)});
}

void Ceremony::reach_key_entry() {
    start();
    answer_server(reply(200));
    type_code("123456");
    answer_server(reply(200, verify_email_reply(api::client::ClientAccessState::Pending)));
}

void Ceremony::reach_identity_generation(const std::string& typed_key) {
    reach_key_entry();
    type_key(typed_key);
    send({RecoveryEvent::SubmitRecoveryKey{}});
}

effects::identity::GenerateIdentityResponse Ceremony::generated_identity() const {
    return {effects::identity::GenerateIdentityResponse::Generated{
        new_identity, encryption::recipient::RecipientPayload(new_recipient), std::nullopt}};
}

void Ceremony::reach_proof() {
    reach_identity_generation(key_text());
    // Index 0 is the identity request; the render that goes with it comes after.
    answer(0, effects::identity::IdentityResponse{generated_identity()});
}

std::string Ceremony::key_text() const {
    return encryption::recovery_key::RecoveryKeyPayload(key).text();
}

}  // namespace orvella::model::initialized::authenticating::recovery::testing
