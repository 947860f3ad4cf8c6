/*
 * Checks that each document command issues the request it was built from and hands the state a
 * reply of that request's own kind, even when the answer is of another. The tests pick requests
 * out of one_of_each_kind by position, so that list, the expected replies, the commands and the
 * name table must share one order. Replies made by failed_response play the worker's answers, as
 * one can be had for each kind without running a worker. Probe takes a command, shows what it
 * requested, feeds it an answer and collects the events.
 */
#include "app/core/effects/document/command.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "app/core/effects/document/failed_response.hpp"
#include "app/core/effects/document/tests/sample_requests.hpp"
#include "app/core/runtime/testing/probe.hpp"

namespace orvella::effects::document {
namespace {

using runtime::testing::Probe;

// The state under test keeps whatever reply its request was narrowed to.
using Event = DocumentResponse;

// Each builder gets this as its callback. Wrapping the typed reply back into a DocumentResponse
// makes the event comparable with the whole answer that was fed in.
template <class Reply>
Event keep(Reply reply) {
    return Event{std::move(reply)};
}

using testing::one_of_each_kind;
// The same trace the sample requests carry. A second one from from_task would have another request
// identifier and compare unequal.
const DocumentTrace& trace = testing::sample_trace;

DocumentRuntimeError runtime_failure(std::string message) {
    return {DocumentRuntimeError::Runtime{std::move(message)}};
}

TEST(DocumentCommands, AFailedResponseIsOfTheRequestsKindAndCarriesItsLabel) {
    const auto requests = one_of_each_kind();
    const auto error = runtime_failure("worker error: sending on a closed channel");
    const auto& request_id = testing::sample_request_id;
    // The first two kinds are labelled by the request identifier alone, a reset by nothing, the
    // others by the full trace. The entries stand in the order of the requests, which the loop
    // below relies on.
    const std::vector<DocumentResponse> expected{
        {HydrateWorkspaceResponse{request_id, error}},
        {CreateInitialWorkspaceSnapshotResponse{request_id, error}},
        {SaveWorkspaceResponse{trace, error}},
        {ApplyVersionsResponse{trace, error}},
        {ConsolidateAckResponse{trace, error}},
        {RekeyWorkspaceResponse{trace, error}},
        {ResetRuntimeResponse{error}},
        {TakeBackSaveResponse{trace, error}},
    };
    for (std::size_t kind = 0; kind < requests.size(); ++kind) {
        EXPECT_EQ(failed_response(requests[kind], error), expected[kind]) << kind;
    }
}

TEST(DocumentCommands, EachBuilderIssuesItsRequestAndHandsOnItsOwnReply) {
    const auto requests = one_of_each_kind();
    std::vector<runtime::Command<Event>> commands;
    commands.push_back(command::hydrate_workspace<Event>(
        orvella::get<HydrateWorkspaceRequest>(requests[0].value), &keep<HydrateWorkspaceResponse>));
    commands.push_back(command::create_initial_workspace_snapshot<Event>(
        orvella::get<CreateInitialWorkspaceSnapshotRequest>(requests[1].value),
        &keep<CreateInitialWorkspaceSnapshotResponse>));
    commands.push_back(command::save_workspace<Event>(
        orvella::get<SaveWorkspaceRequest>(requests[2].value), &keep<SaveWorkspaceResponse>));
    commands.push_back(command::apply_versions<Event>(
        orvella::get<ApplyVersionsRequest>(requests[3].value), &keep<ApplyVersionsResponse>));
    commands.push_back(command::consolidate_ack<Event>(
        orvella::get<ConsolidateAckRequest>(requests[4].value), &keep<ConsolidateAckResponse>));
    commands.push_back(command::rekey_workspace<Event>(
        orvella::get<RekeyWorkspaceRequest>(requests[5].value), &keep<RekeyWorkspaceResponse>));
    // A reset has no fields, so its builder takes only the callback; the loop still compares what
    // it issues with requests[6].
    commands.push_back(command::reset_runtime<Event>(&keep<ResetRuntimeResponse>));
    commands.push_back(command::take_back_save<Event>(
        orvella::get<TakeBackSaveRequest>(requests[7].value), &keep<TakeBackSaveResponse>));

    for (std::size_t kind = 0; kind < commands.size(); ++kind) {
        Probe<Event> probe(std::move(commands[kind]));
        // Asserted rather than expected, because the next line reads request 0.
        ASSERT_EQ(probe.request_count(), 1U);
        EXPECT_EQ(probe.request<DocumentRequest>(0), requests[kind]);
        // A matching answer must pass through unchanged: the builder narrows it to its reply type
        // and keep widens it again, so the event equals the answer.
        const auto reply = failed_response(requests[kind], runtime_failure("own kind"));
        ASSERT_TRUE(probe.answer(0, reply));
        EXPECT_EQ(probe.events(), std::vector<Event>{reply}) << kind;
    }
}

TEST(DocumentCommands, AnAnswerOfAnotherKindFailsWithinTheRequestsKind) {
    // The words each kind is called by in the mismatch text, by position: kind 0 gives "document
    // runtime returned hydrate response to save request".
    const std::array<std::string, 8> names{"hydrate",
                                           "create initial workspace snapshot",
                                           "save",
                                           "apply versions",
                                           "consolidate ack",
                                           "rekey",
                                           "reset",
                                           "take back save"};
    const auto requests = one_of_each_kind();
    for (std::size_t kind = 0; kind < requests.size(); ++kind) {
        // Kind 2 is the save itself, whose answer is no mismatch.
        if (kind == 2) {
            continue;
        }
        const auto answer = failed_response(requests[kind], runtime_failure("elsewhere"));
        // The answer's own "elsewhere" message does not survive; the failure names both kinds and
        // takes its label from the trace passed in.
        EXPECT_EQ(command::save_response(answer, trace),
                  (SaveWorkspaceResponse{
                      trace, runtime_failure("document runtime returned " + names[kind] +
                                             " response to save request")}));
    }
    const auto hydrate_answer = failed_response(requests[0], runtime_failure("elsewhere"));
    EXPECT_EQ(command::reset_runtime_response(hydrate_answer),
              (ResetRuntimeResponse{
                  runtime_failure("document runtime returned hydrate response to reset request")}));
}

// The same mismatch taken through a whole command. The hydrate reply carries no trace, so the one
// in the event has to come from the save request.
TEST(DocumentCommands, ASaveAnsweredWithAHydrateReplyReachesTheStateAsTheSavesFailure) {
    const auto requests = one_of_each_kind();
    Probe<Event> probe(command::save_workspace<Event>(
        orvella::get<SaveWorkspaceRequest>(requests[2].value), &keep<SaveWorkspaceResponse>));
    ASSERT_TRUE(probe.answer(0, failed_response(requests[0], runtime_failure("x"))));
    const Event expected{SaveWorkspaceResponse{
        trace, runtime_failure("document runtime returned hydrate response to save request")}};
    EXPECT_EQ(probe.events(), std::vector<Event>{expected});
}

}  // namespace
}  // namespace orvella::effects::document
