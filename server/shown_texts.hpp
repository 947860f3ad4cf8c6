// Names and client details, which every device of the account shows and which lie outside the
// storage quota: each is held to what a name or a version string needs, and to characters that
// print as themselves.
#pragma once

#include <string_view>

#include "app/core/api/client/details.hpp"

namespace orvella::devserver::shown_texts {

// A 400 naming `what` unless the text is at most 300 characters (as the client's name fields
// count them) that print as themselves (a first or last name, a device name).
void require_name(const char* what, std::string_view text);

// A 400 unless each text of the details is at most 128 bytes of such characters.
void require_details(const api::client::details::ClientDetails& details);

}  // namespace orvella::devserver::shown_texts
