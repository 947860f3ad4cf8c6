/*
 * Picks every colour from the palette passed in and stores none, so a caller has to ask again
 * after a theme change. The window's lightness, tested in is_dark, decides between the light and
 * dark variant throughout. Most roles pass one light-theme hue through tint, while errors and the
 * two surfaces have rules of their own.
 */
#include "app/desktop/OrvellaKit/Style/colors.hpp"

namespace orvella::kit::style {
namespace {

using view::color::AppColor;

// A hue as it reads on a light window, brightened a little on a dark one.
QColor tint(QRgb light, const QPalette& palette) {
    const QColor base(light);
    // Scales the HSV brightness by 1.15. A hue already at full brightness, such as 0xFF9500, loses
    // saturation instead and turns paler.
    return is_dark(palette) ? base.lighter(115) : base;
}

}  // namespace

bool is_dark(const QPalette& palette) {
    // Lightness is the mean of the strongest and weakest channel: a window of (48, 48, 48) gives
    // about 0.19 and is dark, while exactly 0.5 counts as light.
    return palette.color(QPalette::Window).lightnessF() < 0.5;
}

QColor error_color(const QPalette& palette) {
    return is_dark(palette) ? QColor(0xFF6961) : QColor(0xD70015);
}

QColor color(AppColor role, const QPalette& palette) {
    // The desktop's usual system hues; several roles share one.
    constexpr QRgb orange = 0xFF9500;
    constexpr QRgb teal = 0x30B0C7;
    constexpr QRgb green = 0x34C759;
    constexpr QRgb gray = 0x8E8E93;
    switch (role) {
        case AppColor::Align:
        case AppColor::Schedule:
            return tint(orange, palette);
        case AppColor::Avatar:
        case AppColor::Network:
            return tint(teal, palette);
        case AppColor::Commitment:
            return tint(0x007AFF, palette);
        case AppColor::Event:
            return tint(0x32ADE6, palette);
        case AppColor::Guide:
        case AppColor::SentimentPositive:
            return tint(green, palette);
        case AppColor::Neutral:
        case AppColor::SentimentNeutral:
            return tint(gray, palette);
        case AppColor::Partner:
            return tint(0xAF52DE, palette);
        case AppColor::Tasks:
            return tint(0xFF2D55, palette);
        case AppColor::SentimentNegative:
            // Skips tint, because error_color already chooses its own red for dark windows.
            return error_color(palette);
    }
    // Reached only by a value outside the cases above. With no default label, a compiler that
    // checks enum switches can point out a role that has no case.
    return palette.color(QPalette::WindowText);
}

QColor sidebar_tile_surface(const QPalette& palette) {
    return is_dark(palette) ? QColor(48, 48, 48) : QColor(240, 240, 240);
}

QColor review_panel_surface(const QPalette& palette) {
    const auto window = palette.color(QPalette::Window);
    // On a light window the brightness is divided by 1.04, so white (255) becomes about 245.
    return is_dark(palette) ? window.lighter(125) : window.darker(104);
}

}  // namespace orvella::kit::style
