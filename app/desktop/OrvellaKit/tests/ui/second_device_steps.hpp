// The admission of a second device of the account, each side in its own process (see
// peer_process.hpp): the second asks for a sign-in code, the first hands over the code its server
// sent, the second waits for admission and the first admits it.
#pragma once

#include <QString>
#include <functional>

#include "app/desktop/OrvellaKit/tests/ui/peer_process.hpp"

namespace orvella::kit::ui_testing {

// The first device's side, once the second has been started: hands over the code `code` reads
// from the server when the second has asked for it, then admits the second from the review
// sheet, which closes.
void admit_second_device(PeerProcess& second, const QString& mailbox,
                         const std::function<QString()>& code);

// The second device's side, once its code screen shows: tells the first, types the code the first
// hands over, waits for admission, then for the onboarded workspace.
void wait_for_admission(const PeerSetting& peer);

}  // namespace orvella::kit::ui_testing
