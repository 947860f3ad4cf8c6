// JSON forms of the foundations' values that server bodies carry: a validated text, an e-mail
// address, an instant (RFC 3339), a recipient, an encrypted payload and a challenge. A value the
// foundation refuses fails the document with the foundation's own message.
#pragma once

#include "app/core/api/json/codec.hpp"
#include "app/core/encryption/challenge.hpp"
#include "app/core/encryption/encrypted_payload.hpp"
#include "app/core/encryption/hash.hpp"
#include "app/core/encryption/recipient.hpp"
#include "app/core/primitives/email.hpp"
#include "app/core/primitives/string.hpp"
#include "app/core/primitives/verification_code.hpp"
#include "lib/temporal/time.hpp"

ORVELLA_API_JSON(orvella::primitives::string::NonEmptyString);
ORVELLA_API_JSON(orvella::primitives::email::EmailAddress);
ORVELLA_API_JSON(orvella::primitives::verification_code::VerificationCode);
ORVELLA_API_JSON(orvella::temporal::time::Instant);
ORVELLA_API_JSON(orvella::encryption::recipient::Recipient);
ORVELLA_API_JSON(orvella::encryption::encrypted_payload::EncryptedPayload);
ORVELLA_API_JSON(orvella::encryption::hash::HashValue);
ORVELLA_API_JSON(orvella::encryption::challenge::Challenge);
