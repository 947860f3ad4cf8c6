/*
 * Checks the identity builders from both ends and pins the byte layout of the validation reply.
 * Each builder's command is run in a Probe, which shows the request it issued and feeds back an
 * answer, so the event that comes out proves the narrowing and the continuation. The death tests
 * call the narrowing functions directly with replies of the wrong kind and match the panic text
 * written to standard error. The last test encodes and decodes without any command.
 */
#include "app/core/effects/identity/command.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/core/effects/identity/testing/key_payload.hpp"
#include "app/core/runtime/testing/probe.hpp"
#include "lib/log/pipeline.hpp"
#include "lib/wire/codec.hpp"
#include "lib/wire/wire.hpp"

namespace orvella::effects::identity {
namespace {

using encryption::identity_decryption_payload::IdentityDecryptionPayload;
using encryption::passphrase::PassphrasePayload;
using runtime::testing::Probe;

// The state under test keeps whatever reply its request was narrowed to.
using Event = IdentityResponse;

// The sample replies are failures or a wrong passphrase, which carry at most a text, so no key
// material is needed to build them.
const IdentityResponse generated_failure{
    GenerateIdentityResponse{GenerateIdentityResponse::Failed{"encryption failed: x"}}};
const IdentityResponse wrong_passphrase{
    ValidateIdentityResponse{ValidateIdentityResponse::WrongPassphrase{}}};
const IdentityResponse rewrap_failure{
    RewrapIdentityResponse{RewrapIdentityResponse::Failed{"identity rewrap failed"}}};

// Wraps the narrowed reply back into the full response, so the event equals the answer given to
// the probe when kind and content both survive. Naming Reply at each use also fixes the narrowed
// type at compile time: a builder handing on another kind would not compile.
template <class Reply>
Event keep(Reply reply) {
    return Event{std::move(reply)};
}

TEST(IdentityCommands, EachBuilderIssuesItsRequestAndHandsOnItsOwnReply) {
    // Made once and copied into commands and expected requests. Each call generates a new key, so
    // a second payload would not compare equal.
    const auto identity = testing::encrypted_to_a_key();
    struct Case {
        runtime::Command<Event> command;
        IdentityRequest request;
        IdentityResponse reply;
    };
    std::vector<Case> cases;
    cases.push_back({command::generate_identity<Event>(PassphrasePayload("secret"), true,
                                                       &keep<GenerateIdentityResponse>),
                     {IdentityRequest::GenerateIdentity{PassphrasePayload("secret"), true}},
                     generated_failure});
    cases.push_back({command::validate_identity<Event>(identity, PassphrasePayload("secret"),
                                                       &keep<ValidateIdentityResponse>),
                     {IdentityRequest::ValidateIdentity{identity, PassphrasePayload("secret")}},
                     wrong_passphrase});
    // The overload taking the pair must issue the same kind of request as the one above. A
    // different passphrase shows that the value comes from the pair.
    cases.push_back({command::validate_identity<Event>(
                         IdentityDecryptionPayload{identity, PassphrasePayload("other")},
                         &keep<ValidateIdentityResponse>),
                     {IdentityRequest::ValidateIdentity{identity, PassphrasePayload("other")}},
                     wrong_passphrase});
    cases.push_back(
        {command::rewrap_identity<Event>(identity, PassphrasePayload("old"),
                                         PassphrasePayload("new"), &keep<RewrapIdentityResponse>),
         {IdentityRequest::RewrapIdentity{identity, PassphrasePayload("old"),
                                          PassphrasePayload("new")}},
         rewrap_failure});

    // Bound by reference so that the command can be moved out of the table into the probe.
    for (auto& [command, request, reply] : cases) {
        Probe<Event> probe(std::move(command));
        // Asserts rather than expects, because reading request 0 makes no sense if none was
        // issued.
        ASSERT_EQ(probe.request_count(), 1U);
        EXPECT_EQ(probe.request<IdentityRequest>(0), request);
        ASSERT_TRUE(probe.answer(0, reply));
        // Exactly one event must come out, equal to the reply: a continuation run twice or not at
        // all fails here.
        EXPECT_EQ(probe.events(), std::vector<Event>{reply});
    }
}

class IdentityCommandsDeathTest : public ::testing::Test {
  protected:
    // The threadsafe style starts the test program anew for each death check instead of running
    // the statement straight after a fork, which matters when other threads may exist. It is set
    // in the constructor, before the test body reaches its first check.
    IdentityCommandsDeathTest() { GTEST_FLAG_SET(death_test_style, "threadsafe"); }

    // Runs in the dying child: the panic record goes to standard error.
    static void log_to_standard_error() {
        (void)log::install_pipeline({.filter = log::Filter{},
                                     .identifier = "app.orvella.Test",
                                     .category = "core",
                                     .sink = log::SinkKind::standard_error});
    }
};

// Covers both wrong kinds for generation and validation, as each has its own message. Rewrap has
// one message for either, so one call checks it.
TEST_F(IdentityCommandsDeathTest, AReplyOfAnotherKindStopsTheCore) {
    const IdentityResponse generated = generated_failure;
    const IdentityResponse validated = wrong_passphrase;
    const IdentityResponse rewrapped = rewrap_failure;
    // A regular expression that googletest searches for in the child's standard error; the .* lets
    // the log record put text between its prefix and the message.
    const std::string unreachable = "core panic: .*internal error: entered unreachable code: ";
    // The log pipeline is installed inside the statement, so it exists in the child and the
    // parent's logging stays as it was. Without it the panic record might not reach the stream
    // being matched.
    EXPECT_DEATH(
        {
            log_to_standard_error();
            command::generate_identity_response(validated);
        },
        unreachable + "identity generation request received validation response");
    EXPECT_DEATH(
        {
            log_to_standard_error();
            command::generate_identity_response(rewrapped);
        },
        unreachable + "identity generation request received rewrap response");
    EXPECT_DEATH(
        {
            log_to_standard_error();
            command::validate_identity_response(generated);
        },
        unreachable + "identity validation request received generation response");
    EXPECT_DEATH(
        {
            log_to_standard_error();
            command::validate_identity_response(rewrapped);
        },
        unreachable + "identity validation request received rewrap response");
    EXPECT_DEATH(
        {
            log_to_standard_error();
            command::rewrap_identity_response(validated);
        },
        unreachable + "identity rewrap request received unrelated response");
}

// The index is the position in the Variant, so reordering the alternatives changes the bytes and
// breaks the agreement with the shell.
TEST(ValidateIdentityResponse, BridgeLayoutIsTheCaseIndexThenTheFailureText) {
    using Bytes = std::vector<std::uint8_t>;
    // Numbers are little-endian: a 4-byte case index, then for Failed an 8-byte length and the
    // text. Failed with "no" gives index 2, length 2 and two letters, 14 bytes in all; the cases
    // without fields are the 4 index bytes alone.
    const std::vector<std::pair<ValidateIdentityResponse, Bytes>> layouts{
        {{ValidateIdentityResponse::Valid{}}, {0, 0, 0, 0}},
        {{ValidateIdentityResponse::WrongPassphrase{}}, {1, 0, 0, 0}},
        {{ValidateIdentityResponse::Failed{"no"}}, {2, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 'n', 'o'}},
    };
    for (const auto& [value, bytes] : layouts) {
        EXPECT_EQ(wire::encode(value).value(), bytes);
        // The same bytes must decode to the same value whichever side reads them.
        for (const auto side : {wire::Side::core, wire::Side::shell}) {
            EXPECT_EQ(wire::decode<ValidateIdentityResponse>(bytes, side).value(), value);
        }
    }
}

}  // namespace
}  // namespace orvella::effects::identity
