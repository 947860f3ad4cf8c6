// The screen commands a workspace screen puts in the toolbar: the secondary ones in list order,
// then, apart from them, the prominent primary one. Only the screen on top of the stack (or one
// outside a stack) contributes any.
#pragma once

#include <QToolButton>
#include <QWidget>
#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/desktop/OrvellaKit/Components/command_button.hpp"
#include "app/desktop/OrvellaKit/Components/keyed_list.hpp"
#include "app/desktop/OrvellaKit/Views/Workspace/workspace_models.hpp"

namespace orvella::kit::workspace {

// A secondary command with its position in the screen's command list and, while it is refused,
// why, in the core's words.
struct SecondaryItem {
    std::size_t index = 0;
    Command command;
    QString refusal;
};

struct ToolbarItems {
    std::vector<SecondaryItem> secondary;
    std::optional<Command> primary;
};

ToolbarItems toolbar_items(const ActiveWorkspaceModel& model, bool active_destination);

// The identifier of a secondary command's button: that of its action where the action has one,
// else the indexed screen-command identifier.
QString screen_command_identifier(const Command& command, std::size_t index);
// Removing or deactivating a contact is destructive.
bool is_destructive(const Command& command);

class ScreenToolbar final : public QWidget {
  public:
    ScreenToolbar(CoreUpdater& updater, QWidget* parent = nullptr);
    void apply(const ToolbarItems& items);

  private:
    CoreUpdater& updater_;
    QHBoxLayout* row_;
    // Keyed by position and identifier: a command whose identifier changes gets a new button.
    KeyedList<std::pair<std::size_t, QString>, ToolbarCommandButton> secondary_;
    QWidget* spacer_;
    ToolbarCommandButton* primary_;
};

}  // namespace orvella::kit::workspace
