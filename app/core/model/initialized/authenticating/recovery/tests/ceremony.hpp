// For the recovery tests: a workflow driven through the probe, the server's answers as HTTP
// replies, and a recovery key with the challenge the server encrypted to it.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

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

effects::http::HttpResult reply(std::uint16_t status, const std::string& body = "null");
effects::http::HttpResult unreachable();

encryption::encrypted_payload::EncryptedPayload encrypted_to(
    const encryption::recovery_key::RecoveryKey& key, std::size_t size);

// Where the step's one server request is among its requests.
std::size_t server_request(const Probe& probe);
std::string body_text(const Probe& probe);
std::optional<std::string> authorization(const Probe& probe);

// Its members are compiled once, in ceremony.cpp: driving the workflow instantiates its whole
// state and event code, which each test file would otherwise compile again.
class Ceremony {
  public:
    Ceremony();
    Ceremony(const Ceremony&) = delete;
    Ceremony& operator=(const Ceremony&) = delete;
    ~Ceremony();

    void start();

    // Runs the event; `probe` then holds the step's command. Earlier steps keep their probes, so
    // requests issued together can be answered in any order.
    void send(RecoveryEvent event);

    // Answers request `index` of the step `from` (the last step unless given) and runs the event
    // it produced.
    template <class Response>
    void answer(std::size_t index, Response response, Probe* from = nullptr) {
        Probe& step = from != nullptr ? *from : *probe;
        ASSERT_TRUE(step.answer(index, std::move(response)).has_value());
        auto events = step.take_events();
        ASSERT_EQ(events.size(), 1U);
        send(std::move(events.front()));
    }

    // Answers the step's server request.
    void answer_server(effects::http::HttpResult result);

    std::string stage() const;

    template <class Stage>
    const Stage& current() const {
        return std::get<Stage>(workflow->stage().value);
    }

    void type_code(const std::string& digits);
    void type_key(const std::string& text);

    std::string verify_email_reply(api::client::ClientAccessState state,
                                   std::size_t challenge_size = 32) const;

    // The server sent a code, the user typed it and the server answered with a pending client.
    void reach_key_entry();
    void reach_identity_generation(const std::string& typed_key);
    effects::identity::GenerateIdentityResponse generated_identity() const;
    // The proof is on its way to the server.
    void reach_proof();
    std::string key_text() const;

    static constexpr auto content_from_shell = forms::forms::text::content::ContentSource::User;

    system::SystemContext system = model::testing::sample_system();
    encryption::recovery_key::RecoveryKey key = encryption::recovery_key::RecoveryKey::generate();
    api::id::ClientPublicId pending_client =
        api::id::ClientPublicId::from_str(pending_client_text).value();
    api::auth::authentication::ClientAuthentication authentication{
        api::auth::authentication::ClientAuthentication::Bearer{
            api::token::ClientToken::try_from("ct_recovered").value()}};
    encryption::recipient::Recipient new_recipient =
        encryption::recovery_key::RecoveryKey::generate().to_recipient();
    encryption::encrypted_payload::EncryptedPayload new_identity =
        encrypted_to(encryption::recovery_key::RecoveryKey::generate(), 40);

    std::optional<RecoveryWorkflow> workflow;
    std::optional<RecoveryCompletion> completion;
    std::vector<std::unique_ptr<Probe>> steps;
    Probe* probe = nullptr;
};

}  // namespace orvella::model::initialized::authenticating::recovery::testing
