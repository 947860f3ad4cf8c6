/*
 * Gives command actions their shortcuts through two stateless lookups, both of which build their
 * keys with command_key and answer nullopt where there is none. The menu lookup depends on the
 * action alone. The navigation lookup needs the whole command, because all groups share one action
 * and are told apart by their icon.
 */
#include "app/desktop/OrvellaKit/Menus/key_equivalents.hpp"

namespace orvella::kit::menus {

namespace {

using view::components::command::CommandAction;

// Qt's Ctrl is the platform's command modifier.
QKeySequence command_key(Qt::Key key, Qt::KeyboardModifiers extra = {}) {
    // With Key_A and ShiftModifier this gives Ctrl+Shift+A in Qt's terms.
    return QKeySequence(QKeyCombination(Qt::ControlModifier | extra, key));
}

}  // namespace

std::optional<QKeySequence> menu_key_sequence(CommandAction action) {
    switch (action) {
        case CommandAction::AddContact:
            return command_key(Qt::Key_T);
        case CommandAction::ManageAccount:
            return command_key(Qt::Key_9);
        case CommandAction::AddAction:
            return command_key(Qt::Key_A, Qt::ShiftModifier);
        // These four share one key. Qt treats a shortcut held by two enabled actions in the same
        // context as ambiguous and triggers neither, so such actions should not be active side by
        // side.
        case CommandAction::EditGroup:
        case CommandAction::EditContact:
        case CommandAction::EditUser:
        case CommandAction::EditEntry:
            return command_key(Qt::Key_E);
        case CommandAction::RecordInteraction:
            return command_key(Qt::Key_J);
        case CommandAction::EditAction:
            return command_key(Qt::Key_E, Qt::AltModifier);
        case CommandAction::DeleteContact:
        case CommandAction::DeleteTask:
            return command_key(Qt::Key_Escape, Qt::ShiftModifier);
        case CommandAction::CompleteTask:
        case CommandAction::DoneEditingEntry:
            return command_key(Qt::Key_Return);
        case CommandAction::SaveEntry:
        case CommandAction::SaveContact:
        case CommandAction::SaveUser:
        case CommandAction::SaveGroup:
            return command_key(Qt::Key_S);
        case CommandAction::Cancel:
            return command_key(Qt::Key_Escape);
        case CommandAction::Back:
            return command_key(Qt::Key_BracketLeft);
        case CommandAction::Logout:
            return command_key(Qt::Key_Q, Qt::ShiftModifier);
        // An action added later lands here and gets no shortcut, without a warning from the
        // switch.
        default:
            return std::nullopt;
    }
}

std::optional<QKeySequence> navigation_key_sequence(
    const view::components::command::Command& command) {
    using view::icon::AppIcon;
    switch (command.action) {
        case CommandAction::NavigateTasks:
            return command_key(Qt::Key_1);
        case CommandAction::NavigateUser:
            return command_key(Qt::Key_6);
        // Leaves the switch to go on with the icon below, while the other actions are answered at
        // once.
        case CommandAction::NavigateGroup:
            break;
        default:
            return std::nullopt;
    }
    // A group without an icon cannot be told from the others, so it gets no digit.
    if (!command.icon) {
        return std::nullopt;
    }
    // The groups take 2 to 5, between the tasks on 1 and the user on 6. A Partner group keeps 3
    // even when it is the first one listed.
    switch (*command.icon) {
        case AppIcon::Guide:
            return command_key(Qt::Key_2);
        case AppIcon::Partner:
            return command_key(Qt::Key_3);
        case AppIcon::Align:
            return command_key(Qt::Key_4);
        case AppIcon::Network:
            return command_key(Qt::Key_5);
        default:
            return std::nullopt;
    }
}

}  // namespace orvella::kit::menus
