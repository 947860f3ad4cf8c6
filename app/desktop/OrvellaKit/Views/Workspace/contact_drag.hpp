// What travels with a dragged contact, and the picture that follows the pointer. The payload is
// the contact's identifier as a JSON object {"contactID": "<id>"} under a MIME type of the
// application's own, so only the application's drop targets take it.
#pragma once

#include <QByteArray>
#include <QPixmap>
#include <optional>
#include <string>

#include "app/core/view/authenticated/active/ready/avatar/avatar.hpp"

namespace orvella::kit::workspace {

inline constexpr auto contact_drag_mime_type = "application/x-app.orvella.contact";

// Compact UTF-8 JSON.
QByteArray contact_drag_payload(const std::string& contact_id);
// The identifier a payload carries; none unless the bytes are a JSON object with a string member
// "contactID" (other members are ignored).
std::optional<std::string> dragged_contact_id(const QByteArray& payload);

// The avatar at its detail size beside the name in a larger semibold type, on one line.
QPixmap contact_drag_preview(
    const std::string& name,
    const view::authenticated::active::ready::avatar::AvatarStatusViewModel& avatar);

}  // namespace orvella::kit::workspace
