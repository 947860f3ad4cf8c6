// Six-digit e-mail codes. No mail is sent: each code is written to the log and appended to the
// codes file, one line "<purpose>\t<address>\t<code>", for a person or a test to read.
#pragma once

#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "server/context.hpp"

namespace orvella::devserver {

enum class CodePurpose { SignIn, Recover, Rotate, Delete };

std::string_view to_string(CodePurpose purpose);

class CodeSink {
  public:
    explicit CodeSink(std::optional<std::filesystem::path> file) : file_(std::move(file)) {}

    void record(CodePurpose purpose, const std::string& email, const std::string& code);

  private:
    std::optional<std::filesystem::path> file_;
    std::mutex mutex_;
};

// The last code `file` holds for the purpose's text ("sign-in", ...) and the address, read as a
// person or a test reads it; nothing when none was written.
std::optional<std::string> last_recorded_code(const std::filesystem::path& file,
                                              std::string_view purpose, const std::string& email);

namespace codes {

// A code belongs to the flow that asked for it: the address, the purpose and the peer asking
// (server/http/peer.hpp). Another peer's request or wrong guesses never touch it, so nobody can
// lock a person out of their own code.

// A new code replaces the flow's previous one; asking again sooner than the policy's interval is
// a 429 with the seconds left, as is asking when the address has been sent its share of codes.
void issue(Context& context, const std::string& email, CodePurpose purpose,
           const std::string& flow);

// Accepts the flow's code once, or refuses it as the device's verification expects: a wrong,
// spent or never sent code is a 401 (and counts an attempt), an expired one a 410, and once the
// attempts are used up a 403; a new code starts afresh. A peer that has sent its share of wrong
// codes is answered 429 with the wait, before its code is looked at.
void require_accepted(Context& context, const std::string& email, CodePurpose purpose,
                      const std::string& code, const std::string& flow);

}  // namespace codes

}  // namespace orvella::devserver
