/*
 * Issues, finds and withdraws tokens kept as rows of `tokens`, looked up by the id inside the
 * token's text together with its stem, so that a token of one kind is not found as another.
 */
#include "server/tokens.hpp"

#include "server/secrets.hpp"

namespace orvella::devserver::tokens {

std::string issue(Context& context, std::string_view stem, const std::string& subject,
                  std::chrono::seconds lifetime) {
    const auto fields = secrets::new_token_fields();
    context.db.run(
        "INSERT INTO tokens (id, kind, secret_hash, subject, expires_at) VALUES (?, ?, ?, ?, ?)",
        fields.id, stem, secrets::sha256(fields.secret), subject, context.now() + lifetime.count());
    return secrets::token_text(stem, fields);
}

Found find(Context& context, std::string_view stem, std::string_view text) {
    const auto fields = secrets::split_token(text, stem);
    if (!fields) {
        return {};
    }
    auto row = context.db.query(
        "SELECT secret_hash, subject, expires_at FROM tokens WHERE id = ? AND kind = ?", fields->id,
        stem);
    // The secret has to match before the expiry is looked at: a wrong one gives the same `Unknown`
    // as an id with no row, and only the whole token learns that it has expired.
    if (!row.step() ||
        !secrets::equal_in_constant_time(row.blob(0), secrets::sha256(fields->secret))) {
        return {};
    }
    // The last second is excluded: issued at 1000 for 60 seconds, a token is valid at 1059 and
    // expired at 1060.
    if (row.integer(2) <= context.now()) {
        return {Found::State::Expired, row.text(1)};
    }
    return {Found::State::Valid, row.text(1)};
}

void withdraw(Context& context, std::string_view stem, std::string_view text) {
    if (const auto fields = secrets::split_token(text, stem)) {
        context.db.run("DELETE FROM tokens WHERE id = ? AND kind = ?", fields->id, stem);
    }
}

void withdraw_all_of(Context& context, std::string_view stem, const std::string& subject) {
    context.db.run("DELETE FROM tokens WHERE kind = ? AND subject = ?", stem, subject);
}

}  // namespace orvella::devserver::tokens
