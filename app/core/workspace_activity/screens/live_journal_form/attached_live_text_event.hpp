// A live-text event of the journal form the tasks screen has attached, addressed by the form's
// number.
#pragma once

#include <cstdint>
#include <string>

#include "app/core/workspace_activity/live_text/live_text_event.hpp"
#include "lib/wire/wire.hpp"

namespace orvella::workspace_activity::screens::live_journal_form {

// One text event for the attached form, numbered so that events typed into an earlier form are
// told apart.
struct AttachedLiveTextEvent {
    std::uint64_t attachment = 0;
    live_text::LiveTextContentEvent event;
    friend bool operator==(const AttachedLiveTextEvent&, const AttachedLiveTextEvent&) = default;
};

// "form 3 flush".
std::string to_string(const AttachedLiveTextEvent& event);

}  // namespace orvella::workspace_activity::screens::live_journal_form

ORVELLA_WIRE_DECLARE(
    orvella::workspace_activity::screens::live_journal_form::AttachedLiveTextEvent);
