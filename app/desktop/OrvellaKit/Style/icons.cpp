#include "app/desktop/OrvellaKit/Style/icons.hpp"

#include <QPainter>
#include <array>
#include <cstddef>

#include "app/desktop/OrvellaKit/Style/palette_icon_engine.hpp"

namespace orvella::kit::style {
namespace {

using view::icon::AppIcon;

struct IconNames {
    std::string_view theme;
    // The bundled file's name, without folder and extension.
    std::string_view fallback;
};

// In the roles' wire order; no two roles share a theme name or a bundled picture.
constexpr std::array<IconNames, 35> icon_names = {{
    {"emblem-default", "person-check"},               // ActivateContact
    {"list-add", "add"},                              // AddAction
    {"avatar-default", "account"},                    // Account
    {"emblem-favorite", "align"},                     // Align
    {"go-previous", "back"},                          // Back
    {"edit-copy", "clipboard"},                       // Clipboard
    {"emblem-ok", "complete"},                        // Complete
    {"emblem-important", "flag"},                     // Commitment
    {"x-office-calendar", "calendar"},                // Event
    {"document-edit", "edit"},                        // Edit
    {"help-browser", "guide"},                        // Guide
    {"system-log-out", "logout"},                     // Logout
    {"system-lock-screen", "lock"},                   // Lock
    {"changes-allow", "unlock"},                      // Unlock
    {"network-workgroup", "network"},                 // Network
    {"system-users", "group"},                        // Partner
    {"document-new", "record"},                       // RecordInteraction
    {"appointment-new", "schedule"},                  // Schedule
    {"face-sad", "thumbs-down"},                      // SentimentNegative
    {"face-plain", "sentiment"},                      // SentimentNeutral
    {"face-smile", "thumbs-up"},                      // SentimentPositive
    {"view-list-bullet", "tasks"},                    // Tasks
    {"edit-delete", "delete"},                        // Delete
    {"list-remove", "person-minus"},                  // DeactivateContact
    {"computer", "device"},                           // Device
    {"view-calendar-upcoming-events", "reschedule"},  // Reschedule
    {"media-skip-forward", "skip"},                   // Skip
    {"view-sort-ascending", "sort"},                  // Sort
    {"help-about", "help"},                           // Help
    {"media-playlist-repeat", "repeat"},              // Repeating
    {"contact-new", "person-add"},                    // AddContact
    {"go-next", "forward"},                           // Forward
    {"dialog-password", "key"},                       // ChangePassphrase
    {"process-stop", "stop"},                         // EndAction
    {"go-jump", "move"},                              // Move
}};

// In the enumeration's order; only AddPerson shares its name, with the AddContact role it stands
// for, so a theme never draws two different meanings alike.
constexpr std::array<IconNames, 8> shell_icon_names = {{
    {"contact-new", "person-add"},         // AddPerson
    {"dialog-warning", "warning"},         // Warning
    {"view-filter", "filter"},             // Filter
    {"network-offline", "offline"},        // Offline
    {"document-open-remote", "external"},  // ExternalLink
    {"object-select", "check"},            // Checkmark
    {"view-refresh", "sync"},              // Syncing
    {"dialog-information", "info"},        // Information
}};

QString fallback_path(std::string_view fallback) {
    return QStringLiteral(":/orvella/icons/") +
           QString::fromUtf8(fallback.data(), static_cast<qsizetype>(fallback.size())) +
           QStringLiteral(".svg");
}

QIcon themed(const IconNames& names) {
    return QIcon::fromTheme(
        QString::fromUtf8(names.theme.data(), static_cast<qsizetype>(names.theme.size())),
        QIcon(new PaletteIconEngine(fallback_path(names.fallback))));
}

const IconNames& names(AppIcon icon) {
    return icon_names.at(static_cast<std::size_t>(icon));
}

}  // namespace

std::string_view icon_theme_name(AppIcon icon) {
    return names(icon).theme;
}

QString icon_fallback_path(AppIcon icon) {
    return fallback_path(names(icon).fallback);
}

QIcon icon(AppIcon role) {
    return themed(names(role));
}

QPixmap tinted(const QIcon& icon, int size, const QColor& color) {
    QPixmap pixmap = icon.pixmap(size);
    QPainter painter(&pixmap);
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(pixmap.rect(), color);
    return pixmap;
}

std::string_view icon_theme_name(ShellIcon icon) {
    return shell_icon_names.at(static_cast<std::size_t>(icon)).theme;
}

QString icon_fallback_path(ShellIcon icon) {
    return fallback_path(shell_icon_names.at(static_cast<std::size_t>(icon)).fallback);
}

QIcon icon(ShellIcon role) {
    return themed(shell_icon_names.at(static_cast<std::size_t>(role)));
}

}  // namespace orvella::kit::style
