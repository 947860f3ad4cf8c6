// Buttons over one row of a list that stand in for the swipe actions of a touch list: a desktop
// has no swipe, so the commands a row's swipe would offer show as buttons at the row's trailing
// end while the pointer is over the row, or, without the pointer, on the chosen row (else the
// current one while the keyboard is in the list), each one click away. They carry the swipe
// actions' identifiers; the row's menu keeps them all too.
#pragma once

#include <QAbstractItemView>
#include <QHBoxLayout>
#include <QString>
#include <QWidget>
#include <functional>
#include <vector>

#include "app/desktop/OrvellaKit/Components/command_button.hpp"

namespace orvella::kit {

struct RowAction {
    QString identifier;
    view::components::command::Command command;
    bool destructive = false;
};

class RowHoverActions final : public QWidget {
  public:
    // The actions of a row, in the order the buttons show them; none for a row without any.
    using Actions = std::function<std::vector<RowAction>(int row)>;

    // Made once the view has its model.
    RowHoverActions(QAbstractItemView& view, CoreUpdater& updater, Actions actions);
    // Shows the buttons of the row under the pointer, else of the chosen row, else of the current
    // row while the keyboard is in the list, as the list is now; it follows the list's changes
    // and the keyboard focus by itself.
    void refresh();
    // How much of the row's trailing end the buttons cover: their width on the row they show on,
    // else none. A row draws its trailing texts before it, not under the buttons.
    [[nodiscard]] int covered_width(int row) const { return row == shown_ ? width() : 0; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void show_row(int row);
    // Tells the rows the buttons leave and cover that their room changed.
    void move_to(int row);

    QAbstractItemView& view_;
    CoreUpdater& updater_;
    Actions actions_;
    QHBoxLayout* row_;
    std::vector<ToolbarCommandButton*> buttons_;
    // The row under the pointer; -1 while the pointer is elsewhere.
    int hovered_ = -1;
    // The row the buttons show on; -1 while hidden.
    int shown_ = -1;
};

}  // namespace orvella::kit
