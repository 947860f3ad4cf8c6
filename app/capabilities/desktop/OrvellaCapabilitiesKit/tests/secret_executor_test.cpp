// The secret executor over a store: each request's answer, a missing item never a failure, and
// log lines that name only the kind of item.
#include "app/capabilities/desktop/OrvellaCapabilitiesKit/secret/secret_executor.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/capabilities/desktop/OrvellaCapabilitiesKit/secret/secret_service_store.hpp"
#include "app/capabilities/desktop/OrvellaCapabilitiesKit/testing/qt_test_support.hpp"
#include "lib/log/record_capture.hpp"

namespace orvella::capabilities::secret {
namespace {

using effects::secret::DeviceSecret;
using effects::secret::DeviceSecretKey;
using effects::secret::SecretRequest;
using effects::secret::SecretResponse;

// Drives a SecretExecutor over an in-memory store and checks its answers, its log records and the
// two functions that turn an account name into a kind or a label. Most requests go through
// perform, which returns the response directly; one goes through execute, whose answer arrives at
// the resolver once the event loop turns. The store keeps its contents between calls, so the steps
// within a test build on one another. This key is shared by the executor tests, and its prefix is
// what the log check searches for.
const DeviceSecretKey token_key{"production.linux.2f1c.9a7e.clientToken"};

TEST(DiagnosticSecretKind, NamesTheItemKindOnly) {
    EXPECT_EQ(diagnostic_secret_kind("local.linux.u.c.clientToken"), "client_token");
    EXPECT_EQ(diagnostic_secret_kind("local.linux.u.c.clientAccessState"), "client_access_state");
    EXPECT_EQ(diagnostic_secret_kind("local.linux.u.c.encryptionPassphrase"),
              "encryption_passphrase");
    // The kind is recognised only as the last part of a dotted account, so the bare word falls to
    // other.
    EXPECT_EQ(diagnostic_secret_kind("clientToken"), "other");
}

TEST(SecretExecutor, FetchStoreAndDeleteAnswerWithTheirOwnCases) {
    InMemorySecretStore store;
    testing::RecordingResolver resolver;
    SecretExecutor executor(resolver, store);
    // Captures from debug level up, so the check on leaked names and values covers the detailed
    // lines too.
    log::testing::RecordCapture capture("shell::secret=debug");

    EXPECT_EQ(executor.perform({SecretRequest::Fetch{token_key}}),
              SecretResponse{SecretResponse::Missing{token_key}});
    EXPECT_EQ(executor.perform({SecretRequest::Store{{token_key, "ct_one"}}}),
              SecretResponse{SecretResponse::Stored{token_key}});
    // Storing under a key that already exists replaces the value: the fetch that follows must give
    // ct_two, not ct_one.
    EXPECT_EQ(executor.perform({SecretRequest::Store{{token_key, "ct_two"}}}),
              SecretResponse{SecretResponse::Stored{token_key}});
    EXPECT_EQ(executor.perform({SecretRequest::Fetch{token_key}}),
              (SecretResponse{SecretResponse::Fetched{DeviceSecret{token_key, "ct_two"}}}));
    EXPECT_EQ(executor.perform({SecretRequest::Delete{token_key}}),
              SecretResponse{SecretResponse::Deleted{token_key}});
    // The item is already gone, and deleting it again still answers Deleted, so a repeated delete
    // does no harm.
    EXPECT_EQ(executor.perform({SecretRequest::Delete{token_key}}),
              SecretResponse{SecretResponse::Deleted{token_key}});

    for (const auto& record : capture.records()) {
        EXPECT_THAT(record.message, ::testing::Not(::testing::HasSubstr("production.linux")));
        EXPECT_THAT(record.message, ::testing::Not(::testing::HasSubstr("ct_")));
    }
    // The first fetch found nothing, and that too must not be logged as an error.
    EXPECT_TRUE(capture.records(log::Level::error).empty());
}

TEST(SecretExecutor, StoreFailuresBecomeTheOperationsFailureCase) {
    InMemorySecretStore store;
    // Once set, this text makes each of the store's operations below fail. The executor passes it
    // on unchanged, and only the fetch error also carries the key.
    store.failure = "Secret Service error: locked";
    testing::RecordingResolver resolver;
    SecretExecutor executor(resolver, store);
    EXPECT_EQ(
        executor.perform({SecretRequest::Fetch{token_key}}),
        (SecretResponse{SecretResponse::FetchError{token_key, "Secret Service error: locked"}}));
    EXPECT_EQ(executor.perform({SecretRequest::Store{{token_key, "v"}}}),
              (SecretResponse{SecretResponse::StoreError{"Secret Service error: locked"}}));
    EXPECT_EQ(executor.perform({SecretRequest::Delete{token_key}}),
              (SecretResponse{SecretResponse::DeleteError{"Secret Service error: locked"}}));

    // The application must exist before execute, whose answer is awaited by turning the event
    // loop.
    testing::ensure_qt_application();
    executor.execute(9, {SecretRequest::Delete{token_key}});
    ASSERT_TRUE(testing::run_until([&] { return resolver.answers.size() == 1; }));
    // The answer carries the id given to execute, which is how a caller matches it to its request.
    EXPECT_EQ(resolver.answers[0].request_id, 9u);
}

// The first part of the account gives the environment and the last the kind, however many parts
// lie between: the staging row has one fewer. Production adds no suffix, and an unknown kind gets
// a general label.
TEST(SecretItemLabel, NamesTheKindAndEnvironmentButNoIdentifier) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"production.linux.2f1c.9a7e.clientToken", "Orvella sign-in token"},
        {"local.linux.2f1c.9a7e.clientAccessState", "Orvella device access state (local)"},
        {"staging.linux.2f1c.encryptionPassphrase", "Orvella encryption passphrase (staging)"},
        {"production.linux.2f1c.other", "Orvella secret"},
    };
    for (const auto& [account, label] : cases) {
        EXPECT_EQ(secret_item_label(account), label);
    }
}

}  // namespace
}  // namespace orvella::capabilities::secret
