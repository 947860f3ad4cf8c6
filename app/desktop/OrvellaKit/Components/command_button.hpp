// Buttons that show a core command and send its event when pressed: a push button for forms and
// screens, a tool button for toolbars. A disabled command shows disabled and sends nothing; when
// the view knows why it is refused, that reason is its tooltip and accessible description, so
// hovering or a screen reader says what is missing, and a press on it can let the view say so
// where it did not yet. The identifier is the button's object name; its accessible name follows
// the label.
#pragma once

#include <QPushButton>
#include <QString>
#include <QToolButton>
#include <functional>
#include <optional>

#include "app/core/view/components/command.hpp"
#include "app/desktop/OrvellaKit/Core/core_updater.hpp"

namespace orvella::kit {

// On hover the button's label again (also where it shows only its icon), or, while it is disabled
// for a known reason, that reason, which assistive technology reads as the description.
void show_refusal(QAbstractButton& button, bool enabled, const QString& refusal);

// What both buttons keep: the latest command, and sending it.
class CommandSlot {
  public:
    explicit CommandSlot(CoreUpdater& updater) : updater_(updater) {}
    // True when the command changed.
    bool hold(const view::components::command::Command& command);
    // Sends the held command's event when it is enabled; false when nothing was sent.
    bool send() const;
    const std::optional<view::components::command::Command>& command() const { return command_; }
    // What a press on the button does while its command is refused.
    void on_refused_press(std::function<void()> pressed) { refused_press_ = std::move(pressed); }
    // Runs it when `event` is a press on `button` while it is disabled; a disabled widget gets no
    // clicks of its own.
    void notice_refused_press(const QWidget& button, const QEvent& event) const;

  private:
    CoreUpdater& updater_;
    std::optional<view::components::command::Command> command_;
    std::function<void()> refused_press_;
};

class CommandButton final : public QPushButton {
  public:
    CommandButton(CoreUpdater& updater, const QString& identifier, QWidget* parent = nullptr);
    // `refusal`: why the command is disabled, shown only while it is.
    void apply(const view::components::command::Command& command, const QString& refusal = {});
    // Sends like a click (Return in a form's field uses it).
    bool trigger() const { return slot_.send(); }
    // The command the button shows, none before the first.
    const std::optional<view::components::command::Command>& command() const {
        return slot_.command();
    }
    // The destructive role: the label in the warning colour while the button can be pressed;
    // disabled it keeps the theme's dimmed text, since a red label reads as ready to click.
    void set_destructive(bool destructive);
    // What a press does while the command is refused: the view says why where it did not yet.
    void on_refused_press(std::function<void()> pressed) {
        slot_.on_refused_press(std::move(pressed));
    }

  protected:
    bool event(QEvent* event) override;

  private:
    CommandSlot slot_;
};

class ToolbarCommandButton : public QToolButton {
  public:
    ToolbarCommandButton(CoreUpdater& updater, const QString& identifier,
                         QWidget* parent = nullptr);
    // `refusal`: why the command is disabled, shown only while it is.
    void apply(const view::components::command::Command& command, const QString& refusal = {});
    // A toolbar's main command is bold and bordered; the others lie flat beside it.
    void set_prominent(bool prominent);
    // The destructive role, as on `CommandButton`.
    void set_destructive(bool destructive);
    // As on `CommandButton`.
    void on_refused_press(std::function<void()> pressed) {
        slot_.on_refused_press(std::move(pressed));
    }

  protected:
    bool event(QEvent* event) override;

  private:
    CommandSlot slot_;
};

}  // namespace orvella::kit
