// The photos a list's rows draw: each file is read once and kept at twice its drawn size, sharp on
// a high-density screen; the whole set is dropped once it holds 512, so a long scroll through
// thousands of people cannot grow it without end.
#pragma once

#include <QImage>
#include <string>
#include <unordered_map>

#include "app/core/view/authenticated/active/ready/avatar/avatar.hpp"

namespace orvella::kit {

class AvatarPhotoCache {
  public:
    explicit AvatarPhotoCache(int drawn_size) : drawn_size_(drawn_size) {}

    // The photo of a ready avatar (a null image when its file cannot be read); null for every
    // other status.
    const QImage* photo(
        const view::authenticated::active::ready::avatar::AvatarStatusViewModel& avatar);

  private:
    int drawn_size_;
    std::unordered_map<std::string, QImage> photos_;
};

}  // namespace orvella::kit
