// For the recovery tests: a workflow driven through the probe, the server's answers as HTTP
// replies, and a recovery key with the challenge the server encrypted to it.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "app/core/api/auth/recover.hpp"
#include "app/core/api/json/document.hpp"
#include "app/core/effects/http/http.hpp"
#include "app/core/effects/identity/response.hpp"
#include "app/core/encryption/recipient.hpp"
#include "app/core/encryption/recovery_key.hpp"
#include "app/core/model/initialized/authenticating/recovery/recovery_workflow.hpp"
#include "app/core/model/testing/contexts.hpp"
#include "app/core/model/testing/request_text.hpp"
#include "app/core/runtime/testing/probe.hpp"

namespace orvella::model::initialized::authenticating::recovery::testing {

using Probe = runtime::testing::Probe<RecoveryEvent>;

inline const std::string pending_client_text = "33333333-3333-4333-8333-333333333333";

// The default body is the JSON text null, so a bare reply(200) still carries a well-formed
// document.
inline effects::http::HttpResult reply(std::uint16_t status, const std::string& body = "null") {
    return {effects::http::HttpResult::Ok{{status, {}, {body.begin(), body.end()}}}};
}

// A transport error with no status at all, which the workflow treats differently from a refusal
// such as 403: the proof may have arrived.
inline effects::http::HttpResult unreachable() {
    return {effects::http::HttpResult::Err{{effects::http::HttpError::Io{"offline"}}}};
}

// size counts plaintext bytes, not the length of the encrypted result. Encrypting needs just the
// public recipient; opening it again takes the key itself.
inline encryption::encrypted_payload::EncryptedPayload encrypted_to(
    const encryption::recovery_key::RecoveryKey& key, std::size_t size) {
    const std::vector<std::uint8_t> plaintext(size, 0x2a);
    return encryption::recipient::Recipients({key.to_recipient()}).encrypt(plaintext).value();
}

// Where the step's one server request is among its requests.
inline std::size_t server_request(const Probe& probe) {
    for (std::size_t index = 0; index < probe.request_count(); ++index) {
        if (probe.is_request<effects::http::HttpEffect>(index)) {
            return index;
        }
    }
    // Thrown rather than returned as a special index, so a step that sent nothing to the server
    // ends the test here instead of reading a request that does not exist.
    throw std::logic_error("no server request");
}

inline std::string body_text(const Probe& probe) {
    const auto& body = probe.request<effects::http::HttpEffect>(server_request(probe)).request.body;
    return {body.begin(), body.end()};
}

inline std::optional<std::string> authorization(const Probe& probe) {
    const auto& request = probe.request<effects::http::HttpEffect>(server_request(probe)).request;
    for (const auto& header : request.headers) {
        // The comparison is exact, so the name has to be in lower case. The first match wins, and
        // nullopt tells a missing header from an empty one.
        if (header.name == "authorization") {
            return header.value;
        }
    }
    return std::nullopt;
}

// One recovery attempt with its fixture data. The keys are generated anew for each object, so
// replies and typed keys must come from the same ceremony to fit together.
class Ceremony {
  public:
    // The device name goes into the e-mail verification request, and a blank one stops the
    // workflow before that request is sent.
    Ceremony() { system.device_context.device_name = "Desk"; }

    void start() {
        auto started = RecoveryWorkflow::start(
            primitives::email::EmailAddress::from_str("ada@example.com").value(), system);
        workflow.emplace(std::move(started.state));
        steps.push_back(std::make_unique<Probe>(std::move(started.command)));
        probe = steps.back().get();
    }

    // Runs the event; `probe` then holds the step's command. Earlier steps keep their probes, so
    // requests issued together can be answered in any order.
    void send(RecoveryEvent event) {
        // Dereferences the workflow, so start must have run and the ceremony must not have
        // completed.
        auto outcome = RecoveryWorkflow::update(std::move(*workflow), std::move(event), system);
        workflow.reset();
        // fold runs one of the two lambdas: the first refills the workflow, the second passes the
        // completion out. The command comes along in both cases, since a completing step can still
        // render.
        auto [completed, command] = std::move(outcome).fold(
            [this](RecoveryWorkflow kept) {
                workflow.emplace(std::move(kept));
                return std::optional<RecoveryCompletion>();
            },
            [](RecoveryCompletion done) {
                return std::optional<RecoveryCompletion>(std::move(done));
            });
        completion = std::move(completed);
        steps.push_back(std::make_unique<Probe>(std::move(command)));
        probe = steps.back().get();
    }

    // Answers request `index` of the step `from` (the last step unless given) and runs the event
    // it produced.
    template <class Response>
    void answer(std::size_t index, Response response, Probe* from = nullptr) {
        Probe& step = from != nullptr ? *from : *probe;
        // A failed ASSERT returns from this function but not from the test calling it, and it
        // needs a void return type.
        ASSERT_TRUE(step.answer(index, std::move(response)).has_value());
        auto events = step.take_events();
        // Exactly one event is expected per answer; with none or several the workflow is left
        // where it was.
        ASSERT_EQ(events.size(), 1U);
        send(std::move(events.front()));
    }

    // Answers the step's server request.
    void answer_server(effects::http::HttpResult result) {
        answer(server_request(*probe), std::move(result));
    }

    // An empty workflow reads as "completed", which is also the text before start.
    std::string stage() const { return workflow ? workflow->display_text() : "completed"; }

    template <class Stage>
    const Stage& current() const {
        // Needs a live workflow in the stage asked for. Fetch the reference again after a send,
        // which replaces the workflow.
        return orvella::get<Stage>(workflow->stage().value);
    }

    // digits is the whole content of the field, not one keystroke: "12345" followed by "123456"
    // stands for typing the sixth digit.
    void type_code(const std::string& digits) {
        send({RecoveryEvent::VerificationCode{
            {verify::verify_code::VerifyCodeEvent::Code{{digits, content_from_shell}}}}});
    }

    void type_key(const std::string& text) {
        send({RecoveryEvent::RecoveryKey{{text, content_from_shell}}});
    }

    // A challenge of 32 bytes is accepted; another size, such as 31, makes the workflow refuse
    // even the right key.
    std::string verify_email_reply(api::client::ClientAccessState state,
                                   std::size_t challenge_size = 32) const {
        return api::json::encode(api::auth::recover::PostAuthRecoverVerifyEmailResponse{
            pending_client, authentication, state, encrypted_to(key, challenge_size)});
    }

    // The server sent a code, the user typed it and the server answered with a pending client.
    void reach_key_entry() {
        start();
        answer_server(reply(200));
        type_code("123456");
        answer_server(reply(200, verify_email_reply(api::client::ClientAccessState::Pending)));
    }

    // The key is passed on unchanged, spaces included. If it is refused, the workflow stays at key
    // entry and the generation stage is not reached.
    void reach_identity_generation(const std::string& typed_key) {
        reach_key_entry();
        type_key(typed_key);
        send({RecoveryEvent::SubmitRecoveryKey{}});
    }

    // The last member is empty because no replacement recovery material was asked for; a response
    // that has some is treated as a failure.
    effects::identity::GenerateIdentityResponse generated_identity() const {
        return {effects::identity::GenerateIdentityResponse::Generated{
            new_identity, encryption::recipient::RecipientPayload(new_recipient), std::nullopt}};
    }

    // The proof is on its way to the server.
    void reach_proof() {
        reach_identity_generation(key_text());
        answer(0, effects::identity::IdentityResponse{generated_identity()});
    }

    std::string key_text() const {
        return encryption::recovery_key::RecoveryKeyPayload(key).text();
    }

    // Marks text as typed by the user, as opposed to System, the source the workflow sets when it
    // clears a field itself.
    static constexpr auto content_from_shell = forms::forms::text::content::ContentSource::User;

    system::SystemContext system = model::testing::sample_system();
    encryption::recovery_key::RecoveryKey key = encryption::recovery_key::RecoveryKey::generate();
    api::id::ClientPublicId pending_client =
        api::id::ClientPublicId::from_str(pending_client_text).value();
    api::auth::authentication::ClientAuthentication authentication{
        api::auth::authentication::ClientAuthentication::Bearer{
            api::token::ClientToken::try_from("ct_recovered").value()}};
    // Made from a different key than the one new_identity is encrypted to; tests compare the two
    // values but cannot use them as a matching pair.
    encryption::recipient::Recipient new_recipient =
        encryption::recovery_key::RecoveryKey::generate().to_recipient();
    encryption::encrypted_payload::EncryptedPayload new_identity =
        encrypted_to(encryption::recovery_key::RecoveryKey::generate(), 40);

    // Empty before start and again once the workflow has completed.
    std::optional<RecoveryWorkflow> workflow;
    std::optional<RecoveryCompletion> completion;
    // Held through pointers so that a Probe keeps its address when the vector grows; probe and a
    // saved `from` pointer stay valid.
    std::vector<std::unique_ptr<Probe>> steps;
    // Points at the last element of steps and does not own it; null until start.
    Probe* probe = nullptr;
};

}  // namespace orvella::model::initialized::authenticating::recovery::testing
