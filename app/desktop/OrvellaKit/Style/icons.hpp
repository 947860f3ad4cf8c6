// The pictures of the core's icon roles: a freedesktop icon-theme name, so the desktop's theme
// draws it, with a bundled SVG where the theme has none, drawn in the palette's text colours.
#pragma once

#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <string_view>

#include "app/core/view/icon.hpp"

namespace orvella::kit::style {

// The icon-theme name of the role ("system-lock-screen").
std::string_view icon_theme_name(view::icon::AppIcon icon);
// The bundled fallback's resource path (":/orvella/icons/lock.svg").
QString icon_fallback_path(view::icon::AppIcon icon);
QIcon icon(view::icon::AppIcon icon);

// The icon drawn in one colour, `size` pixels square: a mark that carries a state (done, copied).
QPixmap tinted(const QIcon& icon, int size, const QColor& color);

// The marks the shell picks itself, with no view model naming them.
enum class ShellIcon {
    AddPerson,
    Warning,
    Filter,
    Offline,
    ExternalLink,
    Checkmark,
    Syncing,
    Information
};
std::string_view icon_theme_name(ShellIcon icon);
QString icon_fallback_path(ShellIcon icon);
QIcon icon(ShellIcon icon);

}  // namespace orvella::kit::style
