// What the shell sends while a person signs in, registers, recovers, unlocks and logs out: each
// root event as the windows would send it, so scenarios read as the steps a person takes.
#pragma once

#include <string>

#include "lib/wire/boxed.hpp"
#include "tests/support/local_server.hpp"

namespace orvella::model {
struct Event;
}  // namespace orvella::model

namespace orvella::e2e::send {

// Boxed, so that the scenarios that send them do not compile the event tree.
using Event = wire::Boxed<model::Event>;

// The launch settings of a local development build pointed at the server.
Event launch(const testing::support::LocalServer& server);
// As `launch`, in the device's own time zone (TZ), followed as it changes.
Event launch_in_device_zone(const testing::support::LocalServer& server);
// The same launch settings in the device's own time zone.
Event in_device_zone(Event launch);
// The shell's report that the device's clock or time zone changed.
Event time_changed();
// The launch settings of a production build whose server is at that address.
Event launch_production(const std::string& api_base_url);

Event email(const std::string& address);
Event sign_in();
Event recover();
// The code field's whole text: its sixth digit submits it.
Event code(const std::string& digits);

Event first_name(const std::string& text);
Event last_name(const std::string& text);
Event submit_name();
Event copy_recovery_key();
Event recovery_key_saved();

Event recovery_code(const std::string& digits);
Event recovery_key(const std::string& text);
Event submit_recovery_key();

Event passphrase(const std::string& text);
Event submit_passphrase();
Event log_out();

}  // namespace orvella::e2e::send
