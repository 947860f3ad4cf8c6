// The sidebar's navigation section: the tasks entry and one entry per contact group, in the core's
// order. As cards (the tasks card, then the group cards two by two) while the column is at least
// `rows_below_width` wide or not yet measured; narrower, or while the column is too short to
// leave the contact list its room (`set_short`), as compact rows. Switching sends nothing.
// Each group's card and row takes a dragged contact to move it into the group.
#pragma once

#include <QGridLayout>
#include <QVBoxLayout>
#include <QWidget>
#include <functional>
#include <map>
#include <vector>

#include "app/desktop/OrvellaKit/Components/keyed_list.hpp"
#include "app/desktop/OrvellaKit/Views/Sidebar/group_move_drop_target.hpp"
#include "app/desktop/OrvellaKit/Views/Sidebar/sidebar_models.hpp"
#include "app/desktop/OrvellaKit/Views/Sidebar/sidebar_tiles.hpp"

namespace orvella::kit::sidebar {

class SidebarNavigation final : public QWidget {
  public:
    static constexpr int rows_below_width = 296;
    // What choosing an entry does with the entry's command.
    using Select = std::function<void(const Command&)>;

    // `drag_session` is the window's, none outside a workspace frame.
    SidebarNavigation(CoreUpdater& updater, workspace::ContactDragSessionState* drag_session,
                      Select select, QWidget* parent = nullptr);
    // Reads the tasks summary, the group summaries and the selection.
    void apply(const SidebarModel& model);
    bool shows_rows() const { return rows_page_->isVisibleTo(this); }
    // The height the cards take, shown or not.
    int cards_height() const { return tiles_page_->sizeHint().height(); }
    // Whether the column is too short for the cards.
    void set_short(bool short_column);

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    void show_rows(bool rows);

    template <class Entry>
    Entry* entry(const QString& identifier, std::function<const Command*()> command);
    void place_tiles(const std::vector<ContactGroup>& order);
    void chain_focus(const std::vector<ContactGroup>& order);
    const Command* group_command(ContactGroup group) const;
    // The entry's drop target, made on first use.
    GroupMoveDropTarget& drop_target(NavigationEntry& entry);

    CoreUpdater& updater_;
    workspace::ContactDragSessionState* drag_session_;

    Select select_;
    Command tasks_open_;
    std::vector<GroupSummaryModel> groups_;
    QWidget* tiles_page_;
    QWidget* rows_page_;
    SidebarTile* tasks_tile_;
    QGridLayout* tile_grid_;
    std::map<ContactGroup, SidebarTile*> group_tiles_;
    std::vector<ContactGroup> tile_order_;
    bool short_ = false;
    std::vector<ContactGroup> chained_;
    SidebarNavigationRow* tasks_row_;
    QVBoxLayout* rows_layout_;
    KeyedList<ContactGroup, SidebarNavigationRow> group_rows_;
};

}  // namespace orvella::kit::sidebar
