// The top of the sidebar: its title, the add-contact button, the contact filter menu (a lifecycle
// section and a group section; choosing a choice sends its event, also when it is already
// selected) and the contact search field, whose typing reaches the core as one search event per
// turn of the main loop and which takes the core's text only when the core set it.
#pragma once

#include <QLabel>
#include <QMenu>
#include <QToolButton>
#include <QWidget>
#include <string>

#include "app/desktop/OrvellaKit/Components/command_button.hpp"
#include "app/desktop/OrvellaKit/Components/text_input_editor.hpp"
#include "app/desktop/OrvellaKit/Views/Sidebar/sidebar_models.hpp"

namespace orvella::kit::sidebar {

// What the filter menu reads out: "<lifecycle label>, <choice>. <group label>, <choice>", each
// part only when its section has a selected choice (the first one).
std::string filter_selection(const FilterModel& filter);

class SidebarToolbar final : public QWidget {
  public:
    explicit SidebarToolbar(CoreUpdater& updater, QWidget* parent = nullptr);
    // Reads the title, the add-contact command and the contact filter.
    void apply(const SidebarModel& model);

    QMenu& filter_menu() { return *filter_menu_; }
    TextInputEditor& search() { return *search_; }

  private:
    void show_choices(const FilterModel& filter);

    CoreUpdater& updater_;
    QLabel* title_;
    ToolbarCommandButton* add_contact_;
    QToolButton* filter_;
    QMenu* filter_menu_;
    TextInputEditor* search_;
    std::optional<FilterModel> shown_filter_;
};

}  // namespace orvella::kit::sidebar
