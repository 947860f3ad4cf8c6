// The account-recovery ceremony's events.
#pragma once

#include <string>

#include "app/core/effects/http/cloud_responses.hpp"
#include "app/core/effects/identity/response.hpp"
#include "app/core/effects/storage/response.hpp"
#include "app/core/forms/text/content.hpp"
#include "app/core/forms/text/content_wire.hpp"
#include "app/core/model/initialized/authenticating/store/storing_security_context_event.hpp"
#include "app/core/model/initialized/authenticating/verify/verify_code.hpp"
#include "lib/variant/variant.hpp"
#include "lib/wire/describe.hpp"

namespace orvella::model::initialized::authenticating::recovery {

// The account-recovery ceremony with the recovery key. Retry is taken only in the failure
// stage, and cancel not after the recovery proof was submitted.
struct RecoveryEvent {
    // Wraps an event of the nested code screen. It comes from the user's input and also from the
    // screen's own commands, whose events are wrapped the same way.
    struct VerificationCode {
        verify::verify_code::VerifyCodeEvent event;
        friend bool operator==(const VerificationCode&, const VerificationCode&) = default;
    };
    // Carries the field's new content, not a difference; taking it also clears the warning about
    // the last key.
    struct RecoveryKey {
        forms::forms::text::content::TextContent content;
        friend bool operator==(const RecoveryKey&, const RecoveryKey&) = default;
    };
    // Carries no key: the step reads the field in the stage, so the last edit must have been
    // handled before this event.
    struct SubmitRecoveryKey {
        friend bool operator==(const SubmitRecoveryKey&, const SubmitRecoveryKey&) = default;
    };
    // Needs no data, because the failure stage holds the point to resume from.
    struct Retry {
        friend bool operator==(const Retry&, const Retry&) = default;
    };
    struct Cancel {
        friend bool operator==(const Cancel&, const Cancel&) = default;
    };
    // The answers to the ceremony's own requests; they never cross the bridge.
    struct VerificationRequested {
        effects::http::types::EmptyCloudResponse response;
        friend bool operator==(const VerificationRequested&,
                               const VerificationRequested&) = default;
    };
    // On success it brings the encrypted challenge, the client's authentication and its id, which
    // the key stage keeps.
    struct EmailVerified {
        effects::http::types::RequestRecoveryCloudResponse response;
        friend bool operator==(const EmailVerified&, const EmailVerified&) = default;
    };
    // Answers generate_identity and is followed by sending the proof, if the identity came without
    // recovery material.
    struct IdentityGenerated {
        effects::identity::GenerateIdentityResponse response;
        friend bool operator==(const IdentityGenerated&, const IdentityGenerated&) = default;
    };
    struct RecoveryVerified {
        effects::http::types::VerifyRecoveryCloudResponse response;
        friend bool operator==(const RecoveryVerified&, const RecoveryVerified&) = default;
    };
    // Answers the request sent by begin_fetching_client, after the proof was accepted.
    struct ClientResponse {
        effects::http::types::GetClientCloudResponse response;
        friend bool operator==(const ClientResponse&, const ClientResponse&) = default;
    };
    // Reports how writing the identity file went; it is taken only while that file is being
    // stored.
    struct IdentityStored {
        effects::storage::response::StorageWriteResponse response;
        friend bool operator==(const IdentityStored&, const IdentityStored&) = default;
    };
    // Wraps the events of the nested storing step, as VerificationCode does for the code screen.
    struct Store {
        store::StoringSecurityContextEvent event;
        friend bool operator==(const Store&, const Store&) = default;
    };
    // RecoveryWorkflow::update visits this variant. Each alternative except Cancel needs a Route
    // that names its stage and a matching step overload, or the visit does not compile.
    Variant<VerificationCode, RecoveryKey, SubmitRecoveryKey, Retry, Cancel, VerificationRequested,
            EmailVerified, IdentityGenerated, RecoveryVerified, ClientResponse, IdentityStored,
            Store>
        value;
    friend bool operator==(const RecoveryEvent&, const RecoveryEvent&) = default;
};

// For logs: the case name, with the shell's input in parentheses (text redacted) and every
// answer as "([REDACTED])".
std::string debug_string(const RecoveryEvent& event);

}  // namespace orvella::model::initialized::authenticating::recovery

// The names stand in the same order as the twelve alternatives of value. An event added to one
// list belongs at the same place in the other.
ORVELLA_WIRE_VARIANT(orvella::model::initialized::authenticating::recovery::RecoveryEvent,
                     "RecoveryEvent", 5, verificationCode, recoveryKey, submitRecoveryKey, retry,
                     cancel, VerificationRequested, EmailVerified, IdentityGenerated,
                     RecoveryVerified, ClientResponse, IdentityStored, Store);
