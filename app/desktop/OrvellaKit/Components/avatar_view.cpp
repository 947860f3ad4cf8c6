/*
 * Decodes pictures from stored files or from bytes in memory through one shared scaling reader,
 * and paints people and groups as circles. The apply methods only store what to draw and ask for a
 * repaint; the paint methods then work from that stored state alone. A person's photo is read and
 * decoded inside apply, on the calling thread, so painting never touches the file. A null image
 * stands for every failed read, and painting then leaves the initials visible.
 */
#include "app/desktop/OrvellaKit/Components/avatar_view.hpp"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QPainter>
#include <QPainterPath>
#include <QTextBoundaryFinder>
#include <array>
#include <filesystem>

#include "app/capabilities/desktop/OrvellaCapabilitiesKit/storage/storage_path.hpp"
#include "app/desktop/OrvellaKit/Style/colors.hpp"
#include "app/desktop/OrvellaKit/Style/icons.hpp"

namespace orvella::kit {
namespace {

using Status = view::authenticated::active::ready::avatar::AvatarStatusViewModel;

constexpr int photo_longest_side = 512;
// Both arrays are indexed by the value of AvatarSize, so their order must follow the enum's; a new
// size needs an entry in each, or `at` throws.
constexpr std::array<int, 3> dimensions = {20, 32, 80};
constexpr std::array<int, 3> initials_points = {8, 11, 22};

// The reader must be told to turn and scale before it reads. Scaling during the read lets formats
// that support it avoid building the full picture: 4000 by 3000 comes out as 512 by 384. Smaller
// pictures are never enlarged.
QImage read_scaled(QImageReader& reader) {
    reader.setAutoTransform(true);
    const auto size = reader.size();
    if (size.isValid() &&
        (size.width() > photo_longest_side || size.height() > photo_longest_side)) {
        reader.setScaledSize(
            size.scaled(photo_longest_side, photo_longest_side, Qt::KeepAspectRatio));
    }
    // When the reader could not tell the size beforehand, the picture is decoded at full size here
    // and shrunk by the check below.
    QImage image = reader.read();
    if (image.isNull()) {
        return {};
    }
    // Orientations that turn the picture swap the sides the reader scaled.
    if (image.width() > photo_longest_side || image.height() > photo_longest_side) {
        image = image.scaled(photo_longest_side, photo_longest_side, Qt::KeepAspectRatio,
                             Qt::SmoothTransformation);
    }
    return image.convertToFormat(QImage::Format_RGBA8888_Premultiplied);
}

// The square of `side` centred on the widget.
QRectF centred_square(const QWidget& widget, int side) {
    return {(widget.width() - side) / 2.0, (widget.height() - side) / 2.0,
            static_cast<double>(side), static_cast<double>(side)};
}

}  // namespace

int avatar_dimension(AvatarSize size) {
    return dimensions.at(static_cast<std::size_t>(size));
}

int avatar_initials_points(AvatarSize size) {
    return initials_points.at(static_cast<std::size_t>(size));
}

// Empty parts are skipped, so repeated or leading spaces do not count as words: "  ada  lovelace
// king" gives "AL".
QString avatar_initials(std::string_view name) {
    const auto words = QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()))
                           .split(QLatin1Char(' '), Qt::SkipEmptyParts);
    QString initials;
    for (qsizetype index = 0; index < std::min<qsizetype>(words.size(), 2); ++index) {
        const auto& word = words[index];
        // A grapheme may span several code units, so an accented letter or an emoji is taken whole
        // instead of being cut in the middle.
        QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, word);
        const auto end = graphemes.toNextBoundary();
        initials += word.left(end > 0 ? end : word.size());
    }
    initials = initials.toUpper();
    return initials.isEmpty() ? QStringLiteral("?") : initials;
}

QImage avatar_photo(const effects::storage::path::StorageFilePath& path) {
    const auto file = capabilities::storage::confined_path(
        capabilities::storage::default_storage_root(), path.value);
    // No usable location gives the same null image as an unreadable file, so callers have one
    // failure to handle.
    if (!file) {
        return {};
    }
    QImageReader reader(QString::fromStdString(file->string()));
    return read_scaled(reader);
}

QImage avatar_image(const QByteArray& bytes) {
    // The reader keeps only a pointer to the buffer, so the buffer is declared first and outlives
    // it.
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    return read_scaled(reader);
}

AvatarView::AvatarView(AvatarSize size, QWidget* parent)
    : QWidget(parent), size_(size), initials_(QStringLiteral("?")) {
    const int side = avatar_dimension(size);
    setFixedSize(side, side);
    setFocusPolicy(Qt::NoFocus);
}

QSize AvatarView::sizeHint() const {
    const int side = avatar_dimension(size_);
    return {side, side};
}

void AvatarView::apply(const Status& avatar, const std::string& name,
                       std::optional<QString> photo_identifier,
                       std::optional<QString> photo_label) {
    initials_ = avatar_initials(name);
    disc_opacity_ = orvella::holds_alternative<Status::Hydrating>(avatar.value) ? 0.12 : 0.18;
    const auto* ready = orvella::get_if<Status::Ready>(&avatar.value);
    // Any status other than ready clears the photo, so a picture from an earlier apply or
    // apply_image does not linger.
    photo_ = ready != nullptr ? avatar_photo(ready->content.storage_path) : QImage();
    const auto identifier = photo_identifier.value_or(QString());
    if (objectName() != identifier) {
        setObjectName(identifier);
    }
    const auto label = photo_label.value_or(QString());
    // Compared first, so applying the same label again announces no name change to assistive
    // technology.
    if (accessibleName() != label) {
        setAccessibleName(label);
    }
    update();
}

// Leaves the object name and accessible name as the last apply set them. A null image brings the
// initials back, and the next apply replaces the picture.
void AvatarView::apply_image(QImage image, const std::string& name) {
    initials_ = avatar_initials(name);
    disc_opacity_ = 0.18;
    photo_ = std::move(image);
    update();
}

void AvatarView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const auto square = centred_square(*this, avatar_dimension(size_));
    QPainterPath circle;
    circle.addEllipse(square);
    painter.save();
    painter.setClipPath(circle);
    auto secondary = palette().color(QPalette::PlaceholderText);
    auto disc = secondary;
    disc.setAlphaF(static_cast<float>(disc_opacity_));
    painter.fillPath(circle, disc);
    QFont font = this->font();
    font.setPointSize(avatar_initials_points(size_));
    font.setWeight(QFont::DemiBold);
    painter.setFont(font);
    painter.setPen(secondary);
    // The initials are drawn in every case and the photo goes over them, so the order of these two
    // steps matters.
    painter.drawText(square, Qt::AlignCenter, initials_);
    if (!photo_.isNull()) {
        // Scaled to fill: the shorter side spans the circle, the rest is cut off.
        const auto scaled =
            QSizeF(photo_.size()).scaled(square.size(), Qt::KeepAspectRatioByExpanding);
        // In an 80 point circle a 512 by 384 photo is drawn about 106.7 by 80, starting at x =
        // -13.3, so the clip removes the same strip left and right.
        const QRectF target(square.center().x() - scaled.width() / 2,
                            square.center().y() - scaled.height() / 2, scaled.width(),
                            scaled.height());
        painter.drawImage(target, photo_);
    }
    // Drops the circular clip before the ring is drawn; the ring's stroke is centred on the
    // circle's edge, and the clip would cut off its outer half.
    painter.restore();
    auto ring = palette().color(QPalette::WindowText);
    ring.setAlphaF(0.12F);
    painter.setPen(QPen(ring, 0.5));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(square);
}

GroupAvatarView::GroupAvatarView(int diameter, QWidget* parent, GroupAvatarLook look)
    : QWidget(parent), diameter_(diameter), look_(look) {
    setFixedSize(diameter, diameter);
    setFocusPolicy(Qt::NoFocus);
}

void GroupAvatarView::apply(
    const view::authenticated::active::ready::contact_group::ContactGroupViewModel& group) {
    if (icon_ == group.icon && color_ == group.color) {
        return;
    }
    icon_ = group.icon;
    color_ = group.color;
    update();
}

void GroupAvatarView::paintEvent(QPaintEvent*) {
    // Both stay empty until the first apply, and nothing is painted until then.
    if (!icon_ || !color_) {
        return;
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const auto square = centred_square(*this, diameter_);
    // The colour is looked up at each paint, so it follows the palette in force at that moment.
    const auto group_colour = style::color(*color_, palette());
    const bool tinted = look_ == GroupAvatarLook::Tinted;
    painter.setPen(Qt::NoPen);
    auto disc = group_colour;
    if (tinted) {
        disc.setAlphaF(0.1F);
    }
    painter.setBrush(disc);
    painter.drawEllipse(square);
    // A solid disc carries its symbol at 0.45 of the diameter in the window's colour; a tinted
    // one at 0.7 (56 of 80 points) in the group's colour.
    const int symbol = static_cast<int>(diameter_ * (tinted ? 0.7 : 0.45));
    // The symbol is requested in device pixels but placed in logical ones. A solid disc of 32
    // gives 14.4, cut to 14; at a device ratio of 2 the pixmap is requested at 28 and drawn into a
    // 14 by 14 target, which keeps it sharp.
    const auto pixmap =
        style::tinted(style::icon(*icon_), static_cast<int>(symbol * devicePixelRatioF()),
                      tinted ? group_colour : palette().color(QPalette::Window));
    const QRectF target(square.center().x() - symbol / 2.0, square.center().y() - symbol / 2.0,
                        symbol, symbol);
    painter.drawPixmap(target, pixmap, QRectF(pixmap.rect()));
}

}  // namespace orvella::kit
