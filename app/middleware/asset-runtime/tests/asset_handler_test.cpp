/*
 * Runs the asset handler against a resolver that records answers, and asks AssetProcessor::failure
 * directly for the answers given once the worker is gone. The handler tests queue requests with
 * handle, block in wait_for until the expected number of answers has arrived, then compare them.
 */
#include "app/middleware/asset-runtime/asset_handler.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <thread>
#include <vector>

#include "app/core/effects/asset/testing/requests.hpp"
#include "app/core/runtime/testing/payload.hpp"
#include "app/core/runtime/testing/recording_resolver.hpp"
#include "app/middleware/asset-runtime/tests/protected_identity.hpp"
#include "lib/variant/variant.hpp"

namespace orvella::asset_runtime {
namespace {

using effects::asset::AssetResponse;
using effects::asset::AssetRuntimeError;
using effects::asset::testing::one_of_each_kind;
using effects::asset::testing::trace_of;
using runtime::ResolutionHandle;
using runtime::testing::RecordingResolver;

// The trace and error of any answer.
std::pair<effects::document::DocumentTrace, AssetRuntimeError> failure_of(
    const AssetResponse& answer) {
    // The answer must be a failed one, because its error is read without a check. One generic
    // lambda serves all kinds: the requires test picks the branch at compile time, and an answer
    // without a trace throws, which fails the calling test.
    return orvella::visit(
        [](const auto& reply) -> std::pair<effects::document::DocumentTrace, AssetRuntimeError> {
            if constexpr (requires { reply.trace; }) {
                return {reply.trace, reply.result.error()};
            } else {
                throw std::logic_error("forgetting the identity answers with no trace");
            }
        },
        answer.value);
}

TEST(AssetHandler, AnswersInOrderOnTheWorkerThread) {
    auto resolver = std::make_shared<RecordingResolver>();
    AssetHandler handler(resolver);
    const auto requests = one_of_each_kind();
    for (const auto& request : requests) {
        handler.handle(request, ResolutionHandle(nullptr));
    }
    const auto answers = resolver->wait_for(requests.size());
    // Stops the test on a shortfall, so the indexing below stays within both vectors.
    ASSERT_EQ(answers.size(), requests.size());
    for (std::size_t index = 0; index < requests.size(); ++index) {
        EXPECT_NE(answers[index].thread, std::this_thread::get_id());
        // Pairing by position is what checks the order: answer n has to carry the trace of request
        // n.
        EXPECT_EQ(
            failure_of(runtime::testing::payload_as<AssetResponse>(answers[index].response)).first,
            trace_of(requests[index]));
    }
}

TEST(AssetHandler, AGoneWorkerFailsEachRequestWithinItsOwnKindAndTrace) {
    const std::string message = "worker error: sending on a closed channel";
    for (const auto& request : one_of_each_kind()) {
        const auto failure = AssetProcessor::failure(request, message);
        // Equal indexes mean equal kinds only while the request and response variants list their
        // kinds in the same order.
        EXPECT_EQ(failure.value.index(), request.value.index());
        EXPECT_EQ(
            failure_of(failure),
            std::pair(trace_of(request), AssetRuntimeError{AssetRuntimeError::Runtime{message}}));
    }
}

// A device that downloads many pictures opens its identity once: only the first download of the
// session runs the passphrase key derivation.
TEST(AssetHandler, PictureDownloadsOfOneSessionDeriveThePassphraseKeyOnce) {
    constexpr std::size_t downloads = 4;
    const testing::ProtectedIdentity device;
    const auto session = effects::document::SessionId::generate();
    auto resolver = std::make_shared<RecordingResolver>();
    AssetHandler handler(resolver);
    // The device is built before the count starts, so protecting its identity is not counted.
    // Waiting for the answers belongs inside the step, because the derivation runs on the worker
    // thread and the count is read as soon as the step returns.
    const auto derived = testing::derivations_of([&] {
        for (std::size_t n = 0; n < downloads; ++n) {
            handler.handle({device.picture_download(session, "secret")}, ResolutionHandle(nullptr));
        }
        const auto answers = resolver->wait_for(downloads);
        // Inside the lambda this returns from the step only; the derivation count below is still
        // checked.
        ASSERT_EQ(answers.size(), downloads);
        for (const auto& answer : answers) {
            const auto response = runtime::testing::payload_as<AssetResponse>(answer.response);
            EXPECT_EQ(orvella::get<effects::asset::HydrateAssetResponse>(response.value)
                          .result.value()
                          .content,
                      device.picture);
        }
    });
    EXPECT_EQ(derived, 1U);
}

TEST(AssetHandler, AGoneWorkerHasForgottenTheIdentity) {
    const auto failure = AssetProcessor::failure({effects::asset::ForgetIdentityRequest{}},
                                                 "worker error: sending on a closed channel");
    // Forgetting has no failed form: the answer equals a plain one, and the message appears
    // nowhere in it.
    EXPECT_EQ(failure, AssetResponse{effects::asset::ForgetIdentityResponse{}});
}

}  // namespace
}  // namespace orvella::asset_runtime
