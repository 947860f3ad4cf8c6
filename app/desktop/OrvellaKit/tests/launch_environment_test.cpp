// The runtime environment from the environment name and a replacement base URL.
#include "app/desktop/OrvellaKit/Core/launch_environment.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace orvella::kit {
namespace {

using effects::environment::RuntimeKind;

// Names match by exact case: "staging" is staging, but "Staging" falls back to production, as do
// an empty name and no name.
TEST(RuntimeEnvironment, FollowsTheNameExactly) {
    const struct {
        std::optional<std::string_view> name;
        RuntimeKind kind;
        // True where the default must be the local server over plain http; the other rows must use
        // https.
        bool local_url;
    } rows[] = {
        {std::nullopt, RuntimeKind::Production, false},  {"local", RuntimeKind::Development, true},
        {"development", RuntimeKind::Development, true}, {"staging", RuntimeKind::Staging, false},
        {"Staging", RuntimeKind::Production, false},     {"", RuntimeKind::Production, false},
    };
    for (const auto& row : rows) {
        const auto environment = runtime_environment(row.name, std::nullopt);
        EXPECT_EQ(environment.kind, row.kind) << row.name.value_or("(none)");
        // Compares two truths, so a row with false also proves that the local address is not used.
        EXPECT_EQ(environment.api_base_url.value == "http://127.0.0.1:3000", row.local_url);
        EXPECT_TRUE(
            environment.api_base_url.value.starts_with(row.local_url ? "http://" : "https://"));
    }
    // Staging and production both pass the https check above, so only this comparison shows that
    // their addresses differ.
    EXPECT_NE(runtime_environment("staging", std::nullopt).api_base_url,
              runtime_environment(std::nullopt, std::nullopt).api_base_url);
}

TEST(RuntimeEnvironment, AReplacementUrlKeepsTheKind) {
    // The replacement is kept as written, including its trailing slash, and does not turn staging
    // into development even though it points at this machine.
    const auto environment = runtime_environment("staging", "http://127.0.0.1:4000/");
    EXPECT_EQ(environment.kind, RuntimeKind::Staging);
    EXPECT_EQ(environment.api_base_url.value, "http://127.0.0.1:4000/");
}

TEST(RuntimeEnvironment, TheVariableReplacesTheBaseUrlOnlyForLocalDevelopment) {
    const struct {
        std::string_view build;
        // Null stands for an unset variable and "" for one set to nothing; both leave the local
        // default on port 3000.
        const char* variable;
        // For production and staging the expected address is taken from runtime_environment, so
        // these rows show that the variable is ignored without repeating the addresses.
        std::string url;
    } rows[] = {
        {"local", "http://127.0.0.1:4000/", "http://127.0.0.1:4000/"},
        {"development", "http://127.0.0.1:4000", "http://127.0.0.1:4000"},
        {"local", "", "http://127.0.0.1:3000"},
        {"local", nullptr, "http://127.0.0.1:3000"},
        {"production", "http://127.0.0.1:4000",
         runtime_environment("production", {}).api_base_url.value},
        {"staging", "http://127.0.0.1:4000", runtime_environment("staging", {}).api_base_url.value},
    };
    for (const auto& row : rows) {
        const auto environment = launch_runtime_environment(row.build, row.variable);
        // The variable may change the address but not the kind, which must match what the name
        // alone gives.
        EXPECT_EQ(environment.kind, runtime_environment(row.build, std::nullopt).kind) << row.build;
        // A null variable is replaced by a word because streaming a null character pointer is
        // undefined.
        EXPECT_EQ(environment.api_base_url.value, row.url)
            << row.build << " " << (row.variable != nullptr ? row.variable : "(unset)");
    }
}

}  // namespace
}  // namespace orvella::kit
