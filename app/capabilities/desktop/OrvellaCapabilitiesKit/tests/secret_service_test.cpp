// The Secret Service store against a real daemon on a private session bus (see
// tests/support/private_desktop_session.sh, which starts one); skipped where none is reachable.
#include <gtest/gtest.h>
#include <signal.h>

#include <QTimer>
#include <chrono>
#include <cstdlib>
#include <string>

#include "app/capabilities/desktop/OrvellaCapabilitiesKit/secret/secret_executor.hpp"
#include "app/capabilities/desktop/OrvellaCapabilitiesKit/secret/secret_service_store.hpp"
#include "app/capabilities/desktop/OrvellaCapabilitiesKit/testing/private_keyring.hpp"
#include "app/capabilities/desktop/OrvellaCapabilitiesKit/testing/qt_test_support.hpp"

namespace orvella::capabilities::secret {
namespace {

using namespace std::chrono_literals;
using effects::secret::DeviceSecretKey;
using effects::secret::SecretRequest;
using effects::secret::SecretResponse;

TEST(SecretServiceStore, KeepsItemsByServiceAndAccount) {
    if (std::getenv("ORVELLA_PRIVATE_SECRET_SERVICE") == nullptr) {
        GTEST_SKIP() << "no private Secret Service (run through private_desktop_session.sh)";
    }
    SecretServiceStore store("app.orvella.Orvella.test");
    SecretServiceStore other_service("app.orvella.Orvella.other");
    const std::string account = "local.linux.u.c.clientToken";

    auto missing = store.fetch(account);
    ASSERT_TRUE(missing.has_value()) << missing.error().message;
    EXPECT_FALSE(missing.value().has_value());

    ASSERT_TRUE(store.store(account, "ct_first").has_value());
    ASSERT_TRUE(store.store(account, "ct_second").has_value());
    EXPECT_EQ(store.fetch(account).value(), std::optional<std::string>("ct_second"));
    EXPECT_EQ(store.fetch("local.linux.u.other.clientToken").value(), std::nullopt);
    EXPECT_EQ(other_service.fetch(account).value(), std::nullopt);

    ASSERT_TRUE(store.remove(account).has_value());
    EXPECT_EQ(store.fetch(account).value(), std::nullopt);
    EXPECT_TRUE(store.remove(account).has_value()) << "deleting nothing succeeds";

    const auto refused = store.store(account, std::string("\xff\xfe", 2));
    ASSERT_FALSE(refused.has_value());
    EXPECT_EQ(refused.error().message, "Failed to encode secret as UTF-8");
}

// The first call of each kind after the keyring daemon restarted meets the session libsecret
// opened with the earlier daemon, which no longer exists: it opens a new one and succeeds, over
// the items the keyring kept on disk.
TEST(SecretServiceStore, EachCallAfterTheKeyringRestartedOpensANewSession) {
    if (std::getenv("ORVELLA_TEST_KEYRING_PID") == nullptr) {
        GTEST_SKIP() << "no keyring daemon to restart (run through private_desktop_session.sh)";
    }
    SecretServiceStore store("app.orvella.Orvella.test");
    const std::string account = "local.linux.u.restarted.clientToken";
    ASSERT_TRUE(store.store(account, "ct_kept").has_value());

    ASSERT_TRUE(testing::restart_private_keyring());
    const auto fetched = store.fetch(account);
    ASSERT_TRUE(fetched.has_value()) << fetched.error().message;
    EXPECT_EQ(fetched.value(), std::optional<std::string>("ct_kept"));

    ASSERT_TRUE(testing::restart_private_keyring());
    const auto stored = store.store(account, "ct_after");
    ASSERT_TRUE(stored.has_value()) << stored.error().message;
    EXPECT_EQ(store.fetch(account).value(), std::optional<std::string>("ct_after"));

    ASSERT_TRUE(testing::restart_private_keyring());
    const auto removed = store.remove(account);
    ASSERT_TRUE(removed.has_value()) << removed.error().message;
    EXPECT_EQ(store.fetch(account).value(), std::nullopt);
}

// A locked keyring, as a daemon started again without its password has it, cannot give an item it
// holds: that is a failure, never an item found missing, which would make the device give up the
// sign-in the keyring still holds. Once the keyring is unlocked again the item is read.
TEST(SecretServiceStore, ALockedKeyringFailsTheLookupInsteadOfFindingNothing) {
    if (std::getenv("ORVELLA_TEST_KEYRING_PID") == nullptr) {
        GTEST_SKIP() << "no keyring daemon to stop (run through private_desktop_session.sh)";
    }
    SecretServiceStore store("app.orvella.Orvella.test");
    const std::string account = "local.linux.u.locked.clientToken";
    ASSERT_TRUE(store.store(account, "ct_kept").has_value());

    ASSERT_TRUE(testing::lock_private_keyring());
    const auto locked = store.fetch(account);
    EXPECT_FALSE(locked.has_value()) << "found nothing in a locked keyring";

    EXPECT_EQ(store.fetch("local.linux.u.never.clientToken").value(), std::nullopt)
        << "an item it never held is missing, locked or not";
    ASSERT_TRUE(testing::restart_private_keyring());
    const auto fetched = store.fetch(account);
    ASSERT_TRUE(fetched.has_value()) << fetched.error().message;
    EXPECT_EQ(fetched.value(), std::optional<std::string>("ct_kept"));
    EXPECT_TRUE(store.remove(account).has_value());
}

// Stops the keyring daemon for one test, as a hung or prompting keyring looks from here.
class StoppedDaemon {
  public:
    explicit StoppedDaemon(pid_t pid) : pid_(pid) { ::kill(pid_, SIGSTOP); }
    ~StoppedDaemon() { resume(); }
    StoppedDaemon(const StoppedDaemon&) = delete;
    StoppedDaemon& operator=(const StoppedDaemon&) = delete;
    void resume() { ::kill(pid_, SIGCONT); }

  private:
    pid_t pid_;
};

TEST(SecretServiceStore, AKeyringThatDoesNotAnswerLeavesTheWindowResponsive) {
    const char* keyring = std::getenv("ORVELLA_TEST_KEYRING_PID");
    if (keyring == nullptr) {
        GTEST_SKIP() << "no keyring daemon to stop (run through private_desktop_session.sh)";
    }
    testing::ensure_qt_application();
    SecretServiceStore store("app.orvella.Orvella.test");
    testing::RecordingResolver resolver;
    SecretExecutor executor(resolver, store, 1s);
    const DeviceSecretKey key{"local.linux.u.c.clientToken"};

    StoppedDaemon stopped(static_cast<pid_t>(std::atoi(keyring)));
    int ticks = 0;
    QTimer frame;
    QObject::connect(&frame, &QTimer::timeout, [&] { ++ticks; });
    frame.start(20ms);
    const auto start = std::chrono::steady_clock::now();
    executor.execute(1, {SecretRequest::Fetch{key}});
    ASSERT_TRUE(testing::run_until([&] { return resolver.answers.size() == 1; }, 10s));
    const auto waited = std::chrono::steady_clock::now() - start;
    EXPECT_GE(waited, 900ms);
    EXPECT_LT(waited, 5s);
    // The loop kept turning all along: the window would have drawn every frame.
    EXPECT_GE(ticks, 25);
    const auto answer = resolver.decoded<SecretResponse>(0);
    const auto* failure = orvella::get_if<SecretResponse::FetchError>(&answer.value);
    ASSERT_NE(failure, nullptr);
    EXPECT_EQ(failure->message, "Secret Service did not answer within 1 s");

    // The hung call was cancelled, so the next request reaches the keyring once it answers.
    stopped.resume();
    executor.execute(2, {SecretRequest::Fetch{key}});
    ASSERT_TRUE(testing::run_until([&] { return resolver.answers.size() == 2; }, 10s));
    EXPECT_EQ(resolver.decoded<SecretResponse>(1), (SecretResponse{SecretResponse::Missing{key}}));
}

// With a display the keyring asks a person to unlock it. A prompt nobody answers before the limit
// is one libsecret never ends once cancelled: the next request must not queue behind it, and once
// the keyring is unlocked it reads the item. Run with a display (the secret_service_prompt test).
TEST(SecretServiceStore, AnUnansweredUnlockPromptLeavesTheNextRequestFree) {
    if (std::getenv("ORVELLA_TEST_KEYRING_PID") == nullptr || std::getenv("DISPLAY") == nullptr) {
        GTEST_SKIP() << "needs the keyring and display of private_desktop_session.sh --display";
    }
    testing::ensure_qt_application();
    SecretServiceStore store("app.orvella.Orvella.test");
    testing::RecordingResolver resolver;
    SecretExecutor executor(resolver, store, 2s);
    const DeviceSecretKey key{"local.linux.u.prompted.clientToken"};
    ASSERT_TRUE(store.store(key.value, "ct_kept").has_value());

    ASSERT_TRUE(testing::lock_private_keyring());
    executor.execute(1, {SecretRequest::Fetch{key}});
    ASSERT_TRUE(testing::run_until([&] { return resolver.answers.size() == 1; }, 10s));
    const auto prompted = resolver.decoded<SecretResponse>(0);
    const auto* failure = orvella::get_if<SecretResponse::FetchError>(&prompted.value);
    ASSERT_NE(failure, nullptr);
    EXPECT_EQ(failure->message, "Secret Service did not answer within 2 s")
        << "the keyring prompted";

    ASSERT_TRUE(testing::restart_private_keyring());
    executor.execute(2, {SecretRequest::Fetch{key}});
    ASSERT_TRUE(testing::run_until([&] { return resolver.answers.size() == 2; }, 10s))
        << "the request waited behind the prompt given up";
    const auto fetched = resolver.decoded<SecretResponse>(1);
    const auto* found = orvella::get_if<SecretResponse::Fetched>(&fetched.value);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->secret.value, "ct_kept");
    EXPECT_TRUE(store.remove(key.value).has_value());
}

}  // namespace
}  // namespace orvella::capabilities::secret
