// A pop-up menu that never holds its window wider than the window allows: it asks for room for a
// short entry only and, where the chosen entry is longer than it can show, ends it in "…" with the
// whole entry in its tooltip (assistive technology reads the whole entry as the menu's value).
#pragma once

#include <QComboBox>

namespace orvella::kit {

class ElidingComboBox final : public QComboBox {
  public:
    explicit ElidingComboBox(QWidget* parent = nullptr);
    // The tooltip shown while the chosen entry shows whole: the menu's caption. Called again after
    // the entries or the choice changed, it fits the tooltip to the entry now chosen.
    void set_caption(const QString& caption);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    // The chosen entry as it fits the menu's field; the whole entry when it fits.
    QString shown_text() const;
    void describe();

    QString caption_;
};

}  // namespace orvella::kit
