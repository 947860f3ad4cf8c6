// Bearer tokens handed out by the server (client, registration, deletion). Only the digest of a
// token's secret is stored, and it is compared in constant time.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "server/context.hpp"

namespace orvella::devserver::tokens {

// The whole token text; `subject` is what it stands for (a client id, a user id, a binding).
std::string issue(Context& context, std::string_view stem, const std::string& subject,
                  std::chrono::seconds lifetime);

struct Found {
    enum class State { Unknown, Expired, Valid };
    State state = State::Unknown;
    std::string subject;
};

Found find(Context& context, std::string_view stem, std::string_view text);

// Nothing happens for a text that names no token.
void withdraw(Context& context, std::string_view stem, std::string_view text);
void withdraw_all_of(Context& context, std::string_view stem, const std::string& subject);

}  // namespace orvella::devserver::tokens
