// What the shell sends while a person signs in, registers, recovers, unlocks and logs out: each
// root event as the windows would send it, so scenarios read as the steps a person takes.
#pragma once

#include <string>

#include "app/core/model/event.hpp"
#include "tests/support/local_server.hpp"

namespace orvella::e2e::send {

// The launch settings of a local development build pointed at the server.
model::Event launch(const testing::support::LocalServer& server);

model::Event email(const std::string& address);
model::Event sign_in();
model::Event recover();
// The code field's whole text: its sixth digit submits it.
model::Event code(const std::string& digits);

model::Event first_name(const std::string& text);
model::Event last_name(const std::string& text);
model::Event submit_name();
model::Event copy_recovery_key();
model::Event recovery_key_saved();

model::Event recovery_code(const std::string& digits);
model::Event recovery_key(const std::string& text);
model::Event submit_recovery_key();

model::Event passphrase(const std::string& text);
model::Event submit_passphrase();
model::Event log_out();

}  // namespace orvella::e2e::send
