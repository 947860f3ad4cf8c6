/*
 * Checks what the context hands out: nothing while locked, the latest passphrase once unlocked,
 * and copies that can be changed without reaching the context.
 */
#include "app/core/model/initialized/encrypted/encrypted_context.hpp"

#include <gtest/gtest.h>

#include <string>

#include "app/core/effects/identity/testing/key_payload.hpp"

namespace orvella::model::initialized::encrypted {
namespace {

using encryption::passphrase::Passphrase;
using encryption::passphrase::PassphrasePayload;

TEST(EncryptedContext, GivesSecretsOnlyOnceUnlockedAndKeepsTheLatestPassphrase) {
    const auto identity = effects::identity::testing::encrypted_to_a_key();
    auto context = EncryptedContext::locked(identity);
    EXPECT_FALSE(context.is_unlocked());
    EXPECT_FALSE(context.unlocked_secrets().has_value());

    // Two unlocks in a row, with no step between them, show that the second replaces the first.
    // Neither passphrase is checked against the identity here.
    context.unlock(Passphrase::from_text(std::string("first")));
    context.unlock(Passphrase::from_text(std::string("second")));
    const auto secrets = context.unlocked_secrets();
    ASSERT_TRUE(secrets.has_value());
    EXPECT_EQ(secrets->protected_identity, identity);
    EXPECT_EQ(secrets->passphrase, PassphrasePayload("second"));
}

TEST(EncryptedContext, TheEmptyPassphraseUnlocksToAnEmptyPayload) {
    const auto context = EncryptedContext::unlocked(
        effects::identity::testing::encrypted_to_a_key(), Passphrase::empty());
    const auto secrets = context.unlocked_secrets();
    // The empty passphrase must give a value holding "", not an absent one, or such an identity
    // would look locked.
    ASSERT_TRUE(secrets.has_value());
    EXPECT_EQ(secrets->passphrase, PassphrasePayload(""));
}

TEST(EncryptedContext, SecretsAreACopyThatLeavesTheContextUnchanged) {
    const auto identity = effects::identity::testing::encrypted_to_a_key();
    const auto context = EncryptedContext::unlocked(identity, Passphrase::empty());
    {
        // The scope ends the copy's life before the checks below, so they cover its destruction as
        // well.
        auto secrets = context.unlocked_secrets();
        ASSERT_TRUE(secrets.has_value());
        // Overwrites the bytes taken from the copy: a payload sharing its storage with the context
        // would fail the comparisons that follow.
        auto taken = std::move(secrets->protected_identity).into_bytes();
        taken.assign(taken.size(), 0);
    }
    EXPECT_EQ(context.identity(), identity);
    EXPECT_EQ(context.unlocked_secrets()->protected_identity, identity);
}

}  // namespace
}  // namespace orvella::model::initialized::encrypted
