// The server's files hold account data and e-mail codes: only their owner may read them.
#pragma once

#include <optional>
#include <string>

#include "server/dev_server.hpp"

namespace orvella::devserver {

// Creates the folders of the store and the codes file as 0700 and the files themselves as 0600,
// and narrows those already there to the same. Nothing for an in-memory store without a codes
// file; otherwise the failure's text, if any.
std::optional<std::string> secure_data_files(const ServerOptions& options);

}  // namespace orvella::devserver
