/*
 * Draws a core command on a push button or a tool button and sends its event when the button is
 * clicked. Both classes share one path: apply hands the command to the CommandSlot, which says
 * whether it changed, and only then are label, icon and enabled state redrawn. The tooltip and
 * description are refreshed after that on every apply, because they read the button's new text. A
 * click goes back through the slot, which sends from the command it last held.
 */
#include "app/desktop/OrvellaKit/Components/command_button.hpp"

#include <QEvent>

#include "app/desktop/OrvellaKit/Components/command_event.hpp"
#include "app/desktop/OrvellaKit/Style/error_tint.hpp"
#include "app/desktop/OrvellaKit/Style/icons.hpp"

namespace orvella::kit {
namespace {

// Label, icon and enabled state, each touched only when it differs.
template <class Button>
void show_command(Button& button, const view::components::command::Command& command) {
    const auto label = QString::fromStdString(command.label);
    if (button.text() != label) {
        button.setText(label);
        button.setAccessibleName(label);
    }
    // Icons cannot be compared with one another, so this one is set without a check; a command
    // without an icon clears the one before it.
    button.setIcon(command.icon ? style::icon(*command.icon) : QIcon());
    if (button.isEnabled() != command.enabled) {
        button.setEnabled(command.enabled);
    }
}

// An ordinary button takes all its colours from the palette around it again.
void show_destructive(QAbstractButton& button, bool destructive) {
    if (destructive) {
        style::tint_error(button, QPalette::ButtonText);
    } else {
        style::clear_error_tint(button);
    }
}

}  // namespace

void show_refusal(QAbstractButton& button, bool enabled, const QString& refusal) {
    const bool refused = !enabled && !refusal.isEmpty();
    // A disabled button with an empty refusal falls back to its label, like an enabled one.
    const auto tip = refused ? refusal : button.text();
    if (button.toolTip() != tip) {
        button.setToolTip(tip);
    }
    // Empty once the command is enabled again, so a stale reason is not read out.
    const auto description = refused ? refusal : QString();
    if (button.accessibleDescription() != description) {
        button.setAccessibleDescription(description);
    }
}

bool CommandSlot::hold(const view::components::command::Command& command) {
    // The first command counts as a change, because an empty optional equals no command.
    if (command_ == command) {
        return false;
    }
    command_ = command;
    return true;
}

bool CommandSlot::send() const {
    // Checked here as well as by the button's own disabled state, since trigger() reaches this
    // without a click.
    if (!command_ || !command_->enabled) {
        return false;
    }
    auto event = command_event(*command_);
    if (!event) {
        return false;
    }
    updater_(*event);
    return true;
}

void CommandSlot::notice_refused_press(const QWidget& button, const QEvent& event) const {
    // Only the mouse press counts, so one click on a disabled button runs the callback once and
    // not again on release.
    if (refused_press_ && !button.isEnabled() && event.type() == QEvent::MouseButtonPress) {
        refused_press_();
    }
}

CommandButton::CommandButton(CoreUpdater& updater, const QString& identifier, QWidget* parent)
    : QPushButton(parent), slot_(updater) {
    setObjectName(identifier);
    connect(this, &QPushButton::clicked, this, [this] { slot_.send(); });
}

void CommandButton::apply(const view::components::command::Command& command,
                          const QString& refusal) {
    if (slot_.hold(command)) {
        show_command(*this, command);
    }
    // Outside the check above, because the refusal can change while the command stays equal.
    show_refusal(*this, command.enabled, refusal);
}

bool CommandButton::event(QEvent* event) {
    // Looked at before the base class, which drops mouse input while the button is disabled; the
    // event is only observed and still passed on.
    slot_.notice_refused_press(*this, *event);
    return QPushButton::event(event);
}

void CommandButton::set_destructive(bool destructive) {
    show_destructive(*this, destructive);
}

ToolbarCommandButton::ToolbarCommandButton(CoreUpdater& updater, const QString& identifier,
                                           QWidget* parent)
    : QToolButton(parent), slot_(updater) {
    setObjectName(identifier);
    setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    connect(this, &QToolButton::clicked, this, [this] { slot_.send(); });
}

void ToolbarCommandButton::apply(const view::components::command::Command& command,
                                 const QString& refusal) {
    if (slot_.hold(command)) {
        show_command(*this, command);
    }
    show_refusal(*this, command.enabled, refusal);
}

bool ToolbarCommandButton::event(QEvent* event) {
    slot_.notice_refused_press(*this, *event);
    return QToolButton::event(event);
}

void ToolbarCommandButton::set_destructive(bool destructive) {
    show_destructive(*this, destructive);
}

void ToolbarCommandButton::set_prominent(bool prominent) {
    auto bold = font();
    bold.setBold(prominent);
    setFont(bold);
    // Auto-raise draws the border only under the pointer, so a prominent button turns it off.
    setAutoRaise(!prominent);
}

}  // namespace orvella::kit
