// Which events of the signed-in session tell the open workspace that the server answers again:
// the answers that went through to the session's own requests, never a failed one, the end of
// the event stream or a person's step.
#include "app/core/model/initialized/authenticated/server_answers.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/core/model/initialized/authenticated/active/ready/ready_event.hpp"
#include "app/core/model/testing/snapshots.hpp"

namespace orvella::model::initialized::authenticated::testing {
namespace {

using cloud_session::CloudSessionEvent;
using cloud_session::poke_receiver::PokeReceiverEvent;
using effects::http::types::CloudError;
using effects::http::types::EmptyCloudResponse;
namespace workflow = active::ready::workflow;

// The one error behind every refused case in the table.
const CloudError throttled{CloudError::TooManyRequests{300}};

AuthenticatedEvent session(CloudSessionEvent event) {
    return {AuthenticatedEvent::Session{std::move(event)}};
}

// Stream events reach the session wrapped twice, first as PokeReceiver and then as Session, so the
// function under test has to unwrap both to tell an open or a poke from a disconnect.
AuthenticatedEvent stream(PokeReceiverEvent event) {
    return session({CloudSessionEvent::PokeReceiver{std::move(event)}});
}

// Wraps a workflow event in the Workflow, Ready and Active layers, the nesting it has when it
// reaches the signed-in session.
AuthenticatedEvent in_workflow(workflow::ReadyWorkflowEvent event) {
    active::ready::ReadyActiveModelEvent ready{
        active::ready::ReadyActiveModelEvent::Workflow{std::move(event)}};
    return {AuthenticatedEvent::Active{{active::ActiveModelEvent::Ready{std::move(ready)}}}};
}

// The failed counterpart of a default-constructed EmptyCloudResponse(), which stands for success
// in the table.
EmptyCloudResponse refused() {
    return EmptyCloudResponse(Unexpected(throttled));
}

// Several cases pair one event type with a successful and a refused reply, for example
// ClientRevoked with EmptyCloudResponse() and with refused(). The type alone therefore cannot
// decide the result; the reply inside has to be looked at.
TEST(ServerAnswers, OnlyAnAnswerThatWentThroughToTheSessionsOwnRequestsCounts) {
    using Admit = workflow::admit::AdmitClientsWorkflowEvent;
    using Delete = workflow::delete_account::DeleteAccountWorkflowEvent;
    using Rotate = workflow::rotate::RotateRecoveryKeyWorkflowEvent;
    using W = workflow::ReadyWorkflowEvent;
    struct Case {
        // Printed when the case fails, so it should tell the row apart from the others.
        std::string name;
        AuthenticatedEvent event;
        bool answered;
    };
    // Opening the stream and a poke carry no reply to inspect and count by their kind alone.
    // Refresh, Dismiss and Logout start on this side, so they prove nothing about the server. A
    // new event that carries a server reply belongs here with both a successful and a refused row.
    const std::vector<Case> cases{
        {"the client record",
         session({CloudSessionEvent::Polled{
             model::testing::sample_snapshot(api::client::ClientAccessState::Active)}}),
         true},
        {"the client record refused", session({CloudSessionEvent::Polled{Unexpected(throttled)}}),
         false},
        {"the session check refused",
         session({CloudSessionEvent::SessionReconciled{Unexpected(throttled)}}), false},
        {"the event stream opened", stream({PokeReceiverEvent::SseOpen{}}), true},
        {"a poke", stream({PokeReceiverEvent::SsePoked{}}), true},
        {"the event stream ended", stream({PokeReceiverEvent::SseDisconnected{}}), false},
        {"a refresh asked for", session({CloudSessionEvent::Refresh{}}), false},
        {"a revoke", {AuthenticatedEvent::ClientRevoked{EmptyCloudResponse()}}, true},
        {"a revoke refused", {AuthenticatedEvent::ClientRevoked{refused()}}, false},
        {"a device turned away", in_workflow({W::Admit{{Admit::Rejected{EmptyCloudResponse()}}}}),
         true},
        {"a device turned away refused", in_workflow({W::Admit{{Admit::Rejected{refused()}}}}),
         false},
        {"a deletion code sent",
         in_workflow({W::DeleteAccount{{Delete::VerificationRequested{EmptyCloudResponse()}}}}),
         true},
        {"a rotation completed",
         in_workflow({W::RotateRecoveryKey{{Rotate::RotationCompleted{EmptyCloudResponse()}}}}),
         true},
        {"a rotation refused",
         in_workflow({W::RotateRecoveryKey{{Rotate::RotationCompleted{refused()}}}}), false},
        {"a person's step", in_workflow({W::Dismiss{}}), false},
        {"logging out", {AuthenticatedEvent::Logout{}}, false},
    };
    // EXPECT lets the loop go on after a mismatch, so one run reports every wrong row.
    for (const auto& [name, event, answered] : cases) {
        EXPECT_EQ(answered_by_server(event), answered) << name;
    }
}

}  // namespace
}  // namespace orvella::model::initialized::authenticated::testing
