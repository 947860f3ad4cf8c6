// E-mail addresses as the server keeps them: the client's reader has already lower-cased the
// address and held it to its lengths; the server takes only the bare form local@domain, so that
// one mailbox is one address (a display name with the address in angle brackets, a quoted local
// part or a comment would otherwise name the same mailbox again), and without a control or
// bidirectional formatting character, since the address is shown and written to the log.
#pragma once

#include <string_view>

namespace orvella::devserver::addresses {

bool is_bare(std::string_view address);

// A 400 unless the address is bare.
void require_bare(std::string_view address);

}  // namespace orvella::devserver::addresses
