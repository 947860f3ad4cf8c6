// The shell's spacing and sizes, in device-independent pixels.
#pragma once

namespace orvella::kit::style {

namespace spacing {
// Between a caption and its field.
inline constexpr int tight = 4;
// Between a label and the field under it.
inline constexpr int label = 8;
// Between the parts of a form.
inline constexpr int form = 16;
// Around a screen's content.
inline constexpr int margin = 24;
}  // namespace spacing

// The narrowest a field stands beside its label; narrower, the label goes above it.
inline constexpr int field_beside_label_width = 256;
// The content column of account steps, forms, waiting layouts and task details; the sign-in
// window is this wide and high.
inline constexpr int max_content_width = 512;
// A form sheet: the content column with a form's margin on each side.
inline constexpr int form_sheet_width = max_content_width + 2 * spacing::form;
// The widest content column (the onboarding goal stage).
inline constexpr int max_wide_content_width = 768;
// The main window's first size.
inline constexpr int active_width = 1200;
inline constexpr int active_height = 720;

}  // namespace orvella::kit::style
