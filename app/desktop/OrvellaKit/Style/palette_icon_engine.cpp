/*
 * Recolours a bundled SVG by replacing colour codes in its source text, then renders it at the
 * requested pixel size. Painting goes through pixmap, which reads the application palette on each
 * call and looks in the shared pixmap cache before rendering. No colour is kept in the engine, so
 * a palette change takes effect at the next request.
 */
#include "app/desktop/OrvellaKit/Style/palette_icon_engine.hpp"

#include <QByteArrayView>
#include <QFile>
#include <QGuiApplication>
#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <QPixmapCache>
#include <QSvgRenderer>
#include <utility>

namespace orvella::kit::style {
namespace {

// The colours the bundled pictures are drawn in.
constexpr QByteArrayView drawn_grey("#5f6368");
constexpr QByteArrayView inner_white("#ffffff");

struct Colours {
    QColor mark;
    // A mark inside a filled shape: white, unless the shape itself turns light, where the
    // surface behind the icon keeps it visible.
    QColor inner;
};

// Only the selected mode takes the highlight pair and only the disabled mode the disabled group;
// every other mode uses the active button colours.
Colours colours(QIcon::Mode mode) {
    const QPalette palette = QGuiApplication::palette();
    const bool selected = mode == QIcon::Selected;
    const auto group = mode == QIcon::Disabled ? QPalette::Disabled : QPalette::Active;
    const QColor mark =
        palette.color(group, selected ? QPalette::HighlightedText : QPalette::ButtonText);
    const QColor surface = palette.color(group, selected ? QPalette::Highlight : QPalette::Button);
    // A white mark has lightness 1.0, so inner parts take the surface colour; a mark of #202020
    // has about 0.13 and keeps them white.
    return {mark, mark.lightnessF() > 0.6 ? surface : QColor(Qt::white)};
}

QPixmap render(const QString& svg_path, const QSize& size, const Colours& colours) {
    QFile file(svg_path);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    QByteArray source = file.readAll();
    // White has to be replaced before grey. In the other order, a mark colour of #ffffff would be
    // written first and then overwritten by the inner colour, leaving the two parts
    // indistinguishable. The match is on exact bytes, so a picture must spell its colours just as
    // the constants do.
    source.replace(inner_white, colours.inner.name().toLatin1());
    source.replace(drawn_grey, colours.mark.name().toLatin1());
    QPixmap pixmap(size);
    pixmap.fill(Qt::transparent);
    QSvgRenderer renderer(source);
    QPainter painter(&pixmap);
    renderer.render(&painter);
    return pixmap;
}

}  // namespace

PaletteIconEngine::PaletteIconEngine(QString svg_path) : svg_path_(std::move(svg_path)) {}

void PaletteIconEngine::paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
                              QIcon::State state) {
    const qreal ratio = painter->device()->devicePixelRatio();
    // Rendered in device pixels and then marked with the ratio: a 16 by 16 rectangle at ratio 2
    // gets a 32 by 32 picture, drawn sharply into the original rectangle.
    QPixmap drawn = pixmap(rect.size() * ratio, mode, state);
    drawn.setDevicePixelRatio(ratio);
    painter->drawPixmap(rect, drawn);
}

QPixmap PaletteIconEngine::pixmap(const QSize& size, QIcon::Mode mode, QIcon::State) {
    if (size.isEmpty()) {
        return {};
    }
    // Keyed by the colours, so a switch of theme draws anew and a switch back finds the old one.
    const Colours drawn = colours(mode);
    // The mode itself is left out of the key: modes that yield the same colours share one picture.
    const QString cache_key = QStringLiteral("orvella-icon:%1:%2x%3:%4:%5")
                                  .arg(svg_path_)
                                  .arg(size.width())
                                  .arg(size.height())
                                  .arg(drawn.mark.rgba())
                                  .arg(drawn.inner.rgba());
    QPixmap cached;
    if (!QPixmapCache::find(cache_key, &cached)) {
        cached = render(svg_path_, size, drawn);
        QPixmapCache::insert(cache_key, cached);
    }
    return cached;
}

QIconEngine* PaletteIconEngine::clone() const {
    // The caller owns the copy. The path is the engine's entire state, so nothing else needs
    // carrying over.
    return new PaletteIconEngine(svg_path_);
}

QString PaletteIconEngine::key() const {
    return QStringLiteral("orvella-palette-svg");
}

}  // namespace orvella::kit::style
