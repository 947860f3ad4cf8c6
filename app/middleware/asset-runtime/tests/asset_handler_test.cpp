#include "app/middleware/asset-runtime/asset_handler.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <thread>
#include <vector>

#include "app/core/effects/asset/testing/requests.hpp"
#include "app/core/runtime/testing/payload.hpp"
#include "app/core/runtime/testing/recording_resolver.hpp"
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
    return orvella::visit(
        [](const auto& reply) {
            return std::pair{reply.trace, reply.result.error()};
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
    ASSERT_EQ(answers.size(), requests.size());
    for (std::size_t index = 0; index < requests.size(); ++index) {
        EXPECT_NE(answers[index].thread, std::this_thread::get_id());
        EXPECT_EQ(
            failure_of(runtime::testing::payload_as<AssetResponse>(answers[index].response)).first,
            trace_of(requests[index]));
    }
}

TEST(AssetHandler, AGoneWorkerFailsEachRequestWithinItsOwnKindAndTrace) {
    const std::string message = "worker error: sending on a closed channel";
    for (const auto& request : one_of_each_kind()) {
        const auto failure = AssetProcessor::failure(request, message);
        EXPECT_EQ(failure.value.index(), request.value.index());
        EXPECT_EQ(
            failure_of(failure),
            std::pair(trace_of(request), AssetRuntimeError{AssetRuntimeError::Runtime{message}}));
    }
}

}  // namespace
}  // namespace orvella::asset_runtime
