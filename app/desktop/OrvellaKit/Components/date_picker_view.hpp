// The one control for choosing a date: the core's options as a pull-down menu, the selected ones
// checked, each sending its own event; and, while the core keeps its custom date workflow open, a
// sheet with a calendar (the custom date editor) whose every picked day is sent at once as the
// caller's custom date event, with the day written "yyyy-MM-dd". The sheet follows the core: it
// opens and closes with the workflow; dismissing it (Escape) sends the workflow's cancel event.
// Identifiers, from the base: ".menu" (the button), ".option.<id>.button" (the entries),
// ".custom.input", ".custom.cancel.button" and ".custom.submit.button" (the editor).
// Presentations: a form row (the picker's label, with its icon, beside a button showing the
// current choice), a bare control showing the choice, a plain menu and a large action menu showing
// the picker's label and icon, and a toolbar button showing the icon alone when there is one. The
// tooltip is always the picker's label.
#pragma once

#include <QCalendarWidget>
#include <QDate>
#include <QLabel>
#include <QMenu>
#include <QToolButton>
#include <functional>
#include <optional>
#include <string>

#include "app/core/view/components/date/date_picker.hpp"
#include "app/core/view/icon.hpp"
#include "app/desktop/OrvellaKit/Components/command_button.hpp"
#include "app/desktop/OrvellaKit/Components/sheet.hpp"
#include "app/desktop/OrvellaKit/Core/core_updater.hpp"

namespace orvella::kit {

// How the picker is drawn: the current choice on the button (form, control) or the picker's own
// label (menu, action menu, toolbar).
enum class DatePickerPresentation { Form, Control, Menu, ActionMenu, Toolbar };

// The text of a calendar date the core reads: four-digit year, month and day joined by hyphens.
QString persisted_date_text(QDate date);
// The date of such a text; none when it is not one.
std::optional<QDate> persisted_date(const QString& text);

class CustomDateEditor;

class DatePickerView final : public QWidget {
  public:
    using CustomDateEvent = std::function<app::Event(std::string)>;

    DatePickerView(CoreUpdater& updater, QString identifier, DatePickerPresentation presentation,
                   CustomDateEvent custom_date_event, QWidget* parent = nullptr);
    // `label`, when given, names the picker instead of the view model's label.
    void apply(const view::components::date::DatePickerViewModel& model,
               std::optional<std::string> label = std::nullopt,
               std::optional<view::icon::AppIcon> icon = std::nullopt);
    QToolButton* button() const { return button_; }
    // Whether this picker opens the custom date editor while the core's workflow is open (it
    // does by default); a second drawing of the same command leaves it to the first.
    void set_hosts_editor(bool hosts) { hosts_editor_ = hosts; }
    // The form row's label; hidden in the other presentations.
    QLabel* caption() const { return caption_; }
    CustomDateEditor* editor() const { return editor_; }

  private:
    void rebuild_menu();

    CoreUpdater& updater_;
    QString identifier_;
    DatePickerPresentation presentation_;
    CustomDateEvent custom_date_event_;
    QLabel* caption_icon_;
    QLabel* caption_;
    QToolButton* button_;
    QMenu* menu_;
    CustomDateEditor* editor_;
    std::optional<view::components::date::DatePickerViewModel> model_;
    std::optional<view::icon::AppIcon> icon_;
    bool hosts_editor_ = true;
};

// Fills `menu` with the picker's options, the selected ones checked, each sending its own event:
// the date choices of a picker shown as a submenu.
void fill_date_options(QMenu& menu, const view::components::date::DatePickerViewModel& model,
                       const QString& identifier, CoreUpdater& updater);

// The custom date editor: a title, a month calendar and the workflow's cancel and submit commands.
class CustomDateEditor final : public Sheet {
  public:
    CustomDateEditor(CoreUpdater& updater, const QString& identifier,
                     std::function<void(QDate)> picked, QWidget* parent);
    // Opens or updates the editor for the workflow, or closes it, sending nothing, when absent.
    void apply(const std::optional<view::components::date::CustomDateWorkflowViewModel>& model);
    QCalendarWidget* calendar() const { return calendar_; }
    // Escape or the window's close: the workflow's cancel event while it is still open.
    void reject() override;

  private:
    void describe_date();

    CoreUpdater& updater_;
    std::function<void(QDate)> picked_;
    QLabel* title_;
    QCalendarWidget* calendar_;
    CommandButton* cancel_;
    CommandButton* submit_;
    std::optional<view::components::date::CustomDateWorkflowViewModel> model_;
};

}  // namespace orvella::kit
