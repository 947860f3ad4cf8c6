// The avatar field's editor: its texts, what its preview shows, and the largest image the shell
// may hand over.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/core/localization/locale.hpp"
#include "app/core/view/authenticated/active/ready/avatar/avatar.hpp"
#include "lib/variant/variant.hpp"
#include "lib/wire/describe.hpp"
#include "lib/wire/wire.hpp"

namespace orvella::view::components::form {

struct AvatarEditorPreviewViewModel {
    // No change is pending: the stored avatar's status.
    struct Saved {
        authenticated::active::ready::avatar::AvatarStatusViewModel status;
        friend bool operator==(const Saved&, const Saved&) = default;
    };
    // A newly chosen image, not yet saved.
    struct Selected {
        std::vector<std::uint8_t> bytes;
        friend bool operator==(const Selected&, const Selected&) = default;
    };
    // The avatar is to be removed.
    struct None {
        friend bool operator==(const None&, const None&) = default;
    };
    Variant<Saved, Selected, None> value;
    friend bool operator==(const AvatarEditorPreviewViewModel&,
                           const AvatarEditorPreviewViewModel&) = default;
};

// 4 MiB.
inline constexpr std::uint64_t kAvatarMaximumBytes = 4U * 1024U * 1024U;

struct AvatarEditorViewModel {
    std::string label;
    std::string name;
    AvatarEditorPreviewViewModel preview;
    std::string preview_accessibility_label;
    std::string select_image_label;
    std::string paste_image_label;
    // Absent when there is nothing to remove.
    std::optional<std::string> remove_image_label;
    std::string selection_error_title;
    std::string invalid_selection_message;
    std::string unavailable_paste_message;
    std::string download_failure_message;
    std::string oversized_selection_message;
    std::uint64_t maximum_bytes = kAvatarMaximumBytes;

    // The editor of the person called `name`, with its texts in the locale.
    static AvatarEditorViewModel for_locale(localization::Locale locale, std::string name,
                                            AvatarEditorPreviewViewModel preview);

    friend bool operator==(const AvatarEditorViewModel&, const AvatarEditorViewModel&) = default;
};

}  // namespace orvella::view::components::form

ORVELLA_WIRE_VARIANT(orvella::view::components::form::AvatarEditorPreviewViewModel,
                     "AvatarEditorPreviewViewModel", 3, saved, selected, none);
ORVELLA_WIRE_DECLARE(orvella::view::components::form::AvatarEditorPreviewViewModel);
ORVELLA_WIRE_DECLARE(orvella::view::components::form::AvatarEditorViewModel);
