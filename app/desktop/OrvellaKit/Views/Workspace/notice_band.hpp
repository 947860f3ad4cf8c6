// The notice over whichever screen the detail column shows: a change that was not saved, and why.
// It floats at the top trailing corner of the screen, in the room every heading leaves beside its
// title, and is laid over the screen rather than into it, so nothing the person works on moves
// when it comes or goes.
#pragma once

#include <QFrame>
#include <QLabel>
#include <optional>
#include <string>

namespace orvella::kit::workspace {

class NoticeBand final : public QFrame {
  public:
    explicit NoticeBand(QWidget* parent);
    // Hidden without a notice.
    void show_notice(const std::optional<std::string>& notice);
    // Keeps the band at the top trailing corner of `area`, in its parent's coordinates, as wide as
    // its text on one line where the area allows and wrapped where it does not.
    void place(const QRect& area);

  private:
    QLabel* symbol_;
    QLabel* text_;
    QRect area_;
};

}  // namespace orvella::kit::workspace
