/*
 * Connects the account deletion types to JSON: the three message structs go through the record
 * macro, and the typed confirmation has a codec written by hand. That codec sends incoming text
 * through `try_from`, so a body cannot yield a confirmation that skipped the phrase check.
 */
#include "app/core/api/account/account.hpp"

#include "app/core/api/json/foundation_codecs.hpp"
#include "app/core/api/json/leaf_codecs.hpp"
#include "app/core/api/json/record.hpp"

namespace orvella::api::account {

Result<AccountDeletionConfirmation, error::Error> AccountDeletionConfirmation::try_from(
    std::string_view text) {
    // The comparison is exact: "delete my account" or a trailing space is a mismatch, and nothing
    // is trimmed or case-folded.
    if (text != phrase) {
        return Unexpected(error::Error{error::Error::DeletionConfirmationMismatch{}});
    }
    return AccountDeletionConfirmation();
}

}  // namespace orvella::api::account

ORVELLA_API_JSON_RECORD(orvella::api::account::PostAccountDeleteVerifyRequest,
                        "PostAccountDeleteVerifyRequest", ("code"),
                        &account::PostAccountDeleteVerifyRequest::code);
ORVELLA_API_JSON_RECORD(orvella::api::account::PostAccountDeleteVerifyResponse,
                        "PostAccountDeleteVerifyResponse", ("deletionToken"),
                        &account::PostAccountDeleteVerifyResponse::deletion_token);
// Keys and member pointers pair up by position, so both lists must keep the same order.
ORVELLA_API_JSON_RECORD(orvella::api::account::DeleteAccountRequest, "DeleteAccountRequest",
                        ("deletionToken", "confirmation"),
                        &account::DeleteAccountRequest::deletion_token,
                        &account::DeleteAccountRequest::confirmation);

namespace orvella::api::json {

using account::AccountDeletionConfirmation;

AccountDeletionConfirmation Codec<AccountDeletionConfirmation>::read(const Value& value) {
    auto confirmation = AccountDeletionConfirmation::try_from(read_string(value));
    if (!confirmation) {
        // `fail` must not return, since the next statement dereferences the result as a success.
        fail(error::to_string(confirmation.error()));
    }
    return *confirmation;
}

Written Codec<AccountDeletionConfirmation>::write(const AccountDeletionConfirmation& value) {
    return std::string(value.as_str());
}

}  // namespace orvella::api::json
