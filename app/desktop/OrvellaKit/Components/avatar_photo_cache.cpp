/*
 * Looks up a ready avatar's photo by its storage path and, on a miss, reads it through
 * avatar_photo, resizes it and stores it.
 */
#include "app/desktop/OrvellaKit/Components/avatar_photo_cache.hpp"

#include "app/desktop/OrvellaKit/Components/avatar_view.hpp"

namespace orvella::kit {

namespace {

constexpr std::size_t kept_photos = 512;

}  // namespace

const QImage* AvatarPhotoCache::photo(
    const view::authenticated::active::ready::avatar::AvatarStatusViewModel& avatar) {
    using Avatar = view::authenticated::active::ready::avatar::AvatarStatusViewModel;
    const auto* ready = orvella::get_if<Avatar::Ready>(&avatar.value);
    if (ready == nullptr) {
        return nullptr;
    }
    const auto& path = ready->content.storage_path.value;
    if (const auto found = photos_.find(path); found != photos_.end()) {
        return &found->second;
    }
    // Emptying the set ends every pointer handed out before, so a caller must finish with one
    // photo before asking for the next.
    if (photos_.size() >= kept_photos) {
        photos_.clear();
    }
    auto image = avatar_photo(ready->content.storage_path);
    // A null image is stored too, so an unreadable file is not tried again until the set is
    // emptied.
    if (!image.isNull()) {
        image = image.scaled(2 * drawn_size_, 2 * drawn_size_, Qt::KeepAspectRatioByExpanding,
                             Qt::SmoothTransformation);
    }
    return &photos_.emplace(path, std::move(image)).first->second;
}

}  // namespace orvella::kit
