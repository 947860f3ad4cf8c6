// Rebuilding a current-session.toml that no longer reads. The session file is only an index: the
// client it named keeps its identity in its own folder, and the account's workspace beside it is
// encrypted to that client's keys, its unsent changes included. Signing in as a new client would
// leave them unreadable, so where the device keeps exactly one account, the file is written again
// for its client: the only client folder holding an identity, or among several the one whose
// session ran last, as the snapshots the server sent them tell. Two accounts, or clients nothing
// tells apart, are not guessed between: nothing is written and the device signs in afresh.
#pragma once

#include "app/core/api/client/shell_type.hpp"
#include "app/core/effects/environment.hpp"
#include "app/core/model/initializing/initializing_event.hpp"
#include "app/core/runtime/command.hpp"

namespace orvella::model::initializing::session_rebuild {

// Sets the unreadable session file aside, writes it again for the client found to resume when
// there is one, and reads it once more: the read's answer arrives as `CurrentSessionRead`, found
// when the session was rebuilt and missing when it could not be. When the file cannot be set
// aside nothing is written, so the read finds it damaged again.
runtime::Command<InitializingEvent> rebuild(effects::environment::RuntimeKind environment,
                                            api::client::details::ShellType shell);

}  // namespace orvella::model::initializing::session_rebuild
