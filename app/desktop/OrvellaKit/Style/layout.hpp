// The shell's spacing and sizes, in device-independent pixels.
#pragma once

namespace orvella::kit::style {

namespace spacing {
// Between a caption and its field.
inline constexpr int tight = 4;
// Between the parts of a form.
inline constexpr int form = 16;
// Around a screen's content.
inline constexpr int margin = 24;
}  // namespace spacing

// The sign-in window's content width.
inline constexpr int authenticating_width = 420;
// The main window's first size.
inline constexpr int active_width = 1200;
inline constexpr int active_height = 720;

}  // namespace orvella::kit::style
