// The session's sign-out command and its connection label, shared by the signed-in record, the
// account screen, the sidebar and the menu.
#include <utility>

#include "app/core/model/event.hpp"
#include "app/core/strings/common_strings/catalog.hpp"
#include "app/core/strings/security_strings/catalog.hpp"
#include "app/core/view/authenticated/authenticated.hpp"
#include "app/core/view/events.hpp"

namespace orvella::view::authenticated {

namespace {

// Looks only in the common catalog; the sign-out text is in the security catalog, so
// logout_command fetches it directly.
std::string label_text(std::string_view key, std::string_view locale) {
    return std::string(common_strings::catalog::translate(key, locale));
}

}  // namespace

// Online leaves the switch and returns nullopt rather than an empty string, so a caller can tell
// that there is nothing to show. For example, Offline gives the text of active.session.offline,
// while Online gives no label at all.
std::optional<std::string> session_label(std::string_view locale,
                                         cloud_session::ConnectionStatusViewModel status) {
    switch (status) {
        case cloud_session::ConnectionStatusViewModel::Connecting:
            return label_text("active.session.connecting", locale);
        case cloud_session::ConnectionStatusViewModel::Reconnecting:
            return label_text("active.session.reconnecting", locale);
        case cloud_session::ConnectionStatusViewModel::Offline:
            return label_text("active.session.offline", locale);
        case cloud_session::ConnectionStatusViewModel::Online:
            break;
    }
    return std::nullopt;
}

components::command::Command logout_command(std::string_view locale) {
    using model::initialized::authenticated::AuthenticatedEvent;
    // Sends the session's own Logout event. The failed screen's sign-out takes its label from the
    // same key but wraps its event in Failed, so the two commands look alike and aren't
    // interchangeable.
    return {std::string(security_strings::catalog::translate("authenticated.logout", locale)),
            icon::AppIcon::Logout, components::command::CommandAction::Logout,
            events::authenticated(AuthenticatedEvent{AuthenticatedEvent::Logout{}}), true};
}

}  // namespace orvella::view::authenticated
