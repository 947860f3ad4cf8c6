// A bundled icon drawn in the colours of the palette in force: the picture's one grey becomes the
// palette's button text (or its disabled or highlighted text, by the icon's mode), so a bundled
// icon reads on light and dark buttons alike and follows a live switch between themes.
#pragma once

#include <QIconEngine>
#include <QString>

namespace orvella::kit::style {

class PaletteIconEngine final : public QIconEngine {
  public:
    // `svg_path` names a bundled picture drawn in the grey #5f6368, with inner marks in white.
    explicit PaletteIconEngine(QString svg_path);

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override;
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QIconEngine* clone() const override;
    QString key() const override;

  private:
    QString svg_path_;
};

}  // namespace orvella::kit::style
