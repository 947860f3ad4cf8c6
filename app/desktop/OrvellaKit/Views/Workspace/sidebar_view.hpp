// The sidebar column: the workspace's title, the tasks tile, the user's row (its context menu
// edits the user) and the account button, one tile per contact group, and adding a contact. Every
// tile sends its command; opening one also asks the frame to bring the detail column into view.
#pragma once

#include <QAction>
#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>
#include <functional>

#include "app/core/view/authenticated/active/ready/sidebar/sidebar_view_model.hpp"
#include "app/desktop/OrvellaKit/Components/command_button.hpp"
#include "app/desktop/OrvellaKit/Components/keyed_list.hpp"

namespace orvella::kit::workspace {

class SidebarView final : public QWidget {
  public:
    SidebarView(CoreUpdater& updater, std::function<void()> reveal_selection,
                QWidget* parent = nullptr);
    void apply(const view::authenticated::active::ready::sidebar::SidebarViewModel& model);

  private:
    // A tile that opens a screen: a flat button that also reveals the detail column.
    CommandButton* tile(const QString& identifier);

    CoreUpdater& updater_;
    std::function<void()> reveal_selection_;
    QLabel* title_;
    CommandButton* tasks_;
    CommandButton* user_;
    CommandSlot edit_user_;
    QAction* edit_user_action_;
    CommandButton* account_;
    QVBoxLayout* groups_layout_;
    KeyedList<documents::people::group::ContactGroup, CommandButton> groups_;
    CommandButton* add_contact_;
};

}  // namespace orvella::kit::workspace
