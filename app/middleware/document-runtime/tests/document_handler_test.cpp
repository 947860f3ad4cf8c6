/*
 * Sends four requests through one DocumentHandler and reads the answers back from a recording
 * resolver. The order matters: a save, an apply of one snapshot version, the same save again, then
 * a reset. The first save finds no open document and fails; the apply opens one, so the second
 * save succeeds, which shows that state carries over from one request to the next. Answers are
 * matched to requests by their position in the list.
 */
#include "app/middleware/document-runtime/document_handler.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <thread>
#include <vector>

#include "app/core/runtime/testing/payload.hpp"
#include "app/core/runtime/testing/recording_resolver.hpp"
#include "app/middleware/document-runtime/tests/device.hpp"

namespace orvella::document_runtime::middleware {
namespace {

using namespace effects::document;
using orvella::runtime::ResolutionHandle;
using orvella::runtime::testing::RecordingResolver;

TEST(DocumentHandler, AnswersInOrderOnTheWorkerThreadFromOneRuntime) {
    const testing::Account account;
    auto resolver = std::make_shared<RecordingResolver>();
    DocumentHandler handler(resolver);
    const auto trace = DocumentTrace::from_task(1, SessionId::generate());
    const auto workspace = testing::a_new_workspace();
    // The base heads are empty and the edit generation is 1. The same request goes into both save
    // calls, so the two saves differ only in what the runtime holds when each arrives.
    const SaveWorkspaceRequest save{
        {},
        account.ring(),
        std::make_shared<const documents::workspace::WorkspaceDocument>(workspace),
        trace,
        1,
        std::nullopt};
    handler.handle({save}, ResolutionHandle(nullptr));
    handler.handle(
        {ApplyVersionsRequest{{testing::server_version(testing::WorkspaceVersionKind::Snapshot,
                                                       account.snapshot(workspace))},
                              account.ring(),
                              account.unlock(),
                              std::nullopt,
                              trace}},
        ResolutionHandle(nullptr));
    handler.handle({save}, ResolutionHandle(nullptr));
    handler.handle({ResetRuntimeRequest{}}, ResolutionHandle(nullptr));

    // The answers come from another thread, so the test waits for four of them before reading. The
    // fatal size check keeps the indexing below in range.
    const auto answers = resolver->wait_for(4);
    ASSERT_EQ(answers.size(), 4U);
    std::vector<DocumentResponse> responses;
    for (const auto& answer : answers) {
        EXPECT_NE(answer.thread, std::this_thread::get_id());
        responses.push_back(runtime::testing::payload_as<DocumentResponse>(answer.response));
    }
    EXPECT_EQ(responses[0], (DocumentResponse{SaveWorkspaceResponse{
                                trace, DocumentRuntimeError{DocumentRuntimeError::Runtime{
                                           "document runtime has not been hydrated"}}}}));
    // The worker's one runtime keeps what applying the versions opened.
    EXPECT_EQ(orvella::get<ApplyVersionsResponse>(responses[1].value).failure(), nullptr);
    const auto& saved = orvella::get<SaveWorkspaceResponse>(responses[2].value);
    ASSERT_NE(saved.success(), nullptr);
    EXPECT_EQ(*saved.success()->workspace, workspace);
    EXPECT_EQ(responses[3], (DocumentResponse{ResetRuntimeResponse{ResetRuntimeResponse::Done{}}}));
}

}  // namespace
}  // namespace orvella::document_runtime::middleware
