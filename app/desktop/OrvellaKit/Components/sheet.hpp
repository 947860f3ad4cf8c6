// A dialog over a window that may change size while it shows (a form gaining a field, a stage
// with more to say). It stands where it opened, centred over its window, and grows or shrinks from
// its top edge, so what a person is about to click stays under the pointer; it moves up only as
// far as it must for its bottom to stay on the screen.
#pragma once

#include <QDialog>

namespace orvella::kit {

class Sheet : public QDialog {
  public:
    Sheet(QWidget* parent, Qt::WindowFlags flags);
    void setVisible(bool visible) override;

  protected:
    void resizeEvent(QResizeEvent* event) override;
};

}  // namespace orvella::kit
