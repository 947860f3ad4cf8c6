// Whether bytes offered as an avatar are a picture the app can keep: within the stored size, a
// format the image readers know, and within a pixel count a person's photo reaches. The pixel
// count is read from the image's header, so a small file that declares a huge picture is
// refused before anything is decoded.
#pragma once

#include <QByteArray>
#include <cstdint>
#include <optional>

namespace orvella::kit {

// About 50 megapixels: a large phone camera's photo fits; the avatar itself is shown at most 512
// pixels wide, and a decoded picture this large already takes some 200 MB.
inline constexpr std::uint64_t avatar_pixel_limit = 50'000'000;

enum class AvatarImageRefusal { TooLarge, NotAnImage, TooManyPixels };

// What the image's header alone says against it: no format a reader knows, no dimensions, or
// more pixels than the limit.
std::optional<AvatarImageRefusal> avatar_header_refusal(const QByteArray& bytes);

// None when the bytes can be kept; they are decoded only after the size and the header's pixel
// count pass.
std::optional<AvatarImageRefusal> avatar_image_refusal(const QByteArray& bytes,
                                                       std::uint64_t maximum_bytes);

}  // namespace orvella::kit
