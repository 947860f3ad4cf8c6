// A screen's title (a person's or a group's name) on one line: where the window is too narrow
// for it, it ends in "…" instead of being cut inside a letter, and the whole text stays its
// accessible name and, while shortened, its tooltip.
#pragma once

#include <QLabel>
#include <QString>
#include <string>

namespace orvella::kit {

class TitleLine final : public QLabel {
  public:
    explicit TitleLine(QWidget* parent = nullptr);
    // Shows the core's text, touching the label only when it changed.
    void apply(const std::string& text);
    // As wide as the whole text, however much of it shows.
    QSize sizeHint() const override;

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    void fit();

    QString whole_;
};

}  // namespace orvella::kit
