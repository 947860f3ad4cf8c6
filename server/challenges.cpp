/*
 * Keeps an outstanding challenge per subject in the challenges table and checks the reply to it.
 * issue stores the plain bytes with an expiry and returns only the encrypted form; answer reads
 * that row back, deletes it and then compares. The two meet only through the row.
 */
#include "server/challenges.hpp"

#include "app/core/encryption/recipient.hpp"
#include "server/secrets.hpp"

namespace orvella::devserver::challenges {

encryption::encrypted_payload::EncryptedPayload issue(Context& context, const std::string& subject,
                                                      const std::string& recovery_key) {
    const auto recipient = encryption::recipient::Recipient::parse(recovery_key);
    if (!recipient) {
        throw store::StoreFailure("the stored recovery key does not read");
    }
    const auto challenge = secrets::random_challenge();
    // Encrypting comes before the row is written, so a failure here leaves the subject's earlier
    // challenge in place.
    auto encrypted = encryption::recipient::Recipients({*recipient}).encrypt(challenge);
    if (!encrypted) {
        throw store::StoreFailure("the challenge cannot be encrypted");
    }
    context.db.run(
        "INSERT OR REPLACE INTO challenges (subject, challenge, expires_at) VALUES (?, ?, ?)",
        subject, store::Blob(challenge.begin(), challenge.end()),
        context.now() + context.policy.challenge_lifetime.count());
    return std::move(encrypted).value();
}

Answer answer(Context& context, const std::string& subject,
              const encryption::challenge::Challenge& answer) {
    auto row =
        context.db.query("SELECT challenge, expires_at FROM challenges WHERE subject = ?", subject);
    if (!row.step()) {
        return Answer::Missing;
    }
    const auto expected = row.blob(0);
    const auto expires_at = row.integer(1);
    context.db.run("DELETE FROM challenges WHERE subject = ?", subject);
    // The expiry second itself is too late: issued at 1000 with a lifetime of 300, a challenge can
    // be accepted at 1299 and is Expired at 1300.
    if (expires_at <= context.now()) {
        return Answer::Expired;
    }
    const store::Blob given(answer.bytes().begin(), answer.bytes().end());
    return secrets::equal_in_constant_time(expected, given) ? Answer::Accepted : Answer::Wrong;
}

}  // namespace orvella::devserver::challenges
