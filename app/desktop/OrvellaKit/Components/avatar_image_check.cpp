/*
 * Checks offered bytes in rising order of cost and stops at the first refusal: the byte count,
 * then the dimensions the header declares, then a full decode through avatar_image, whose picture
 * is thrown away.
 */
#include "app/desktop/OrvellaKit/Components/avatar_image_check.hpp"

#include <QBuffer>
#include <QImageReader>

#include "app/desktop/OrvellaKit/Components/avatar_view.hpp"

namespace orvella::kit {

std::optional<AvatarImageRefusal> avatar_header_refusal(const QByteArray& bytes) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    const auto size = reader.size();
    if (!size.isValid() || size.isEmpty()) {
        return AvatarImageRefusal::NotAnImage;
    }
    // Both sides are widened to 64 bits before multiplying: 50,000 by 50,000 is 2,500,000,000,
    // more than a 32-bit int holds. Exactly 50,000,000, such as 10,000 by 5,000, still passes.
    if (static_cast<std::uint64_t>(size.width()) * static_cast<std::uint64_t>(size.height()) >
        avatar_pixel_limit) {
        return AvatarImageRefusal::TooManyPixels;
    }
    return std::nullopt;
}

std::optional<AvatarImageRefusal> avatar_image_refusal(const QByteArray& bytes,
                                                       std::uint64_t maximum_bytes) {
    if (static_cast<std::uint64_t>(bytes.size()) > maximum_bytes) {
        return AvatarImageRefusal::TooLarge;
    }
    if (const auto refused = avatar_header_refusal(bytes)) {
        return refused;
    }
    // A valid header may still front a body no reader can decode.
    if (avatar_image(bytes).isNull()) {
        return AvatarImageRefusal::NotAnImage;
    }
    return std::nullopt;
}

}  // namespace orvella::kit
