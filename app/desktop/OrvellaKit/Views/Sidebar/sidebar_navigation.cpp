/*
 * Offers the tasks and the contact groups twice, as cards in a grid and as rows, and shows one of
 * the two pages. The column's width and `short_` decide which one. `apply` stores the commands and
 * fills both pages, so the hidden one is current when a resize brings it up. Clicks find their
 * command in that stored state and hand it to `select_`. Group entries also carry a drop target,
 * which `apply` feeds with the group's move target.
 */
#include "app/desktop/OrvellaKit/Views/Sidebar/sidebar_navigation.hpp"

#include <QResizeEvent>

#include "app/desktop/OrvellaKit/Components/identifier.hpp"
#include "app/desktop/OrvellaKit/Style/layout.hpp"
#include "app/desktop/OrvellaRegressionIdentifiers/identifier_builders.hpp"
#include "app/desktop/OrvellaRegressionIdentifiers/identifiers.hpp"

namespace orvella::kit::sidebar {

namespace {

constexpr int navigation_gap = 8;

// A group's card and its row share this identifier, as the two tasks entries share theirs.
QString group_entry_identifier(ContactGroup group) {
    return QString::fromStdString(
        identifiers::sidebar::group_tile(documents::people::group::to_string(group)));
}

bool group_is_selected(const std::optional<SelectionModel>& selection, ContactGroup group) {
    const auto* chosen =
        selection ? orvella::get_if<SelectionModel::Group>(&selection->value) : nullptr;
    return chosen != nullptr && chosen->group == group;
}

NavigationLook group_entry_look(const GroupSummaryModel& summary,
                                const std::optional<SelectionModel>& selection) {
    return {summary.group.icon,
            summary.group.color,
            QString::fromStdString(summary.group.name),
            summary.count,
            group_is_selected(selection, summary.group.group),
            summary.open.enabled,
            false};
}

// A group without help gets an empty text, which removes a tooltip left from before.
void show_group_help(QWidget& entry, const GroupSummaryModel& summary) {
    const auto help = QString::fromStdString(summary.help.value_or(""));
    if (entry.toolTip() != help) {
        entry.setToolTip(help);
    }
}

}  // namespace

// The tasks entries are made before any model has arrived. Their lambdas take the address of
// `tasks_open_` only on a click, so `apply` can fill in the command later.
SidebarNavigation::SidebarNavigation(CoreUpdater& updater,
                                     workspace::ContactDragSessionState* drag_session,
                                     Select select, QWidget* parent)
    : QWidget(parent),
      updater_(updater),
      drag_session_(drag_session),
      select_(std::move(select)),
      tiles_page_(new QWidget),
      rows_page_(new QWidget),
      tasks_tile_(entry<SidebarTile>(qid(identifiers::sidebar::tasks_tile),
                                     [this] { return &tasks_open_; })),
      tile_grid_(new QGridLayout),
      tasks_row_(entry<SidebarNavigationRow>(qid(identifiers::sidebar::tasks_tile),
                                             [this] { return &tasks_open_; })),
      rows_layout_(new QVBoxLayout(rows_page_)),
      group_rows_(*rows_layout_, 1) {
    auto* tiles = new QVBoxLayout(tiles_page_);
    tiles->setContentsMargins(0, 0, 0, 0);
    tiles->setSpacing(navigation_gap);
    tiles->addWidget(tasks_tile_);
    tile_grid_->setContentsMargins(0, 0, 0, 0);
    tile_grid_->setSpacing(navigation_gap);
    // Equal stretch keeps both columns the same width whatever their cards hold.
    tile_grid_->setColumnStretch(0, 1);
    tile_grid_->setColumnStretch(1, 1);
    tiles->addLayout(tile_grid_);
    rows_layout_->setContentsMargins(0, 0, 0, 0);
    rows_layout_->setSpacing(0);
    rows_layout_->addWidget(tasks_row_);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(style::spacing::label, 0, style::spacing::label, 0);
    column->addWidget(tiles_page_);
    column->addWidget(rows_page_);
    // Cards first: the column has not been measured yet.
    rows_page_->hide();
}

// Makes a card or row whose click looks its command up at that moment, so entries need no new
// connection when the model changes. A null command makes the click do nothing. No parent is
// passed here; the layout that takes the entry provides it.
template <class Entry>
Entry* SidebarNavigation::entry(const QString& identifier,
                                std::function<const Command*()> command) {
    auto* made = new Entry(identifier);
    connect(made, &QAbstractButton::clicked, this, [this, command = std::move(command)] {
        if (const auto* chosen = command()) {
            select_(*chosen);
        }
    });
    return made;
}

// Null once the group has left the model; if a group is listed twice, its first summary counts.
// The pointer leads into `groups_` and is good until the next `apply` replaces that.
const Command* SidebarNavigation::group_command(ContactGroup group) const {
    for (const auto& summary : groups_) {
        if (summary.group.group == group) {
            return &summary.open;
        }
    }
    return nullptr;
}

// Returns the entry's target, making it on first use, so `apply` can call this each time without
// stacking up event filters.
GroupMoveDropTarget& SidebarNavigation::drop_target(NavigationEntry& entry) {
    // The target has no meta-object of its own, so `findChild` would take any child for it.
    for (QObject* child : entry.children()) {
        if (auto* made = dynamic_cast<GroupMoveDropTarget*>(child)) {
            return *made;
        }
    }
    // The constructor makes the target a child of the entry, which is how the next call finds it.
    // The callback is set afterwards because it needs the finished target.
    auto* target = new GroupMoveDropTarget(entry, updater_, drag_session_, {});
    // The look follows the hover and the core's candidate; a drag that ends clears the candidate
    // through the core, so the look needs no watch on the drag itself.
    target->set_changed([&entry, target] { entry.show_drop_target(target->can_move()); });
    return *target;
}

void SidebarNavigation::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // A width of zero means not laid out yet and keeps the cards, unless the column is short.
    // Exactly `rows_below_width` still shows cards.
    show_rows(short_ || (event->size().width() > 0 && event->size().width() < rows_below_width));
}

void SidebarNavigation::set_short(bool short_column) {
    if (short_ != short_column) {
        short_ = short_column;
        // The same rule as on a resize, with the present width, since a change of `short_` alone
        // brings no resize event.
        show_rows(short_ || (width() > 0 && width() < rows_below_width));
    }
}

void SidebarNavigation::show_rows(bool rows) {
    if (rows != shows_rows()) {
        tiles_page_->setVisible(!rows);
        rows_page_->setVisible(rows);
        // The column's height follows at once.
        updateGeometry();
    }
}

// Rebuilds the grid for a new order, reusing the tiles of groups that stay. `order` must hold no
// group twice, or one tile would be placed in two cells.
void SidebarNavigation::place_tiles(const std::vector<ContactGroup>& order) {
    if (order == tile_order_) {
        return;
    }
    for (auto found = group_tiles_.begin(); found != group_tiles_.end();) {
        if (std::find(order.begin(), order.end(), found->first) == order.end()) {
            tile_grid_->removeWidget(found->second);
            // Deleted only back in the event loop, so a call that began with this tile's own click
            // can still return through it.
            found->second->deleteLater();
            found = group_tiles_.erase(found);
        } else {
            // Tiles that stay leave the grid too, since their cell may change; they are put back
            // below.
            tile_grid_->removeWidget(found->second);
            ++found;
        }
    }
    for (std::size_t index = 0; index < order.size(); ++index) {
        const auto group = order[index];
        // A group seen for the first time gets a null entry here, which the next lines fill.
        auto& tile = group_tiles_[group];
        if (tile == nullptr) {
            tile = entry<SidebarTile>(group_entry_identifier(group),
                                      [this, group] { return group_command(group); });
        }
        // Fills two columns from left to right: indexes 0, 1 and 2 go to row 0 column 0, row 0
        // column 1 and row 1 column 0.
        tile_grid_->addWidget(tile, static_cast<int>(index / 2), static_cast<int>(index % 2));
    }
    tile_order_ = order;
}

void SidebarNavigation::apply(const SidebarModel& model) {
    if (tasks_open_ != model.tasks.open) {
        tasks_open_ = model.tasks.open;
    }
    if (groups_ != model.contact_groups) {
        groups_ = model.contact_groups;
    }
    const auto* selection = model.selection ? &model.selection->value : nullptr;
    const NavigationLook tasks{
        model.tasks.icon,
        model.tasks.color,
        QString::fromStdString(model.tasks.label),
        model.tasks.count,
        selection != nullptr && orvella::holds_alternative<SelectionModel::Tasks>(*selection),
        model.tasks.open.enabled};
    tasks_tile_->apply(tasks);
    tasks_row_->apply(tasks);

    // Each group once, in the order of its first summary, as `place_tiles` needs.
    std::vector<ContactGroup> order;
    for (const auto& summary : model.contact_groups) {
        if (std::find(order.begin(), order.end(), summary.group.group) == order.end()) {
            order.push_back(summary.group.group);
        }
    }
    place_tiles(order);
    for (const auto& summary : model.contact_groups) {
        // `place_tiles` has just made sure that each group in the model has a tile, so `at` finds
        // one. For a group listed twice, the last summary sets the look.
        auto* tile = group_tiles_.at(summary.group.group);
        tile->apply(group_entry_look(summary, model.selection));
        drop_target(*tile).apply(summary.move_target);
        show_group_help(*tile, summary);
    }
    // Taken before the rows are updated, to tell below whether their number changed.
    const auto made_rows = group_rows_.size();
    group_rows_.apply<GroupSummaryModel>(
        model.contact_groups, [](const GroupSummaryModel& summary) { return summary.group.group; },
        [this](const GroupSummaryModel& summary) {
            const auto group = summary.group.group;
            return entry<SidebarNavigationRow>(group_entry_identifier(group),
                                               [this, group] { return group_command(group); });
        },
        [this, &model](SidebarNavigationRow& row, const GroupSummaryModel& summary) {
            row.apply(group_entry_look(summary, model.selection));
            drop_target(row).apply(summary.move_target);
            show_group_help(row, summary);
        });
    // The tab order is rebuilt only when the groups or the number of rows changed, and only now
    // that all entries exist.
    if (order != chained_ || made_rows != group_rows_.size()) {
        chain_focus(order);
    }
}

// Links each entry behind the one before it. With groups A and B the order is tasks card, A, B,
// then tasks row, A, B. Both pages are chained whichever is shown, because Tab passes over hidden
// widgets and a switch of pages then needs no new chain.
void SidebarNavigation::chain_focus(const std::vector<ContactGroup>& order) {
    // Entries made as view models arrive stand where they are on screen: the cards, then the rows.
    QWidget* previous = tasks_tile_;
    for (const auto group : order) {
        QWidget::setTabOrder(previous, group_tiles_.at(group));
        previous = group_tiles_.at(group);
    }
    QWidget::setTabOrder(previous, tasks_row_);
    previous = tasks_row_;
    for (const auto group : order) {
        if (auto* row = group_rows_.find(group)) {
            QWidget::setTabOrder(previous, row);
            previous = row;
        }
    }
    chained_ = order;
}

}  // namespace orvella::kit::sidebar
