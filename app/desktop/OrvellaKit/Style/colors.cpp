#include "app/desktop/OrvellaKit/Style/colors.hpp"

namespace orvella::kit::style {
namespace {

using view::color::AppColor;

// A hue for light backgrounds, brightened on dark ones.
QColor tint(QRgb light, const QPalette& palette) {
    const QColor base(light);
    return is_dark(palette) ? base.lighter(150) : base;
}

}  // namespace

bool is_dark(const QPalette& palette) {
    return palette.color(QPalette::Window).lightnessF() < 0.5;
}

QColor error_color(const QPalette& palette) {
    return tint(0xC62828, palette);
}

QColor color(AppColor role, const QPalette& palette) {
    switch (role) {
        case AppColor::Align:
            return tint(0x1E88E5, palette);
        case AppColor::Partner:
            return tint(0x8E24AA, palette);
        case AppColor::Guide:
            return tint(0xF4511E, palette);
        case AppColor::Network:
            return tint(0x43A047, palette);
        case AppColor::Commitment:
            return tint(0xD81B60, palette);
        case AppColor::Event:
        case AppColor::Schedule:
            return tint(0x3949AB, palette);
        case AppColor::Tasks:
            return palette.color(QPalette::Highlight);
        case AppColor::Avatar:
        case AppColor::Neutral:
        case AppColor::SentimentNeutral:
            return palette.color(QPalette::PlaceholderText);
        case AppColor::SentimentNegative:
            return error_color(palette);
        case AppColor::SentimentPositive:
            return tint(0x2E7D32, palette);
    }
    return palette.color(QPalette::WindowText);
}

}  // namespace orvella::kit::style
