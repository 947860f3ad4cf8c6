// Keychain names of a client's secrets, the three builders with the narrowing of the shell's
// answer, and the text forms of the narrowed answers.
#include "app/core/effects/secret/command.hpp"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "app/core/effects/storage/files/layout.hpp"
#include "app/core/runtime/testing/probe.hpp"
#include "lib/log/pipeline.hpp"
#include "lib/variant/variant.hpp"

namespace orvella::effects::secret {
namespace {

using environment::RuntimeKind;
using runtime::testing::Probe;
using storage::files::layout::LocalClientScope;
using ShellType = api::client::details::ShellType;

// Fixed ids let the expected names below be built from the same text that the scope is parsed
// from.
const std::string user_text = "00000000-0000-4000-8000-0000000000e1";
const std::string client_text = "00000000-0000-4000-8000-0000000000c1";

// Builds the scope whose text form prefixes a secret's name. The defaults let a test state only
// the part it varies.
LocalClientScope scope(RuntimeKind kind, ShellType shell = ShellType::Linux,
                       const std::string& client = client_text) {
    // Both texts must parse as ids, because the results are dereferenced without a check.
    return {kind, shell, *api::id::UserPublicId::from_str(user_text),
            *api::id::ClientPublicId::from_str(client)};
}

TEST(DeviceSecretKeys, NameTheEnvironmentShellUserClientAndItem) {
    const std::string production_linux = "production.linux." + user_text + "." + client_text;
    // After the three item suffixes, the cases change one part of the name at a time: shell,
    // environment, then client. Development is the case to note, since its part of the name reads
    // "local". The expected names are spelled out because a changed name would no longer match an
    // item stored under the earlier one.
    const std::vector<std::pair<DeviceSecretKey, std::string>> cases{
        {DeviceSecretKey::client_token(scope(RuntimeKind::Production)),
         production_linux + ".clientToken"},
        {DeviceSecretKey::client_access_state(scope(RuntimeKind::Production)),
         production_linux + ".clientAccessState"},
        {DeviceSecretKey::encryption_passphrase(scope(RuntimeKind::Production)),
         production_linux + ".encryptionPassphrase"},
        {DeviceSecretKey::client_token(scope(RuntimeKind::Production, ShellType::Apple)),
         "production.apple." + user_text + "." + client_text + ".clientToken"},
        {DeviceSecretKey::client_token(scope(RuntimeKind::Staging)),
         "staging.linux." + user_text + "." + client_text + ".clientToken"},
        {DeviceSecretKey::client_token(scope(RuntimeKind::Development)),
         "local.linux." + user_text + "." + client_text + ".clientToken"},
        {DeviceSecretKey::client_token(scope(RuntimeKind::Production, ShellType::Linux,
                                             "00000000-0000-4000-8000-0000000000c2")),
         "production.linux." + user_text + ".00000000-0000-4000-8000-0000000000c2.clientToken"},
    };
    for (const auto& [key, name] : cases) {
        EXPECT_EQ(to_string(key), name);
    }
}

TEST(DeviceSecrets, HoldTheirValueButNeverShowIt) {
    const auto at = scope(RuntimeKind::Production);
    const auto token = api::token::ClientToken::try_from("ct_abcdefghijklmnopqrstuvwxyz012345");
    // Stops the test here if the fixture does not parse, since the lines below dereference the
    // token.
    ASSERT_TRUE(token) << "fixture token";
    const auto from_token = DeviceSecret::from_client_token(*token, at);
    EXPECT_EQ(from_token.key, DeviceSecretKey::client_token(at));
    EXPECT_EQ(from_token.value, token->as_str());

    // These words are the stored content of an access state, so renaming one changes what is
    // written to the keychain.
    for (const auto& [state, word] :
         std::vector<std::pair<api::client::ClientAccessState, std::string>>{
             {api::client::ClientAccessState::Pending, "pending"},
             {api::client::ClientAccessState::Joined, "joined"},
             {api::client::ClientAccessState::Active, "active"}}) {
        EXPECT_EQ(DeviceSecret::from_client_access_state(state, at).value, word);
    }
    // An empty passphrase still makes a full item with its key and an empty value; it is not
    // treated as a missing one.
    EXPECT_EQ(
        DeviceSecret::from_encryption_passphrase(encryption::passphrase::Passphrase::empty(), at),
        (DeviceSecret{DeviceSecretKey::encryption_passphrase(at), ""}));

    // Wraps the secret in an answer to check the nested text form too: the expected text is built
    // from the key alone, so a token leaking into it would fail the comparison.
    const SecretFetchResponse fetched{SecretFetchResponse::Fetched{from_token}};
    EXPECT_EQ(to_string(fetched), "fetched: secret: " + to_string(from_token.key));
    // into_value can only be called on an rvalue, as it moves the content out; the temporary copy
    // leaves from_token intact.
    EXPECT_EQ(DeviceSecret(from_token).into_value(), token->as_str());
}

TEST(NarrowedSecretAnswers, TextForms) {
    const DeviceSecretKey key{"k"};
    // The failure cases show the difference between the families: a fetch error prints its key
    // before the message, while store and delete errors have no key to print.
    const std::vector<std::pair<std::string, std::string>> cases{
        {to_string(SecretFetchResponse{SecretFetchResponse::Missing{key}}), "missing: k"},
        {to_string(SecretFetchResponse{SecretFetchResponse::FetchError{key, "locked"}}),
         "fetch error: k: locked"},
        {to_string(SecretStoreResponse{SecretStoreResponse::Stored{key}}), "stored: k"},
        {to_string(SecretStoreResponse{SecretStoreResponse::StoreError{"locked"}}),
         "store error: locked"},
        {to_string(SecretDeleteResponse{SecretDeleteResponse::Deleted{key}}), "deleted: k"},
        {to_string(SecretDeleteResponse{SecretDeleteResponse::DeleteError{"locked"}}),
         "delete error: locked"},
    };
    for (const auto& [actual, expected] : cases) {
        EXPECT_EQ(actual, expected);
    }
}

// The state under test keeps whichever narrowed answer it was given.
using Event = Variant<SecretFetchResponse, SecretStoreResponse, SecretDeleteResponse>;

// Serves as the continuation for all three builders. Its parameter type is the narrowed answer, so
// a builder that passed on the whole SecretResponse would not compile against it.
template <class Answer>
Event keep(Answer answer) {
    return Event{std::move(answer)};
}

TEST(SecretCommands, EachBuilderIssuesItsRequestAndNarrowsItsFamilysAnswers) {
    const DeviceSecretKey key{"production.linux.u.c.clientToken"};
    const DeviceSecret secret{key, "ct_x"};
    // One round trip: the command under test, the request it should issue, the shell's answer to
    // it and the event that should come back.
    struct Case {
        runtime::Command<Event> command;
        SecretRequest request;
        SecretResponse answer;
        Event event;
    };
    std::vector<Case> cases;
    // The builders are wrapped in lambdas because each case needs a fresh command: the probe takes
    // it over by move.
    const auto fetch = [&] { return command::fetch<Event>(key, &keep<SecretFetchResponse>); };
    const auto store = [&] { return command::store<Event>(secret, &keep<SecretStoreResponse>); };
    const auto remove = [&] {
        return command::delete_secret<Event>(key, &keep<SecretDeleteResponse>);
    };
    // Each family is run through every one of its cases, failures included, so a case left out of
    // a narrowing list would panic here instead of producing its event.
    cases.push_back({fetch(),
                     {SecretRequest::Fetch{key}},
                     {SecretResponse::Missing{key}},
                     SecretFetchResponse{SecretFetchResponse::Missing{key}}});
    cases.push_back({fetch(),
                     {SecretRequest::Fetch{key}},
                     {SecretResponse::Fetched{secret}},
                     SecretFetchResponse{SecretFetchResponse::Fetched{secret}}});
    cases.push_back({fetch(),
                     {SecretRequest::Fetch{key}},
                     {SecretResponse::FetchError{key, "locked"}},
                     SecretFetchResponse{SecretFetchResponse::FetchError{key, "locked"}}});
    cases.push_back({store(),
                     {SecretRequest::Store{secret}},
                     {SecretResponse::Stored{key}},
                     SecretStoreResponse{SecretStoreResponse::Stored{key}}});
    cases.push_back({store(),
                     {SecretRequest::Store{secret}},
                     {SecretResponse::StoreError{"locked"}},
                     SecretStoreResponse{SecretStoreResponse::StoreError{"locked"}}});
    cases.push_back({remove(),
                     {SecretRequest::Delete{key}},
                     {SecretResponse::Deleted{key}},
                     SecretDeleteResponse{SecretDeleteResponse::Deleted{key}}});
    cases.push_back({remove(),
                     {SecretRequest::Delete{key}},
                     {SecretResponse::DeleteError{"locked"}},
                     SecretDeleteResponse{SecretDeleteResponse::DeleteError{"locked"}}});
    // The binding is a non-const reference so that the command can be moved out of its case.
    for (auto& [command, request, answer, event] : cases) {
        Probe<Event> probe(std::move(command));
        // Must hold before request 0 is read, and also shows that building a command issues no
        // second request.
        ASSERT_EQ(probe.request_count(), 1U);
        EXPECT_EQ(probe.request<SecretRequest>(0), request);
        // The event exists only once the answer has gone through the narrowing and the
        // continuation, so a refused answer ends the test before the events are compared.
        ASSERT_TRUE(probe.answer(0, answer));
        // Compares the whole list, so an extra event fails as well as a wrong one.
        EXPECT_EQ(probe.events(), std::vector<Event>{event});
    }
}

class SecretCommandsDeathTest : public ::testing::Test {
  protected:
    // The threadsafe style runs the test binary again for each death check instead of continuing
    // in a plain fork, which is unreliable when other threads exist. It is set in the constructor
    // so that it applies before the test body starts.
    SecretCommandsDeathTest() { GTEST_FLAG_SET(death_test_style, "threadsafe"); }

    // Runs in the dying child: the panic record goes to standard error.
    static void log_to_standard_error() {
        (void)log::install_pipeline({.filter = log::Filter{},
                                     .identifier = "app.orvella.Test",
                                     .category = "core",
                                     .sink = log::SinkKind::standard_error});
    }
};

TEST_F(SecretCommandsDeathTest, AnAnswerOfAnotherFamilyStopsTheCore) {
    // EXPECT_DEATH matches this as a regular expression against the child's standard error; ".*"
    // skips whatever the record puts between the panic prefix and the message.
    const std::string unreachable = "core panic: .*internal error: entered unreachable code: ";
    // Stored is foreign to both fetch and delete, and Missing is foreign to store, so two answers
    // cover the three functions.
    const SecretResponse stored{SecretResponse::Stored{{"k"}}};
    const SecretResponse missing{SecretResponse::Missing{{"k"}}};
    // The pipeline is installed inside the statement because only the child runs it; without it
    // the panic record might not reach the stream being matched. The contract text at the end of
    // the pattern tells which narrowing stopped.
    EXPECT_DEATH(
        {
            log_to_standard_error();
            command::fetch_response(stored);
        },
        unreachable + "fetch only produces Missing, Fetched, or FetchError");
    EXPECT_DEATH(
        {
            log_to_standard_error();
            command::store_response(missing);
        },
        unreachable + "store only produces Stored or StoreError");
    // Stored and Deleted both carry just a key, yet this must still stop: narrowing compares the
    // case types, not their contents.
    EXPECT_DEATH(
        {
            log_to_standard_error();
            command::delete_response(stored);
        },
        unreachable + "delete only produces Deleted or DeleteError");
}

}  // namespace
}  // namespace orvella::effects::secret
