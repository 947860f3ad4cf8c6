// The Secret Service store against a real daemon on a private session bus (see
// secret_service_test.sh, which starts one); skipped where none is reachable.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "app/capabilities/desktop/OrvellaCapabilitiesKit/secret/secret_service_store.hpp"

namespace orvella::capabilities::secret {
namespace {

TEST(SecretServiceStore, KeepsItemsByServiceAndAccount) {
    if (std::getenv("ORVELLA_PRIVATE_SECRET_SERVICE") == nullptr) {
        GTEST_SKIP() << "no private Secret Service (run through secret_service_test.sh)";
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

}  // namespace
}  // namespace orvella::capabilities::secret
