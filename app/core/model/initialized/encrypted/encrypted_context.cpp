/*
 * Hands out the identity together with its passphrase, and replaces the passphrase on unlocking.
 * Whether a passphrase is held is all that tells locked from unlocked.
 */
#include "app/core/model/initialized/encrypted/encrypted_context.hpp"

#include "lib/log/log.hpp"

namespace orvella::model::initialized::encrypted {

namespace {
constexpr auto target = "model::initialized::encrypted";
}  // namespace

std::optional<encryption::identity_decryption_payload::IdentityDecryptionPayload>
EncryptedContext::unlocked_secrets() const {
    // Tests whether a passphrase is present, not what it contains: the empty one counts as
    // unlocked.
    if (!passphrase_) {
        return std::nullopt;
    }
    return encryption::identity_decryption_payload::IdentityDecryptionPayload{
        identity_, encryption::passphrase::PassphrasePayload(*passphrase_)};
}

void EncryptedContext::unlock(Passphrase passphrase) {
    ORVELLA_LOG_INFO(target, "unlocking encrypted context");
    // The passphrase held before is wiped as its secret memory is released.
    passphrase_ = std::move(passphrase);
}

}  // namespace orvella::model::initialized::encrypted
