// How the main window's toolbar labels its buttons, as the user last chose it: kept in the
// application's settings under "activeToolbarLabelStyle" as "automatic", "iconOnly",
// "titleAndIcon" or "titleOnly"; anything else reads as title and icon.
#pragma once

#include <QSettings>
#include <optional>
#include <string_view>

namespace orvella::kit {

enum class StoredToolbarLabelStyle { Automatic, IconOnly, TitleAndIcon, TitleOnly };

inline constexpr std::string_view toolbar_label_style_key = "activeToolbarLabelStyle";

std::string_view raw_value(StoredToolbarLabelStyle style);
std::optional<StoredToolbarLabelStyle> stored_toolbar_label_style(std::string_view raw);

Qt::ToolButtonStyle tool_button_style(StoredToolbarLabelStyle style);
// Text under the icon has no stored case: it is kept as automatic.
StoredToolbarLabelStyle stored_toolbar_label_style(Qt::ToolButtonStyle style);

StoredToolbarLabelStyle read_toolbar_label_style(const QSettings& settings);
void write_toolbar_label_style(QSettings& settings, StoredToolbarLabelStyle style);

}  // namespace orvella::kit
