/*
 * Checks the asset command builders by running each one's command in a probe, reading the request
 * it issued and feeding an answer back by hand. command_for picks the builder from the request's
 * type, and keep turns the reply the builder hands on into the event the probe records. The
 * recorded events therefore show what a requesting state would receive: a matching answer as it
 * came, a failure for a mismatched one, or the plain go-ahead after forgetting the identity.
 */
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

// The reply type is named where the function is passed on, so a builder that handed on a different
// reply would not compile.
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
            } else if constexpr (std::is_same_v<Operation, RekeyAssetRequest>) {
                return command::rekey_asset<Event>(operation, &keep<RekeyAssetResponse>);
            } else {
                // This continuation takes no argument, so nothing of the worker's answer can show
                // in the event.
                return command::forget_identity<Event>(
                    [] { return Event{ForgetIdentityResponse{}}; });
            }
        },
        request.value);
}

// A failed answer of the given kind, with a trace of no request in flight.
AssetResponse failed_answer(std::size_t kind) {
    // If a mismatched answer's own error leaked through, it would print as "verify: x", which the
    // mismatch test tells apart from the "runtime: " text it expects.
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
        // The answer holds its own trace, not the request's, so equality also shows that a
        // matching answer is not relabelled.
        EXPECT_EQ(probe.events(), std::vector<Event>{answer});
    }
}

TEST(AssetCommands, AnAnswerOfAnotherKindFailsWithTheRequestsTrace) {
    const std::vector<std::string> kinds{"prepare", "hydrate", "rekey"};
    for (const auto& request : one_of_each_kind()) {
        const auto asked = request.value.index();
        for (std::size_t answered = 0; answered < kinds.size(); ++answered) {
            // The matching kind belongs to the test above, which leaves two foreign answers for
            // each of three requests, six pairs in all. A prepare request answered as rekey must
            // read "runtime: asset runtime returned rekey response to prepare request".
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
                    // visit compiles this lambda for each reply case, so a reply without a trace
                    // needs a branch that is valid for it.
                    if constexpr (requires { held.trace; }) {
                        EXPECT_EQ(held.trace, trace_of(request));
                        EXPECT_EQ(held.result.error().to_string(),
                                  "runtime: asset runtime returned " + kinds[answered] +
                                      " response to " + kinds[asked] + " request");
                    } else {
                        ADD_FAILURE() << "a traced request's reply became another kind";
                    }
                },
                reply);
        }
    }
}

// Forgetting cannot fail: whatever the worker answers, the caller goes on, and only after it.
TEST(AssetCommands, ForgettingTheIdentityGoesOnOnceTheWorkerAnswersInAnyKind) {
    const std::vector<AssetResponse> answers{{ForgetIdentityResponse{}}, failed_answer(1)};
    for (const auto& answer : answers) {
        Probe<Event> probe(command_for({ForgetIdentityRequest{}}));
        ASSERT_EQ(probe.request_count(), 1U);
        EXPECT_EQ(probe.request<AssetRequest>(0), AssetRequest{ForgetIdentityRequest{}});
        // An event at this point would mean the caller went on before the worker had answered.
        EXPECT_TRUE(probe.events().empty());
        ASSERT_TRUE(probe.answer(0, answer));
        EXPECT_EQ(probe.events(), std::vector<Event>{{ForgetIdentityResponse{}}});
    }
}

}  // namespace
}  // namespace orvella::effects::asset
