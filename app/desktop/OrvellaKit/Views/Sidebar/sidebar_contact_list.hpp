// The sidebar's contacts, one section per group, drawn by a delegate over a keyed model. The row
// shown selected is always the core's selection: choosing a row runs the chosen contact's open
// command through the owner's action, and when that sends nothing the core's selection comes
// back. Each row's context menu offers the contact's edit, move and lifecycle commands. An apply
// keeps the row at the top of the view where it was, unless the core selected another contact,
// which then scrolls to the middle. A contact's row is a drag source: the drag carries the
// contact's identifier, is recorded in the window's drag session while it runs (so that drop
// targets know which contact hovers over them), fades the row meanwhile, and when it ends, dropped
// or not, tells the core to forget any move it proposed.
#pragma once

#include <QListView>
#include <QMenu>
#include <functional>
#include <optional>
#include <string>

#include "app/desktop/OrvellaKit/Core/core_updater.hpp"
#include "app/desktop/OrvellaKit/Views/Sidebar/contact_list_model.hpp"
#include "app/desktop/OrvellaKit/Views/Workspace/contact_drag_session.hpp"

namespace orvella::kit::sidebar {

class SidebarContactList final : public QListView {
  public:
    // Runs the command when enabled; true when it sent the command's event.
    using Select = std::function<bool(const Command&)>;

    // `drag_session` is the window's, none outside a workspace frame.
    SidebarContactList(CoreUpdater& updater, Select select,
                       workspace::ContactDragSessionState* drag_session, QWidget* parent = nullptr);
    // Reads the contact sections, the selection and the contacts' label.
    void apply(const SidebarModel& model);

    const ContactListModel& contacts() const { return contacts_; }
    // The row's context menu, owned by the caller; none on a header.
    std::unique_ptr<QMenu> context_menu(int row);

  protected:
    void selectionChanged(const QItemSelection& selected,
                          const QItemSelection& deselected) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    // Drags the contact of the row the drag started on.
    void startDrag(Qt::DropActions supported) override;

  private:
    // The row at the top of the view, by key, and how far above the view's top it starts.
    struct Anchor {
        ContactGroup section = ContactGroup::Align;
        std::string id;
        int top = 0;
    };
    std::optional<Anchor> top_anchor() const;
    void restore(const Anchor& anchor);
    void show_selection();
    void scroll_to_selection();
    void chosen(int row);
    void request_page();
    void show_dragged(std::optional<std::string> contact_id);

    CoreUpdater& updater_;
    Select select_;
    workspace::ContactDragSessionState* drag_session_;
    ContactListModel contacts_;
    std::optional<SelectionModel> selection_;
    // The event asking for the next page, while there is one; sent once per page.
    std::optional<app::Event> next_page_;
    PaginationModel pagination_;
    bool page_requested_ = false;
    bool applied_ = false;
    bool applying_ = false;
    // The row the last press was on, where a drag starts.
    int pressed_row_ = -1;
};

}  // namespace orvella::kit::sidebar
