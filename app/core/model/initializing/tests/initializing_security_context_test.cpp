/*
 * Checks how the start-up state turns the stored client token and access state into a
 * SecurityContext, or into none. Each test starts a Machine for one shell type, answers its secret
 * requests by number, mostly with responses built by fetched(), and then inspects the result. On
 * the Linux shell request 0 fetches the token, request 1 the access state, and request 2, if it
 * comes, deletes a leftover item. The result exists only once the state has completed, so the
 * tests assert completed() before they read it.
 */
#include "app/core/model/initializing/security/initializing_security_context.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/core/effects/secret/secret.hpp"
#include "app/core/model/initializing/tests/fixtures.hpp"
#include "app/core/model/initializing/tests/machine.hpp"
#include "lib/log/record_capture.hpp"

namespace orvella::model::initializing::security {
namespace {

using api::client::ClientAccessState;
using effects::secret::DeviceSecret;
using effects::secret::SecretResponse;
using initialized::security::SecurityContext;
using ::testing::ElementsAre;
using testing::names;
using Machine = testing::Machine<InitializingSecurityContext, SecurityContextResult,
                                 InitializingSecurityContextEvent>;

// Must parse as a ClientToken, because the case table below calls value() on the parse and several
// cases count on a readable token.
const std::string token_text = "ct_abcdefghijklmnopqrstuvwxyz012345";

Machine started(api::client::details::ShellType shell) {
    auto scope = testing::client_scope();
    scope.shell = shell;
    return Machine(InitializingSecurityContext::start(scope), &InitializingSecurityContext::update);
}

// A keychain item as stored: absent (none), or its text.
SecretResponse fetched(const std::string& key, const std::optional<std::string>& value) {
    // Missing is an answer of its own, not an error: it can lead to Ready without a context, while
    // a FetchError fails the state.
    if (!value) {
        return {SecretResponse::Missing{{key}}};
    }
    return {SecretResponse::Fetched{DeviceSecret{{key}, *value}}};
}

// Null means that the state completed with something other than Ready. The pointer leads into the
// machine's own result, so it must not outlive the machine, and the machine must have completed
// before the call.
const SecurityContextResult::Ready* readied(const Machine& machine) {
    return orvella::get_if<SecurityContextResult::Ready>(&machine.result().value);
}

// Runs each case in both answer orders, since the two fetches are independent. A context needs
// both items, present and readable. An item left without a usable partner is deleted first, and
// the state is then Ready with no context, even if that deletion fails.
TEST(InitializingSecurityContext, BothItemsMakeAContextAndAnOrphanIsDeletedFirst) {
    const std::string delete_token = "delete secret " + names.token_key;
    const std::string delete_state = "delete secret " + names.access_state_key;
    struct Case {
        const char* name;
        std::optional<std::string> token;
        std::optional<std::string> state;
        std::optional<SecretResponse> deletion_answer;
        std::vector<std::string> extra_requests;
        std::optional<SecurityContext> expected;
    };
    const auto token = api::token::ClientToken::try_from(token_text).value();
    const SecretResponse delete_failed{SecretResponse::DeleteError{"busy"}};
    // An unreadable item counts as absent, which makes the other one the orphan. With "not a
    // token" and "active" the access state is deleted; with a readable token and "admitted" the
    // token is deleted. No deletion is expected for the unreadable item itself.
    const std::vector<Case> cases{
        {"both valid",
         token_text,
         "active",
         std::nullopt,
         {},
         SecurityContext{ClientAccessState::Active, token}},
        {"both absent", std::nullopt, std::nullopt, std::nullopt, {}, std::nullopt},
        {"token alone",
         token_text,
         std::nullopt,
         SecretResponse{SecretResponse::Deleted{{names.token_key}}},
         {delete_token},
         std::nullopt},
        {"access state alone",
         std::nullopt,
         "joined",
         SecretResponse{SecretResponse::Deleted{{names.access_state_key}}},
         {delete_state},
         std::nullopt},
        {"access state alone, deletion fails",
         std::nullopt,
         "joined",
         delete_failed,
         {delete_state},
         std::nullopt},
        {"token unreadable",
         "not a token",
         "active",
         SecretResponse{SecretResponse::Deleted{{names.access_state_key}}},
         {delete_state},
         std::nullopt},
        {"access state unreadable",
         token_text,
         "admitted",
         SecretResponse{SecretResponse::Deleted{{names.token_key}}},
         {delete_token},
         std::nullopt},
    };
    for (const auto& c : cases) {
        for (const bool token_first : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (token_first ? ", token first" : ", state first"));
            auto machine = started(api::client::details::ShellType::Linux);
            EXPECT_THAT(machine.requests.described(),
                        ElementsAre("fetch secret " + names.token_key,
                                    "fetch secret " + names.access_state_key));
            const auto token_answer = fetched(names.token_key, c.token);
            const auto state_answer = fetched(names.access_state_key, c.state);
            // Requests are numbered by order of issue, not of answer, so "state first" means
            // answering request 1 and then request 0.
            machine.answer(token_first ? 0 : 1, token_first ? token_answer : state_answer);
            ASSERT_FALSE(machine.completed());
            machine.answer(token_first ? 1 : 0, token_first ? state_answer : token_answer);
            if (c.deletion_answer) {
                ASSERT_FALSE(machine.completed());
                machine.answer(2, *c.deletion_answer);
            }
            const auto issued = machine.requests.described();
            EXPECT_EQ(std::vector<std::string>(issued.begin() + 2, issued.end()), c.extra_requests);
            ASSERT_TRUE(machine.completed());
            const auto* ready = readied(machine);
            ASSERT_NE(ready, nullptr);
            EXPECT_EQ(ready->value, c.expected);
        }
    }
}

TEST(InitializingSecurityContext, AnUnreadableKeychainFailsEvenWhenTheOtherItemIsThere) {
    struct Case {
        const char* name;
        SecretResponse token;
        SecretResponse state;
        std::string message;
    };
    // The keychain's reason is trimmed before it joins the message: " locked\n" ends up as ":
    // locked". With an empty reason the colon goes too, and the sentence closes with a full stop.
    const std::vector<Case> cases{
        {"token", SecretResponse{SecretResponse::FetchError{{names.token_key}, " locked\n"}},
         fetched(names.access_state_key, "active"),
         "Stored Orvella credentials could not be read: locked"},
        {"access state", fetched(names.token_key, token_text),
         SecretResponse{SecretResponse::FetchError{{names.access_state_key}, ""}},
         "Stored Orvella credentials could not be read."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto machine = started(api::client::details::ShellType::Linux);
        // The item that was found answers first: the failure still decides.
        const bool token_fails =
            orvella::holds_alternative<SecretResponse::FetchError>(c.token.value);
        machine.answer(token_fails ? 1 : 0, token_fails ? c.state : c.token);
        ASSERT_FALSE(machine.completed());
        machine.answer(token_fails ? 0 : 1, token_fails ? c.token : c.state);
        ASSERT_TRUE(machine.completed());
        const auto* failed =
            orvella::get_if<SecurityContextResult::Failed>(&machine.result().value);
        ASSERT_NE(failed, nullptr);
        EXPECT_EQ(failed->message, c.message);
    }
}

// Here an access state without a token is a complete context, not an orphan as on Linux: "pending"
// gives Pending with no token, and a missing state gives no context. One answer completes the
// state either way.
TEST(InitializingSecurityContext, TheWebShellReadsOnlyTheAccessState) {
    auto web_scope = testing::client_scope();
    web_scope.shell = api::client::details::ShellType::Web;
    const auto key = effects::secret::DeviceSecretKey::client_access_state(web_scope).value;
    for (const auto& state :
         {std::optional<std::string>("pending"), std::optional<std::string>()}) {
        auto machine = started(api::client::details::ShellType::Web);
        EXPECT_THAT(machine.requests.described(), ElementsAre("fetch secret " + key));
        machine.answer(0, fetched(key, state));
        ASSERT_TRUE(machine.completed());
        const auto* ready = readied(machine);
        ASSERT_NE(ready, nullptr);
        if (state) {
            EXPECT_EQ(ready->value, (SecurityContext{ClientAccessState::Pending, std::nullopt}));
        } else {
            EXPECT_EQ(ready->value, std::nullopt);
        }
    }
}

// A fetch answer for a foreign key and a deletion answer that was not asked for must not count
// towards the two awaited items. Each leaves one error record, hence two, and the state goes on
// waiting.
TEST(InitializingSecurityContext, AnswersForOtherItemsAreLoggedAndIgnored) {
    log::testing::RecordCapture capture("model=info");
    auto machine = started(api::client::details::ShellType::Linux);
    machine.answer(0, fetched("other.clientToken", token_text));
    machine.send({InitializingSecurityContextEvent::SecretDeleted{
        {effects::secret::SecretDeleteResponse::Deleted{{"other"}}}}});
    EXPECT_FALSE(machine.completed());
    EXPECT_EQ(capture.records(log::Level::error).size(), 2U);
    machine.answer(1, fetched(names.access_state_key, std::nullopt));
    // Request 0 was already answered with the foreign key, so the token's real answer goes in
    // directly as an event. Completion shows that the foreign answer had not taken the token's
    // place.
    machine.send({InitializingSecurityContextEvent::SecretFetchResponse{
        {effects::secret::SecretFetchResponse::Missing{{names.token_key}}}}});
    ASSERT_TRUE(machine.completed());
    EXPECT_EQ(readied(machine)->value, std::nullopt);
}

}  // namespace
}  // namespace orvella::model::initializing::security
