/*
 * Converts the toolbar's label style between three forms: the stored enumeration, its text in the
 * settings and Qt's button style. One table serves both directions of the text form, so writing
 * and reading cannot drift apart. Text the table does not know reads as title and icon instead of
 * failing.
 */
#include "app/desktop/OrvellaKit/Scene/toolbar_label_style.hpp"

#include <QString>
#include <array>
#include <utility>

namespace orvella::kit {
namespace {

// These strings persist in users' settings: after a change to one, a value stored earlier no
// longer matches.
constexpr std::array<std::pair<StoredToolbarLabelStyle, std::string_view>, 4> raw_values = {{
    {StoredToolbarLabelStyle::Automatic, "automatic"},
    {StoredToolbarLabelStyle::IconOnly, "iconOnly"},
    {StoredToolbarLabelStyle::TitleAndIcon, "titleAndIcon"},
    {StoredToolbarLabelStyle::TitleOnly, "titleOnly"},
}};

QString settings_key() {
    // The length is passed along because a string_view promises no terminating zero.
    return QString::fromUtf8(toolbar_label_style_key.data(),
                             static_cast<qsizetype>(toolbar_label_style_key.size()));
}

}  // namespace

std::string_view raw_value(StoredToolbarLabelStyle style) {
    for (const auto& [value, raw] : raw_values) {
        if (value == style) {
            return raw;
        }
    }
    // Reached only by a value outside the enumeration.
    return "titleAndIcon";
}

std::optional<StoredToolbarLabelStyle> stored_toolbar_label_style(std::string_view raw) {
    for (const auto& [value, text] : raw_values) {
        if (text == raw) {
            return value;
        }
    }
    return std::nullopt;
}

Qt::ToolButtonStyle tool_button_style(StoredToolbarLabelStyle style) {
    switch (style) {
        case StoredToolbarLabelStyle::IconOnly:
            return Qt::ToolButtonIconOnly;
        case StoredToolbarLabelStyle::TitleAndIcon:
            return Qt::ToolButtonTextBesideIcon;
        case StoredToolbarLabelStyle::TitleOnly:
            return Qt::ToolButtonTextOnly;
        case StoredToolbarLabelStyle::Automatic:
            break;
    }
    return Qt::ToolButtonFollowStyle;
}

StoredToolbarLabelStyle stored_toolbar_label_style(Qt::ToolButtonStyle style) {
    switch (style) {
        case Qt::ToolButtonIconOnly:
            return StoredToolbarLabelStyle::IconOnly;
        case Qt::ToolButtonTextBesideIcon:
            return StoredToolbarLabelStyle::TitleAndIcon;
        case Qt::ToolButtonTextOnly:
            return StoredToolbarLabelStyle::TitleOnly;
        // Qt's follow-style lands here too, so automatic survives the round trip, while text under
        // the icon comes back from tool_button_style as follow-style.
        default:
            return StoredToolbarLabelStyle::Automatic;
    }
}

StoredToolbarLabelStyle read_toolbar_label_style(const QSettings& settings) {
    // A missing key gives an empty string, which matches no entry, so a first run gets title and
    // icon; only a stored "automatic" follows the desktop. The match is exact: "icononly" is
    // unknown as well.
    const auto raw = settings.value(settings_key()).toString().toStdString();
    return stored_toolbar_label_style(std::string_view(raw))
        .value_or(StoredToolbarLabelStyle::TitleAndIcon);
}

void write_toolbar_label_style(QSettings& settings, StoredToolbarLabelStyle style) {
    const auto raw = raw_value(style);
    settings.setValue(settings_key(),
                      QString::fromUtf8(raw.data(), static_cast<qsizetype>(raw.size())));
}

}  // namespace orvella::kit
