// The JSON bodies with which a server explains a refusal, written in exactly the form the
// classification reads them back: the reason of a 401 or 403, the wait of a 429 and the text of
// a plain 409. The typed conflict bodies (version push, asset upload, recovery) are written by
// their own codecs in app/core/api.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "app/core/api/auth/authentication.hpp"

namespace orvella::effects::http::command {

// The members the classification looks for.
inline constexpr std::string_view auth_rejection_reason_key = "reason";
inline constexpr std::string_view rate_limit_seconds_key = "retry_after_seconds";
inline constexpr std::string_view conflict_message_key = "error";

// {"reason":"revoked"}
std::string auth_rejection_body(api::auth::authentication::ClientAuthenticationError reason);
// {"retry_after_seconds":30}
std::string rate_limit_body(std::uint64_t retry_after_seconds);
// {"error":"clientIdConflict"}
std::string conflict_message_body(std::string_view message);

}  // namespace orvella::effects::http::command
