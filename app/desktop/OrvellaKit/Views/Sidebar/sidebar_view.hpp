// The sidebar column of the open workspace: the toolbar (title, add contact, filter, search), the
// navigation section (tasks and the contact groups), the user's section, the contacts in one
// section per group, and the status footer. It decides nothing: what is selected, what each entry
// shows and what choosing it sends all come from the view model. Choosing an entry sends its
// command's event when the command is enabled and then asks the frame to reveal the selection;
// a disabled command sends nothing and reveals nothing. Its contact rows are drag sources that
// record their drags in the window's drag session. A column too short to list
// `listed_rows_at_least` contacts under the navigation cards shows the navigation as rows.
#pragma once

#include <QWidget>
#include <functional>

#include "app/desktop/OrvellaKit/Core/core_updater.hpp"
#include "app/desktop/OrvellaKit/Views/Sidebar/sidebar_models.hpp"
#include "app/desktop/OrvellaKit/Views/Workspace/contact_drag_session.hpp"

namespace orvella::kit::sidebar {

class SidebarToolbar;
class SidebarNavigation;
class SidebarUserSection;
class SidebarContactList;
class SidebarStatusFooter;

class SidebarView final : public QWidget {
  public:
    static constexpr int listed_rows_at_least = 6;

    // `drag_session` is the window's, none outside a workspace frame.
    SidebarView(CoreUpdater& updater, std::function<void()> reveal_selection,
                workspace::ContactDragSessionState* drag_session = nullptr,
                QWidget* parent = nullptr);
    void apply(const SidebarModel& model);

    SidebarToolbar& toolbar() { return *toolbar_; }
    SidebarNavigation& navigation() { return *navigation_; }
    SidebarContactList& contacts() { return *contacts_; }
    SidebarStatusFooter& status() { return *status_; }

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    bool select(const Command& command);

    CoreUpdater& updater_;
    std::function<void()> reveal_selection_;
    SidebarToolbar* toolbar_;
    SidebarNavigation* navigation_;
    SidebarUserSection* user_;
    SidebarContactList* contacts_;
    SidebarStatusFooter* status_;
};

}  // namespace orvella::kit::sidebar
