// Deleting the account: the confirmation the user types, the e-mail verification that hands out
// a deletion token, and the deletion itself.
#pragma once

#include <string>
#include <string_view>

#include "app/core/api/error.hpp"
#include "app/core/api/json/codec.hpp"
#include "app/core/api/token.hpp"
#include "app/core/primitives/verification_code.hpp"
#include "lib/result/result.hpp"

namespace orvella::api::account {

// Exists only as the exact text "DELETE MY ACCOUNT".
class AccountDeletionConfirmation {
  public:
    // Parsing compares with this constant and writing sends it, so the accepted text and the sent
    // text cannot drift apart.
    static constexpr std::string_view phrase = "DELETE MY ACCOUNT";

    static Result<AccountDeletionConfirmation, error::Error> try_from(std::string_view text);

    // An instance stores no text. Having passed `try_from` is all it stands for, so the constant
    // can be returned for each one.
    std::string_view as_str() const { return phrase; }

    friend bool operator==(const AccountDeletionConfirmation&,
                           const AccountDeletionConfirmation&) = default;

  private:
    // Private, so code outside the class gets its first instance from `try_from`.
    AccountDeletionConfirmation() = default;
};

struct PostAccountDeleteVerifyRequest {
    primitives::verification_code::VerificationCode code;
    friend bool operator==(const PostAccountDeleteVerifyRequest&,
                           const PostAccountDeleteVerifyRequest&) = default;
};

struct PostAccountDeleteVerifyResponse {
    // The same token type is a member of `DeleteAccountRequest`, which is why the verification has
    // to come before the deletion.
    token::DeletionToken deletion_token;
    friend bool operator==(const PostAccountDeleteVerifyResponse&,
                           const PostAccountDeleteVerifyResponse&) = default;
};

struct DeleteAccountRequest {
    token::DeletionToken deletion_token;
    // With its constructor private, this member keeps the whole request from being
    // default-constructed: a checked confirmation has to be supplied.
    AccountDeletionConfirmation confirmation;
    friend bool operator==(const DeleteAccountRequest&, const DeleteAccountRequest&) = default;
};

}  // namespace orvella::api::account

// Unlike the three structs below, this type has its `read` and `write` written out in account.cpp.
ORVELLA_API_JSON(orvella::api::account::AccountDeletionConfirmation);
ORVELLA_API_JSON(orvella::api::account::PostAccountDeleteVerifyRequest);
ORVELLA_API_JSON(orvella::api::account::PostAccountDeleteVerifyResponse);
ORVELLA_API_JSON(orvella::api::account::DeleteAccountRequest);
