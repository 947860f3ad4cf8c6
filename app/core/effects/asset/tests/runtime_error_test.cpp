/*
 * Pins the exact wording of asset errors by running a table of one error per case through both
 * printed forms.
 */
#include "app/core/effects/asset/runtime_error.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orvella::effects::asset {
namespace {

TEST(AssetRuntimeError, PrintsEachCaseInItsTextAndDebugForms) {
    struct Case {
        AssetRuntimeError error;
        std::string text;
        std::string debug;
    };
    // The size is one byte over its limit. The quoted message shows that only the debug form adds
    // quotes and escapes those inside, and the empty message that the text form keeps its prefix,
    // colon and trailing space.
    const std::vector<Case> cases{
        {{AssetRuntimeError::TooLarge{4194305, 4194304}},
         "asset is too large: 4194305 bytes (limit 4194304 bytes); resize the image and retry",
         "TooLarge { size: 4194305, limit: 4194304 }"},
        {{AssetRuntimeError::Decrypt{"decryption failed: no matching keys"}},
         "decrypt: decryption failed: no matching keys",
         R"(Decrypt("decryption failed: no matching keys"))"},
        {{AssetRuntimeError::Encrypt{"no recipients provided"}},
         "encrypt: no recipients provided",
         R"(Encrypt("no recipients provided"))"},
        {{AssetRuntimeError::Verify{"say \"hi\""}},
         "verify: say \"hi\"",
         R"(Verify("say \"hi\""))"},
        {{AssetRuntimeError::Runtime{""}}, "runtime: ", R"(Runtime(""))"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.error.to_string(), c.text);
        EXPECT_EQ(c.error.debug_string(), c.debug);
    }
}

}  // namespace
}  // namespace orvella::effects::asset
