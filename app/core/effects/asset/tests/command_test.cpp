#include "app/core/effects/asset/command.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/core/effects/asset/testing/requests.hpp"
#include "app/core/runtime/testing/probe.hpp"

namespace orvella::effects::asset {
namespace {

using runtime::testing::Probe;
using testing::one_of_each_kind;
using testing::trace_of;

// The state under test keeps whatever reply its request was mapped to.
using Event = AssetResponse;

template <class Reply>
Event keep(Reply reply) {
    return Event{std::move(reply)};
}

runtime::Command<Event> command_for(const AssetRequest& request) {
    return orvella::visit(
        [](const auto& operation) {
            using Operation = std::remove_cvref_t<decltype(operation)>;
            if constexpr (std::is_same_v<Operation, PrepareAssetRequest>) {
                return command::prepare_asset<Event>(operation, &keep<PrepareAssetResponse>);
            } else if constexpr (std::is_same_v<Operation, HydrateAssetRequest>) {
                return command::hydrate_asset<Event>(operation, &keep<HydrateAssetResponse>);
            } else {
                return command::rekey_asset<Event>(operation, &keep<RekeyAssetResponse>);
            }
        },
        request.value);
}

// A failed answer of the given kind, with a trace of no request in flight.
AssetResponse failed_answer(std::size_t kind) {
    const auto error = Unexpected{AssetRuntimeError{AssetRuntimeError::Verify{"x"}}};
    const auto trace = testing::some_trace();
    switch (kind) {
        case 0:
            return {PrepareAssetResponse{trace, error}};
        case 1:
            return {HydrateAssetResponse{trace, error}};
        default:
            return {RekeyAssetResponse{trace, error}};
    }
}

TEST(AssetCommands, EachBuilderIssuesItsRequestAndHandsOnAnAnswerOfItsKindUnchanged) {
    for (const auto& request : one_of_each_kind()) {
        Probe<Event> probe(command_for(request));
        ASSERT_EQ(probe.request_count(), 1U);
        EXPECT_EQ(probe.request<AssetRequest>(0), request);
        const auto answer = failed_answer(request.value.index());
        ASSERT_TRUE(probe.answer(0, answer));
        EXPECT_EQ(probe.events(), std::vector<Event>{answer});
    }
}

TEST(AssetCommands, AnAnswerOfAnotherKindFailsWithTheRequestsTrace) {
    const std::vector<std::string> kinds{"prepare", "hydrate", "rekey"};
    for (const auto& request : one_of_each_kind()) {
        const auto asked = request.value.index();
        for (std::size_t answered = 0; answered < kinds.size(); ++answered) {
            if (answered == asked) {
                continue;
            }
            Probe<Event> probe(command_for(request));
            ASSERT_TRUE(probe.answer(0, failed_answer(answered)));
            ASSERT_EQ(probe.events().size(), 1U);
            const auto& reply = probe.events()[0].value;
            ASSERT_EQ(reply.index(), asked);
            orvella::visit(
                [&](const auto& held) {
                    EXPECT_EQ(held.trace, trace_of(request));
                    EXPECT_EQ(held.result.error().to_string(),
                              "runtime: asset runtime returned " + kinds[answered] +
                                  " response to " + kinds[asked] + " request");
                },
                reply);
        }
    }
}

}  // namespace
}  // namespace orvella::effects::asset
