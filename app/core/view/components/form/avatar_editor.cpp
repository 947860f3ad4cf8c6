/*
 * Assembles the avatar editor's view model from a name and a preview, with its texts taken from
 * the catalog in the given locale. The preview also decides whether a remove label is offered; the
 * other texts are always filled in. Name and preview are taken by value and moved into the result,
 * so whatever reads them has to come before the move.
 */
#include "app/core/view/components/form/avatar_editor.hpp"

#include <utility>

#include "app/core/view/components/catalog/catalog_text.hpp"

namespace orvella::view::components::form {

namespace {

// Something to remove: a picked image, or a stored avatar.
bool avatar_preview_removable(const AvatarEditorPreviewViewModel& preview) {
    using Status = authenticated::active::ready::avatar::AvatarStatusViewModel;
    // A saved preview counts unless its status is None. A preview that is itself None, where
    // removal is already pending, gives false below.
    if (const auto* saved = get_if<AvatarEditorPreviewViewModel::Saved>(&preview.value)) {
        return !holds_alternative<Status::None>(saved->status.value);
    }
    return holds_alternative<AvatarEditorPreviewViewModel::Selected>(preview.value);
}

}  // namespace

AvatarEditorViewModel AvatarEditorViewModel::for_locale(localization::Locale locale,
                                                        std::string name,
                                                        AvatarEditorPreviewViewModel preview) {
    AvatarEditorViewModel editor;
    editor.label = catalog_text("active.contact.avatar.label", locale);
    // The name is read here before the next statement moves it away.
    editor.preview_accessibility_label =
        catalog_text_with("active.contact.avatar.preview", locale, {{"name", name}});
    editor.name = std::move(name);
    editor.select_image_label = catalog_text("active.contact.avatar.select", locale);
    editor.paste_image_label = catalog_text("active.contact.avatar.paste", locale);
    // This must run before the preview is moved into the editor. When it is false the label stays
    // empty as an optional, which tells the shell that there is nothing to remove.
    if (avatar_preview_removable(preview)) {
        editor.remove_image_label = catalog_text("active.contact.avatar.remove", locale);
    }
    editor.preview = std::move(preview);
    editor.selection_error_title = catalog_text("active.contact.avatar.error_title", locale);
    editor.invalid_selection_message = catalog_text("active.contact.avatar.invalid", locale);
    editor.unavailable_paste_message =
        catalog_text("active.contact.avatar.paste_unavailable", locale);
    editor.download_failure_message = catalog_text("active.contact.avatar.download_failed", locale);
    editor.oversized_selection_message = catalog_text("active.contact.avatar.too_large", locale);
    // 4 * 1024 * 1024 = 4194304 bytes, passed along for the shell to apply.
    editor.maximum_bytes = kAvatarMaximumBytes;
    return editor;
}

}  // namespace orvella::view::components::form
