// The challenges that prove possession of the recovery key: 32 random bytes, encrypted to the
// recovery key with the project's age code, answered once in plain.
#pragma once

#include <string>

#include "app/core/encryption/challenge.hpp"
#include "app/core/encryption/encrypted_payload.hpp"
#include "server/context.hpp"

namespace orvella::devserver::challenges {

// A new challenge for `subject` (replacing any earlier one), encrypted to the recipient text.
encryption::encrypted_payload::EncryptedPayload issue(Context& context, const std::string& subject,
                                                      const std::string& recovery_key);

enum class Answer { Accepted, Missing, Expired, Wrong };

// The challenge is spent by any answer, right or wrong.
Answer answer(Context& context, const std::string& subject,
              const encryption::challenge::Challenge& answer);

}  // namespace orvella::devserver::challenges
