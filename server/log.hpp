// The server's log: one line per record on standard error. Tokens, keys, payloads and bodies
// never reach it; the only secrets written are the e-mail codes, since no mail is sent.
#pragma once

#include <string_view>

namespace orvella::devserver::log {

void info(std::string_view message);
void warn(std::string_view message);

}  // namespace orvella::devserver::log
