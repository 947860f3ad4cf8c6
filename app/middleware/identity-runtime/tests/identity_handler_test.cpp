/*
 * Tests the identity handler as a running worker and its processor's failure path. The first test
 * queues requests on a real handler and reads the answers back through a recording resolver, which
 * also notes the thread each came from. The second calls the processor's failure function
 * directly, so it needs neither a thread nor a closed queue.
 */
#include "app/middleware/identity-runtime/identity_handler.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <thread>
#include <vector>

#include "app/core/effects/identity/testing/key_payload.hpp"
#include "app/core/encryption/testing/scrypt_work_factor.hpp"
#include "app/core/runtime/testing/payload.hpp"
#include "app/core/runtime/testing/recording_resolver.hpp"
#include "lib/variant/variant.hpp"

namespace orvella::identity_runtime {
namespace {

using effects::identity::GenerateIdentityResponse;
using effects::identity::IdentityRequest;
using effects::identity::IdentityResponse;
using effects::identity::RewrapIdentityResponse;
using effects::identity::ValidateIdentityResponse;
using effects::identity::testing::encrypted_to_a_key;
using encryption::passphrase::PassphrasePayload;
using runtime::ResolutionHandle;
using runtime::testing::RecordingResolver;

TEST(IdentityHandler, AnswersInOrderOnTheWorkerThread) {
    // Declared before the handler, so it is destroyed after it and the lowered scrypt cost covers
    // the handler's whole life.
    const encryption::testing::ScopedScryptWorkFactor cheap_work(4);
    auto resolver = std::make_shared<RecordingResolver>();
    IdentityHandler handler(resolver);
    handler.handle({IdentityRequest::GenerateIdentity{PassphrasePayload("a"), false}},
                   ResolutionHandle(nullptr));
    // The second request differs in kind from the first, so swapped answers would be noticed. Its
    // empty new passphrase is refused before the payload is opened, so a payload not protected by
    // a passphrase will do.
    handler.handle({IdentityRequest::RewrapIdentity{encrypted_to_a_key(), PassphrasePayload("a"),
                                                    PassphrasePayload("")}},
                   ResolutionHandle(nullptr));

    // The answers are produced on another thread, so the test waits for both before it looks at
    // them.
    const auto answers = resolver->wait_for(2);
    ASSERT_EQ(answers.size(), 2U);
    for (const auto& answer : answers) {
        EXPECT_NE(answer.thread, std::this_thread::get_id());
    }
    const auto& first = runtime::testing::payload_as<IdentityResponse>(answers[0].response);
    const auto& generated = orvella::get<GenerateIdentityResponse>(first.value);
    EXPECT_TRUE(orvella::holds_alternative<GenerateIdentityResponse::Generated>(generated.value));
    EXPECT_EQ(runtime::testing::payload_as<IdentityResponse>(answers[1].response),
              IdentityResponse{RewrapIdentityResponse{
                  RewrapIdentityResponse::Failed{"new passphrase must not be empty"}}});
}

TEST(IdentityHandler, AGoneWorkerFailsEachRequestWithinItsOwnKind) {
    // The text is only carried through; each case expects it back unchanged inside the Failed
    // alternative of its own request kind.
    const std::string message = "worker error: sending on a closed channel";
    struct Case {
        IdentityRequest request;
        IdentityResponse failure;
    };
    const std::vector<Case> cases{
        {{IdentityRequest::GenerateIdentity{PassphrasePayload("a"), true}},
         {GenerateIdentityResponse{GenerateIdentityResponse::Failed{message}}}},
        {{IdentityRequest::ValidateIdentity{encrypted_to_a_key(), PassphrasePayload("a")}},
         {ValidateIdentityResponse{ValidateIdentityResponse::Failed{message}}}},
        {{IdentityRequest::RewrapIdentity{encrypted_to_a_key(), PassphrasePayload("a"),
                                          PassphrasePayload("b")}},
         {RewrapIdentityResponse{RewrapIdentityResponse::Failed{message}}}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IdentityProcessor::failure(c.request, message), c.failure);
    }
}

}  // namespace
}  // namespace orvella::identity_runtime
