// The server's bearer tokens, one type per kind, each holding its whole text (kind stem,
// underscore, body). Their text goes unchanged into headers, bodies and the keychain.
#pragma once

#include <string>
#include <string_view>

#include "app/core/primitives/error.hpp"
#include "app/core/primitives/token.hpp"
#include "lib/result/result.hpp"

namespace orvella::api::token {

template <class Kind>
class Token {
  public:
    static Result<Token, primitives::error::Error> try_from(std::string_view text) {
        return primitives::token::SecurityToken::try_from_prefix(text, Kind::stem)
            .transform(
                [](primitives::token::SecurityToken token) { return Token(std::move(token)); });
    }

    const std::string& as_str() const { return token_.as_str(); }

    friend bool operator==(const Token&, const Token&) = default;

  private:
    explicit Token(primitives::token::SecurityToken token) : token_(std::move(token)) {}

    primitives::token::SecurityToken token_;
};

namespace kind {
struct Client {
    static constexpr std::string_view stem = "ct";
    static constexpr std::string_view name = "ClientToken";
};
struct Registration {
    static constexpr std::string_view stem = "rt";
    static constexpr std::string_view name = "RegistrationToken";
};
struct Deletion {
    static constexpr std::string_view stem = "dt";
    static constexpr std::string_view name = "DeletionToken";
};
}  // namespace kind

using ClientToken = Token<kind::Client>;
using RegistrationToken = Token<kind::Registration>;
using DeletionToken = Token<kind::Deletion>;

// A secret: only the type name is printed.
template <class Kind>
std::string debug_string(const Token<Kind>&) {
    return std::string(Kind::name) + "([REDACTED])";
}

}  // namespace orvella::api::token
