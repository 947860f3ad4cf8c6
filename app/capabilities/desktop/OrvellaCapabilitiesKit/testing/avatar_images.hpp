// Pictures an avatar intent is given: a real small PNG, and one whose header declares other
// dimensions than its pixels have, as a decompression bomb does.
#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageWriter>
#include <QtEndian>
#include <cstdint>

namespace orvella::capabilities::testing {

inline QByteArray png_image(int side) {
    QImage image(side, side, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter(&buffer, "png").write(image);
    return bytes;
}

// The PNG's header chunk checksum, over its type and data.
inline std::uint32_t png_crc(const char* data, qsizetype length) {
    std::uint32_t crc = 0xFFFFFFFFU;
    for (qsizetype index = 0; index < length; ++index) {
        crc ^= static_cast<std::uint8_t>(data[index]);
        for (int bit = 0; bit < 8; ++bit) {
            crc = (crc >> 1) ^ (0xEDB88320U & (0U - (crc & 1U)));
        }
    }
    return ~crc;
}

// A small PNG whose header says `width` × `height`, with a checksum that matches.
inline QByteArray png_declaring(std::uint32_t width, std::uint32_t height) {
    auto bytes = png_image(1);
    // Signature (8), length (4), "IHDR" (4), then width and height; the checksum follows 13 bytes
    // of header data.
    constexpr qsizetype type_at = 12;
    constexpr qsizetype data_length = 13;
    qToBigEndian(width, bytes.data() + 16);
    qToBigEndian(height, bytes.data() + 20);
    qToBigEndian(png_crc(bytes.constData() + type_at, 4 + data_length),
                 bytes.data() + type_at + 4 + data_length);
    return bytes;
}

}  // namespace orvella::capabilities::testing
