/*
 * Issues six-digit codes, hands them to the log and an optional file, and checks the ones sent
 * back. issue writes a digest into flow_codes and passes the plain code to CodeSink::record;
 * require_accepted finds the row by address, purpose and flow and compares digests. Both refuse by
 * throwing, so a normal return means the code was issued or accepted.
 */
#include "server/codes.hpp"

#include <fstream>
#include <sstream>

#include "server/exchange.hpp"
#include "server/log.hpp"
#include "server/secrets.hpp"
#include "server/token_buckets.hpp"

namespace orvella::devserver {

// These words go into the purpose column of flow_codes and the first field of the codes file, so
// changing one strands the codes already stored under it.
std::string_view to_string(CodePurpose purpose) {
    switch (purpose) {
        case CodePurpose::SignIn:
            return "sign-in";
        case CodePurpose::Recover:
            return "recover";
        case CodePurpose::Rotate:
            return "rotate";
        case CodePurpose::Delete:
            return "delete";
    }
    return "unknown";
}

void CodeSink::record(CodePurpose purpose, const std::string& email, const std::string& code) {
    log::info("verification code for " + email + " (" + std::string(to_string(purpose)) +
              "): " + code);
    if (!file_) {
        return;
    }
    // The lock keeps the lines of concurrent calls from mixing in the file.
    const std::lock_guard lock(mutex_);
    std::ofstream out(*file_, std::ios::app);
    out << to_string(purpose) << '\t' << email << '\t' << code << '\n';
    if (!out) {
        log::warn("cannot append to the codes file " + file_->string());
    }
}

std::optional<std::string> last_recorded_code(const std::filesystem::path& file,
                                              std::string_view purpose, const std::string& email) {
    std::ifstream in(file);
    std::string line;
    std::optional<std::string> found;
    // Each match overwrites the one before, so the newest of the appended lines wins. A file that
    // cannot be opened ends the loop at once and gives nothing.
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string line_purpose, line_email, line_code;
        std::getline(fields, line_purpose, '\t');
        std::getline(fields, line_email, '\t');
        std::getline(fields, line_code, '\t');
        if (line_purpose == purpose && line_email == email) {
            found = line_code;
        }
    }
    return found;
}

namespace codes {

void issue(Context& context, const std::string& email, CodePurpose purpose,
           const std::string& flow) {
    const auto now = context.now();
    const auto purpose_text = to_string(purpose);
    auto previous = context.db.query(
        "SELECT issued_at FROM flow_codes WHERE email = ? AND purpose = ? AND flow = ?", email,
        purpose_text, flow);
    if (previous.step()) {
        // Issued at 1000 with an interval of 60, a request at 1045 is refused with 15 seconds left
        // and one at 1060 passes. This check precedes the take below, so a request made too soon
        // does not use up the address's share.
        const auto ready_at = previous.integer(0) + context.policy.code_interval.count();
        if (now < ready_at) {
            refuse_too_many_requests(static_cast<std::uint64_t>(ready_at - now));
        }
    }
    const auto address = std::string(purpose_text) + '\t' + email;
    if (const auto wait = context.code_limits.codes_sent.wait(address, now)) {
        refuse_too_many_requests(wait);
    }
    context.code_limits.codes_sent.take(address, now);
    context.db.run("DELETE FROM flow_codes WHERE expires_at <= ?", now);
    const auto code = secrets::six_digit_code();
    context.db.run(
        "INSERT OR REPLACE INTO flow_codes (email, purpose, flow, code_hash, issued_at, "
        "expires_at, attempts) VALUES (?, ?, ?, ?, ?, ?, 0)",
        email, purpose_text, flow, secrets::sha256(code), now,
        now + context.policy.code_lifetime.count());
    context.codes.record(purpose, email, code);
}

void require_accepted(Context& context, const std::string& email, CodePurpose purpose,
                      const std::string& code, const std::string& flow) {
    const auto now = context.now();
    if (const auto wait = context.code_limits.wrong_codes.wait(flow, now)) {
        refuse_too_many_requests(wait);
    }
    const auto purpose_text = to_string(purpose);
    auto row = context.db.query(
        "SELECT code_hash, expires_at, attempts FROM flow_codes WHERE email = ? AND purpose = ? "
        "AND flow = ?",
        email, purpose_text, flow);
    // A spent code keeps its row, with no digest, for the interval between codes.
    if (!row.step() || row.blob(0).empty()) {
        context.code_limits.wrong_codes.take(flow, now);
        refuse_unauthorized(std::nullopt);
    }
    // With code_attempts at 5 the count reads 0 to 4 for the first five guesses, so the sixth is
    // the first one refused here, even when its code is right.
    if (row.integer(2) >= static_cast<std::int64_t>(context.policy.code_attempts)) {
        refuse_forbidden(std::nullopt);
    }
    if (row.integer(1) <= now) {
        throw Refusal(Reply{410, {}, {}, {}, {}});
    }
    if (!secrets::equal_in_constant_time(row.blob(0), secrets::sha256(code))) {
        // The peer's limit lives in memory, outside the transaction. The attempts column keeps its
        // new count only if the refusal reports keep_changes, since DevServer::State::transact
        // then commits.
        context.code_limits.wrong_codes.take(flow, now);
        context.db.run(
            "UPDATE flow_codes SET attempts = attempts + 1 WHERE email = ? AND purpose = ? AND "
            "flow = ?",
            email, purpose_text, flow);
        refuse_unauthorized(std::nullopt, true);
    }
    // Blanking the digest spends the code; deleting the row instead would lose issued_at and with
    // it the wait before the next code.
    context.db.run(
        "UPDATE flow_codes SET code_hash = X'' WHERE email = ? AND purpose = ? AND flow = ?", email,
        purpose_text, flow);
}

}  // namespace codes

}  // namespace orvella::devserver
