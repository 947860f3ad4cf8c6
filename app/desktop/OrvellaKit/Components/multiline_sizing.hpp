// How tall a multi-line text field is, in device-independent pixels (the shell's points): sized
// to its text, never lower than a minimum and never scrolling; or bounded, taking what the layout
// gives between a minimum and an optional maximum and scrolling what does not fit. And how it
// looks: the standard field, or a soft one with rounded corners and a thin outline.
#pragma once

#include <algorithm>
#include <optional>

namespace orvella::kit {

struct MultilineSizing {
    enum class Kind { ContentSized, Bounded };

    // The style's space above and below the text, counted in the minimum.
    static constexpr int vertical_insets = 32;

    Kind kind = Kind::Bounded;
    int minimum_height = 120;
    std::optional<int> maximum_height;

    static constexpr MultilineSizing content_sized(int minimum) {
        return {Kind::ContentSized, minimum, std::nullopt};
    }
    static constexpr MultilineSizing bounded(int minimum, std::optional<int> maximum = {}) {
        return {Kind::Bounded, minimum, maximum};
    }

    constexpr bool scrolls_internally() const { return kind == Kind::Bounded; }

    // The height of the text area for text that measures `measured`; none when the layout
    // decides (bounded). With the insets the whole field is never lower than the minimum.
    constexpr std::optional<int> content_height(int measured) const {
        if (kind == Kind::Bounded) {
            return std::nullopt;
        }
        const int room = minimum_height - vertical_insets;
        return room >= 0 ? std::max(room, measured) : std::max(measured, 0);
    }

    friend constexpr bool operator==(const MultilineSizing&, const MultilineSizing&) = default;
};

// What a field uses when its caller says nothing: bounded, at least 120 high, no maximum.
inline constexpr MultilineSizing default_multiline_sizing = MultilineSizing::bounded(120);

enum class MultilinePresentation { Standard, Soft };

}  // namespace orvella::kit
