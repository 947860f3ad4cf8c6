// Where copying the recovery key stands while no copy button is offered: a clipboard mark and the
// core's text in the secondary colour while it copies, a check mark and the text in green once
// it is copied.
#pragma once

#include <QLabel>
#include <QWidget>

#include "app/core/view/authenticating/registration/screens.hpp"

namespace orvella::kit::session {

class CopyStateLabel final : public QWidget {
  public:
    explicit CopyStateLabel(QWidget* parent = nullptr);
    // A ready state (the button's) shows nothing.
    void apply(const view::authenticating::registration::CopyStateViewModel& state);
    QString text() const { return text_->text(); }

  private:
    QLabel* mark_;
    QLabel* text_;
};

}  // namespace orvella::kit::session
