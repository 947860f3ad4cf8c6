/*
 * Turns the active workspace's commands into a row of buttons in two steps: plain items are first
 * picked out of the model, then the toolbar makes its buttons match them. A button's identifier is
 * both its name and part of its key in the keyed list, so it must come out the same for the same
 * command and position wherever it is computed.
 */
#include "app/desktop/OrvellaKit/Views/Workspace/screen_toolbar.hpp"

#include <QHBoxLayout>

#include "app/desktop/OrvellaKit/Components/identifier.hpp"
#include "app/desktop/OrvellaKit/Components/qt_text.hpp"
#include "app/desktop/OrvellaKit/Components/window_toolbar.hpp"
#include "app/desktop/OrvellaKit/Style/layout.hpp"
#include "app/desktop/OrvellaKit/Views/Workspace/tab_chain.hpp"
#include "app/desktop/OrvellaRegressionIdentifiers/identifiers.hpp"

namespace orvella::kit::workspace {

namespace {

using view::components::command::CommandAction;

// A contact's delete is the one screen command the core gives a reason for: the contact's screen
// carries it beside the command.
QString refusal(const ActiveWorkspaceModel& model, const Command& command) {
    const auto* individual =
        orvella::get_if<active_models::ActiveWorkspaceScreenViewModel::Individual>(
            &model.screen.value);
    // An empty string stands for no reason: for any other command, on any other screen, when the
    // contact's screen carries no delete command, and when that command has no message.
    if (command.action != CommandAction::DeleteContact || individual == nullptr) {
        return {};
    }
    const auto& remove = individual->individual->delete_command;
    return remove ? qtext(remove->unavailable_message.value_or("")) : QString();
}

}  // namespace

ToolbarItems toolbar_items(const ActiveWorkspaceModel& model, bool active_destination) {
    ToolbarItems items;
    // Empty items make the toolbar hide itself as a whole.
    if (!active_destination) {
        return items;
    }
    for (std::size_t index = 0; index < model.screen_commands.size(); ++index) {
        const auto& command = model.screen_commands[index];
        items.secondary.push_back({index, command, refusal(model, command)});
    }
    items.primary = model.primary_screen_command;
    return items;
}

QString screen_command_identifier(const Command& command, std::size_t index) {
    switch (command.action) {
        case CommandAction::AddAction:
            return qid(identifiers::workspace_action::add_button);
        case CommandAction::EditGroup:
            return qid(identifiers::profile::edit_group_button);
        case CommandAction::RecordInteraction:
            return qid(identifiers::workspace_interaction::add_button);
        case CommandAction::DeleteContact:
            return qid(identifiers::profile::delete_button);
        // Both actions give one identifier, so when one replaces the other at the same position
        // the key is unchanged and the button stays.
        case CommandAction::DeactivateContact:
        case CommandAction::ActivateContact:
            return qid(identifiers::profile::lifecycle_button);
        default:
            // The position tells apart commands without an identifier of their own: index 2 gives
            // "app.screen.command.2.toolbar.button".
            return QStringLiteral("app.screen.command.%1.toolbar.button").arg(index);
    }
}

bool is_destructive(const Command& command) {
    return command.action == CommandAction::DeleteContact ||
           command.action == CommandAction::DeactivateContact;
}

ScreenToolbar::ScreenToolbar(CoreUpdater& updater, QWidget* parent)
    : QWidget(parent),
      updater_(updater),
      row_(new QHBoxLayout(this)),
      secondary_(*row_, 1),
      spacer_(new QWidget),
      primary_(new ToolbarCommandButton(
          updater, qid(identifiers::application::primary_screen_command_toolbar_button))) {
    row_->setContentsMargins(style::spacing::form, style::spacing::tight, style::spacing::form,
                             style::spacing::tight);
    row_->addStretch();
    spacer_->setFixedWidth(style::spacing::form);
    row_->addWidget(spacer_);
    row_->addWidget(primary_);
    primary_->set_prominent(true);
    follow_window_label_style(*primary_);
    setVisible(false);
}

void ScreenToolbar::apply(const ToolbarItems& items) {
    secondary_.apply<SecondaryItem>(
        items.secondary,
        [](const SecondaryItem& item) {
            // With the position in the key, two commands of the same action remain distinct. A
            // command that moves from position 1 to 0 is looked up under another key.
            return std::pair{item.index, screen_command_identifier(item.command, item.index)};
        },
        [this](const SecondaryItem& item) {
            auto* button = new ToolbarCommandButton(
                updater_, screen_command_identifier(item.command, item.index));
            button->set_prominent(false);
            follow_window_label_style(*button);
            return button;
        },
        [](ToolbarCommandButton& button, const SecondaryItem& item) {
            button.apply(item.command, item.refusal);
            // Activating and deactivating share a button, so the warning colour follows the
            // command.
            button.set_destructive(is_destructive(item.command));
        });
    std::vector<QWidget*> buttons;
    for (const auto& item : items.secondary) {
        // The key has to be built exactly as in the call above, or the lookup would miss the
        // button.
        buttons.push_back(
            secondary_.find({item.index, screen_command_identifier(item.command, item.index)}));
    }
    // Qt puts a newly made widget at the end of the focus chain, so buttons made after the primary
    // one would be reached after it. This puts them before it, in list order.
    tab_before(*primary_, buttons);
    // Without a primary command the button keeps its last one, but is hidden just below.
    if (items.primary) {
        primary_->apply(*items.primary);
    }
    primary_->setVisible(items.primary.has_value());
    // The gap separates the two groups, so it shows only when both are there; beside one group
    // alone it would be stray space.
    spacer_->setVisible(items.primary.has_value() && !items.secondary.empty());
    setVisible(items.primary.has_value() || !items.secondary.empty());
}

}  // namespace orvella::kit::workspace
