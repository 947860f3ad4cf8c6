// The user's own section of the sidebar: a header, the user's row (photo and name; its context
// menu edits the user, and so does a button at its end while the pointer is over it or it is
// chosen, in place of its swipe action) and the account row. Choosing a row runs its owner's action
// with the row's command; the edit item sends its command itself.
#pragma once

#include <QAbstractButton>
#include <QAction>
#include <QLabel>
#include <QWidget>
#include <functional>

#include "app/desktop/OrvellaKit/Components/command_button.hpp"
#include "app/desktop/OrvellaKit/Views/Sidebar/sidebar_models.hpp"

namespace orvella::kit::sidebar {

class SidebarUserSection final : public QWidget {
  public:
    using Select = std::function<void(const Command&)>;

    SidebarUserSection(CoreUpdater& updater, Select select, QWidget* parent = nullptr);
    // Reads the user entry, the photo label and the selection.
    void apply(const SidebarModel& model);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void show_edit_button();

    Select select_;
    Command open_;
    Command account_;
    QLabel* header_;
    QAbstractButton* person_;
    CommandSlot edit_;
    QAction* edit_action_;
    ToolbarCommandButton* edit_button_;
    QAbstractButton* account_row_;
    bool avatar_shown_ = false;
    AvatarModel avatar_;
    std::string photo_label_;
};

}  // namespace orvella::kit::sidebar
