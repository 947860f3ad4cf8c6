/*
 * Shows the contacts in a list view and keeps its selection, scroll position and paging in step
 * with the core's models. A user's choice runs from `selectionChanged` through `chosen` to the
 * `select_` action, and the resulting selection comes back with a later `apply`. While `applying_`
 * is set, changes the code itself makes to selection or scroll bar are not taken for the user's.
 * Both scrolling and `apply` end in `request_page`, which asks for a page once until the
 * pagination changes. A press records the row that a drag may later start from.
 */
#include "app/desktop/OrvellaKit/Views/Sidebar/sidebar_contact_list.hpp"

#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QScrollBar>

#include "app/desktop/OrvellaKit/Components/command_event.hpp"
#include "app/desktop/OrvellaKit/Components/identifier.hpp"
#include "app/desktop/OrvellaKit/Components/list_selection.hpp"
#include "app/desktop/OrvellaKit/Components/row_hover_actions.hpp"
#include "app/desktop/OrvellaKit/Core/event_conversions.hpp"
#include "app/desktop/OrvellaKit/Style/icons.hpp"
#include "app/desktop/OrvellaKit/Style/layout.hpp"
#include "app/desktop/OrvellaKit/Views/Sidebar/contact_paging.hpp"
#include "app/desktop/OrvellaKit/Views/Sidebar/contact_row_delegate.hpp"
#include "app/desktop/OrvellaKit/Views/Workspace/contact_drag_source.hpp"
#include "app/desktop/OrvellaRegressionIdentifiers/identifier_builders.hpp"
#include "app/desktop/OrvellaRegressionIdentifiers/identifiers.hpp"
#include "app/desktop/OrvellaWireMirror/active_workspace_event.hpp"

namespace orvella::kit::sidebar {

namespace {

// Null when nothing is selected or the selection is not a contact. The pointer leads into
// `selection`, so it is good only until that changes.
const std::string* selected_contact_id(const std::optional<SelectionModel>& selection) {
    const auto* contact =
        selection ? orvella::get_if<SelectionModel::Contact>(&selection->value) : nullptr;
    return contact != nullptr ? &contact->id : nullptr;
}

// A contact's swipe actions: edit, then activate or deactivate, the latter drawn as a warning.
std::vector<RowAction> contact_swipe_actions(const ContactListRow& row) {
    const auto* contact = row.contact();
    std::vector<RowAction> actions;
    if (contact == nullptr) {
        return actions;
    }
    actions.push_back(
        {QString::fromStdString(identifiers::sidebar::contact_edit_swipe(contact->id)),
         contact->edit});
    if (contact->lifecycle_command) {
        const auto& command = contact->lifecycle_command->command;
        actions.push_back(
            {QString::fromStdString(identifiers::sidebar::contact_lifecycle_swipe(contact->id)),
             command,
             command.action == view::components::command::CommandAction::DeactivateContact});
    }
    return actions;
}

}  // namespace

SidebarContactList::SidebarContactList(CoreUpdater& updater, Select select,
                                       workspace::ContactDragSessionState* drag_session,
                                       QWidget* parent)
    : QListView(parent),
      updater_(updater),
      select_(std::move(select)),
      drag_session_(drag_session),
      contacts_(this) {
    setObjectName(qid(identifiers::sidebar::contact_list));
    setModel(&contacts_);
    auto* rows = new ContactRowDelegate(contacts_, this);
    setItemDelegate(rows);
    // The view measures one row and takes its size for the rest, so the delegate has to give
    // headers and contacts the same height.
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setDragEnabled(true);
    setDragDropMode(QAbstractItemView::DragOnly);
    // Rows only leave the list; an indicator with no drop to place drew a stray dot while dragging.
    setDropIndicatorShown(false);
    setDefaultDropAction(Qt::MoveAction);
    setFrameShape(QFrame::NoFrame);
    // In line with the user's section above.
    setViewportMargins(style::spacing::label, 0, style::spacing::label, 0);
    setMouseTracking(true);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { request_page(); });
    // The window's own background, as the rest of the column.
    viewport()->setAutoFillBackground(false);
    setAutoFillBackground(false);
    // The actions are built from the model's current row when asked for, so they follow each
    // `apply`. The delegate keeps a bare pointer to the buttons.
    rows->leave_room_for(*new RowHoverActions(
        *this, updater, [this](int row) { return contact_swipe_actions(contacts_.row(row)); }));
}

// Looks one pixel inside the view's corner. The key includes the section because a contact may be
// listed in more than one; a header has an empty id. `top` is zero or negative for a row partly
// scrolled away: with 12 pixels of it above the view, it is -12.
std::optional<SidebarContactList::Anchor> SidebarContactList::top_anchor() const {
    const auto index = indexAt(QPoint(1, 1));
    if (!index.isValid()) {
        return std::nullopt;
    }
    const auto& row = contacts_.row(index.row());
    const auto* contact = row.contact();
    return Anchor{row.section, contact != nullptr ? contact->id : std::string(),
                  visualRect(index).top()};
}

// Scrolls by as much as the anchored row has shifted. If its top was -12 and two new rows of 40
// pixels now stand above it, its top is 68, `moved` is 80, and adding 80 to the scroll bar brings
// it back to -12. When the row is gone the scroll position stays as it is.
void SidebarContactList::restore(const Anchor& anchor) {
    const int row = contacts_.row_of(anchor.section, anchor.id);
    if (row < 0) {
        return;
    }
    // The view puts off its layout after a model change; without this, `visualRect` would still
    // give the old positions.
    executeDelayedItemsLayout();
    const int moved = visualRect(contacts_.index(row)).top() - anchor.top;
    if (moved != 0) {
        verticalScrollBar()->setValue(verticalScrollBar()->value() + moved);
    }
}

void SidebarContactList::apply(const SidebarModel& model) {
    applying_ = true;
    // Must be taken before the model changes, while the view still shows the old rows.
    const auto anchor = top_anchor();
    contacts_.apply(model.contact_sections);
    // The first apply counts as a change, so an initial selection is scrolled to even if it equals
    // the default.
    const bool selection_changed = !applied_ || model.selection != selection_;
    selection_ = model.selection;
    show_selection();
    if (anchor) {
        restore(*anchor);
    }
    // Runs after `restore`, so a newly selected contact wins over the kept position.
    if (selection_changed) {
        scroll_to_selection();
    }
    const auto label = QString::fromStdString(model.contacts_label);
    if (accessibleName() != label) {
        setAccessibleName(label);
    }
    applied_ = true;
    applying_ = false;
    // A changed pagination means that the core has moved on, so the next page may be asked for
    // again. An unchanged one leaves the earlier request standing.
    if (model.contact_pagination != pagination_) {
        pagination_ = model.contact_pagination;
        page_requested_ = false;
    }
    next_page_ = next_page_event(model.contact_filter, model.contact_pagination);
    // Asked here as well as on scrolling, since a list too short to scroll would otherwise never
    // load more. `applying_` has to be false by now, or the call would return at once.
    request_page();
}

void SidebarContactList::request_page() {
    if (!next_page_ || page_requested_ || applying_) {
        return;
    }
    // Brings the scroll bar's range up to date with the rows before it is measured.
    executeDelayedItemsLayout();
    const auto* bar = verticalScrollBar();
    // Near the end: less than a screen of rows left below the view.
    if (bar->maximum() - bar->value() > viewport()->height()) {
        return;
    }
    // Set before the event goes out, so a call that comes back here meanwhile does not send it
    // twice. With a view 600 high and a maximum of 1000, a value of 300 leaves 700 and waits; 400
    // leaves 600 and asks.
    page_requested_ = true;
    updater_(*next_page_);
}

void SidebarContactList::show_selection() {
    const auto* id = selected_contact_id(selection_);
    // A contact listed in several sections is marked on its first row; -1 stands for no contact to
    // mark.
    select_only_row(*this, id != nullptr ? contacts_.first_row_of(*id) : -1);
}

void SidebarContactList::scroll_to_selection() {
    const auto* id = selected_contact_id(selection_);
    const int row = id != nullptr ? contacts_.first_row_of(*id) : -1;
    if (row >= 0) {
        scrollTo(contacts_.index(row), QAbstractItemView::PositionAtCenter);
    }
}

void SidebarContactList::showEvent(QShowEvent* event) {
    QListView::showEvent(event);
    // Measured only now: the selection scrolls into the middle once the list has a height.
    scroll_to_selection();
}

void SidebarContactList::selectionChanged(const QItemSelection& selected,
                                          const QItemSelection& deselected) {
    QListView::selectionChanged(selected, deselected);
    // An empty `selected` means that rows were only deselected, which chooses nothing.
    if (applying_ || selected.indexes().isEmpty()) {
        return;
    }
    chosen(selected.indexes().front().row());
}

// A header has no contact, so `first` stays -1, nothing is sent and the core's selection is put
// back. When the command was sent, the clicked row stays marked until the next `apply`.
void SidebarContactList::chosen(int row) {
    const auto* contact = contacts_.row(row).contact();
    // The first row listing the contact decides, also for a contact listed twice.
    const int first = contact != nullptr ? contacts_.first_row_of(contact->id) : -1;
    const bool sent = first >= 0 && select_(contacts_.row(first).contact()->open);
    if (!sent) {
        // Keeps the restored selection from coming back through `selectionChanged` as another
        // choice.
        applying_ = true;
        show_selection();
        applying_ = false;
    }
}

// Accepts any row number; -1, as passed for a click on empty space, gives no menu. Edit comes
// first, then the moves and the lifecycle command, each behind a separator that is added only with
// them.
std::unique_ptr<QMenu> SidebarContactList::context_menu(int row) {
    const auto* contact =
        row >= 0 && row < contacts_.rowCount() ? contacts_.row(row).contact() : nullptr;
    if (contact == nullptr) {
        return nullptr;
    }
    auto menu = std::make_unique<QMenu>(this);
    const auto add = [this, &menu](const Command& command, const std::string& identifier) {
        auto* action = menu->addAction(QString::fromStdString(command.label));
        action->setObjectName(QString::fromStdString(identifier));
        if (command.icon) {
            action->setIcon(style::icon(*command.icon));
        }
        action->setEnabled(command.enabled);
        // The action holds a copy of the command, because the model may replace its rows while the
        // menu is open.
        connect(action, &QAction::triggered, this,
                [this, command] { send_command(updater_, command); });
    };
    add(contact->edit, identifiers::sidebar::contact_edit_menu(contact->id));
    if (!contact->move_group_commands.empty()) {
        menu->addSeparator();
        const auto base = identifiers::sidebar::contact_row(contact->id);
        for (std::size_t index = 0; index < contact->move_group_commands.size(); ++index) {
            add(contact->move_group_commands[index],
                identifiers::contact_group_move::command(base, index));
        }
    }
    if (contact->lifecycle_command) {
        menu->addSeparator();
        add(contact->lifecycle_command->command,
            identifiers::sidebar::contact_lifecycle_menu(contact->id));
    }
    return menu;
}

void SidebarContactList::mousePressEvent(QMouseEvent* event) {
    // Noted at the press because the pointer may be over another row by the time Qt starts the
    // drag. It is -1 on empty space.
    pressed_row_ = indexAt(event->position().toPoint()).row();
    QListView::mousePressEvent(event);
}

void SidebarContactList::show_dragged(std::optional<std::string> contact_id) {
    // The cast relies on the constructor having set this delegate. Setting the contact repaints
    // nothing by itself, hence the update below.
    static_cast<ContactRowDelegate*>(itemDelegate())->set_dragged(std::move(contact_id));
    viewport()->update();
}

void SidebarContactList::startDrag(Qt::DropActions /*supported*/) {
    const auto* contact = pressed_row_ >= 0 && pressed_row_ < contacts_.rowCount()
                              ? contacts_.row(pressed_row_).contact()
                              : nullptr;
    if (contact == nullptr) {
        return;
    }
    // The rows may change while the drag runs: it keeps copies of what it needs.
    const workspace::DraggedContact dragged{contact->id, contact->name, contact->avatar};
    // The callback refers to `dragged` in this stack frame, so it may be called only until
    // `run_contact_drag` returns.
    workspace::run_contact_drag(*this, updater_, drag_session_, dragged,
                                [this, &dragged](bool dimmed) {
                                    show_dragged(dimmed ? std::optional(dragged.id) : std::nullopt);
                                });
}

void SidebarContactList::contextMenuEvent(QContextMenuEvent* event) {
    const auto index = indexAt(event->pos());
    // `exec` blocks until the menu closes, so the menu lives through the chosen action and is
    // deleted afterwards.
    if (auto menu = context_menu(index.isValid() ? index.row() : -1)) {
        menu->exec(event->globalPos());
    }
}

}  // namespace orvella::kit::sidebar
