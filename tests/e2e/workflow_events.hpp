// What the shell sends into an open workspace's account workflows: the starts the account screen
// offers and the text a person types into a workflow's fields. Submits, approvals and the like are
// sent as the view model's own commands; only typed text is built here, as the windows build it.
#pragma once

#include <string>

#include "tests/e2e/session_events.hpp"

namespace orvella::e2e::send {

Event start_rotate_recovery_key();
Event start_delete_account();

// The rotation's e-mail code field: its sixth digit submits it.
Event rotation_code(const std::string& digits);
Event current_recovery_key(const std::string& text);

Event old_passphrase(const std::string& text);
Event new_passphrase(const std::string& text);
Event repeated_passphrase(const std::string& text);

Event lock_passphrase(const std::string& text);
Event lock_repeated_passphrase(const std::string& text);

// The deletion's e-mail code field: its sixth digit submits it.
Event deletion_code(const std::string& digits);
Event deletion_phrase(const std::string& text);

}  // namespace orvella::e2e::send
