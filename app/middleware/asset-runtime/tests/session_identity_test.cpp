// The identity the asset worker keeps for a session serves that session's next requests with the
// same protected identity and passphrase, and nothing else: a lock or sign-out, another session,
// a changed passphrase or a passphrase that does not open it each open the identity again.
#include "app/middleware/asset-runtime/session_identity.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/middleware/asset-runtime/tests/protected_identity.hpp"

namespace orvella::asset_runtime {
namespace {

using effects::document::SessionId;
using encryption::identity_decryption_payload::IdentityDecryptionPayload;
using encryption::passphrase::PassphrasePayload;

struct Case {
    std::string name;
    // What happens between the session's first open and the next one.
    std::function<void(SessionIdentity&)> between;
    std::function<IdentityDecryptionPayload(const testing::ProtectedIdentity&)> next_opener;
    bool next_session = false;
    std::uint64_t derivations = 0;
    bool opens = true;
};

IdentityDecryptionPayload same(const testing::ProtectedIdentity& device) {
    return device.opener("secret");
}

void nothing(SessionIdentity&) {}

TEST(SessionIdentity, OnlyTheSameSessionAndPassphraseReuseTheOpenedIdentity) {
    const std::vector<Case> cases{
        {"the same session again", nothing, same, false, 0, true},
        {"after a lock or sign-out", [](SessionIdentity& kept) { kept.forget(); }, same, false, 1,
         true},
        {"another session", nothing, same, true, 1, true},
        {"a changed passphrase", nothing,
         [](const testing::ProtectedIdentity& device) {
             const auto passphrase = encryption::passphrase::Passphrase::from_text("new secret");
             return IdentityDecryptionPayload{device.identity.serialize(passphrase).value(),
                                              PassphrasePayload("new secret")};
         },
         false, 1, true},
        {"a passphrase that does not open it", nothing,
         [](const testing::ProtectedIdentity& device) { return device.opener("wrong"); }, false, 1,
         false},
    };
    for (const auto& entry : cases) {
        const testing::ProtectedIdentity device;
        const auto session = SessionId::generate();
        SessionIdentity kept;
        auto first = device.opener("secret");
        ASSERT_TRUE(kept.open(session, first)) << entry.name;
        entry.between(kept);
        auto next = entry.next_opener(device);
        bool opened = false;
        const auto derived = testing::derivations_of([&] {
            const auto identity =
                kept.open(entry.next_session ? SessionId::generate() : session, next);
            opened = identity.has_value() &&
                     (*identity)->to_recipient() == device.identity.to_recipient();
        });
        EXPECT_EQ(derived, entry.derivations) << entry.name;
        EXPECT_EQ(opened, entry.opens) << entry.name;
    }
}

// A refused open keeps nothing: the session's right passphrase opens the identity afresh.
TEST(SessionIdentity, ARefusedPassphraseLeavesNothingKept) {
    const testing::ProtectedIdentity device;
    const auto session = SessionId::generate();
    SessionIdentity kept;
    auto right = device.opener("secret");
    auto wrong = device.opener("wrong");
    ASSERT_TRUE(kept.open(session, right));
    EXPECT_FALSE(kept.open(session, wrong));
    auto again = device.opener("secret");
    EXPECT_EQ(testing::derivations_of([&] { EXPECT_TRUE(kept.open(session, again)); }), 1U);
}

}  // namespace
}  // namespace orvella::asset_runtime
