/*
 * Shows the core's date choices as a menu button and its custom date workflow as a calendar sheet.
 * Each apply compares the new view model with the one kept from the last call, updates what
 * differs and passes the workflow on to the editor, which opens, refreshes or hides itself. User
 * input changes no model here: a chosen option, a picked day or a cancel becomes an event for the
 * updater, and the controls change when the core's next model is applied.
 */
#include "app/desktop/OrvellaKit/Components/date_picker_view.hpp"

#include <QHBoxLayout>
#include <QLocale>
#include <QStyle>
#include <QVBoxLayout>

#include "app/desktop/OrvellaKit/Components/command_event.hpp"
#include "app/desktop/OrvellaKit/Components/window_toolbar.hpp"
#include "app/desktop/OrvellaKit/Style/fonts.hpp"
#include "app/desktop/OrvellaKit/Style/icons.hpp"
#include "app/desktop/OrvellaKit/Style/layout.hpp"

namespace orvella::kit {
namespace {

constexpr auto persisted_date_format = "yyyy-MM-dd";
// The action menu's button: as tall as the large push buttons beside it in an action bar.
constexpr int large_control_height = 32;
constexpr int caption_icon_size = 16;

// A bordered button that opens its menu at once draws the menu's arrow in its lower right
// corner, over the text: the button is wider by the arrow so the text stays clear of it.
class ChoiceMenuButton final : public QToolButton {
  public:
    // A bordered button with a hint of 80 and an indicator of 12 asks for 92; an auto-raised one,
    // or one without a menu, keeps the plain hint.
    QSize sizeHint() const override {
        auto hint = QToolButton::sizeHint();
        if (menu() != nullptr && !autoRaise()) {
            hint.rwidth() += style()->pixelMetric(QStyle::PM_MenuButtonIndicator, nullptr, this);
        }
        return hint;
    }
    // The minimum equals the preferred size, so a tight layout cannot take the arrow's extra room
    // away again.
    QSize minimumSizeHint() const override { return sizeHint(); }
};

// Takes the first selected option; with none selected the picker's own label stands in, so the
// button is not left blank.
QString selected_label(const view::components::date::DatePickerViewModel& model) {
    for (const auto& option : model.options) {
        if (option.selected) {
            return QString::fromStdString(option.label);
        }
    }
    return QString::fromStdString(model.label);
}

}  // namespace

QString persisted_date_text(QDate date) {
    return date.toString(QString::fromLatin1(persisted_date_format));
}

std::optional<QDate> persisted_date(const QString& text) {
    const auto date = QDate::fromString(text, QString::fromLatin1(persisted_date_format));
    // Text of the right shape can still name no day: 2024-02-30 gives none.
    if (!date.isValid()) {
        return std::nullopt;
    }
    return date;
}

// The editor is built from identifier_, not from the parameter, which has been moved from by then;
// this relies on identifier_ being declared before editor_. The picked-day callback looks up
// custom_date_event_ at the time of the pick, and an empty one means that picks are not sent.
DatePickerView::DatePickerView(CoreUpdater& updater, QString identifier,
                               DatePickerPresentation presentation,
                               CustomDateEvent custom_date_event, QWidget* parent)
    : QWidget(parent),
      updater_(updater),
      identifier_(std::move(identifier)),
      presentation_(presentation),
      custom_date_event_(std::move(custom_date_event)),
      caption_icon_(new QLabel),
      caption_(new QLabel),
      button_(new ChoiceMenuButton),
      menu_(new QMenu(this)),
      editor_(new CustomDateEditor(
          updater, identifier_,
          [this](QDate date) {
              if (custom_date_event_) {
                  updater_(custom_date_event_(persisted_date_text(date).toStdString()));
              }
          },
          this)) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(style::spacing::form);
    caption_icon_->setVisible(false);
    caption_->setVisible(presentation_ == DatePickerPresentation::Form);
    caption_->setBuddy(button_);
    auto* caption = new QHBoxLayout;
    caption->setSpacing(style::spacing::tight);
    caption->addWidget(caption_icon_);
    caption->addWidget(caption_);
    layout->addLayout(caption);
    button_->setObjectName(identifier_ + QStringLiteral(".menu"));
    button_->setPopupMode(QToolButton::InstantPopup);
    button_->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // Lets a click give the button the focus as well as the Tab key.
    button_->setFocusPolicy(Qt::StrongFocus);
    // Bare in a toolbar and as a plain menu; bordered otherwise.
    button_->setAutoRaise(presentation_ == DatePickerPresentation::Toolbar ||
                          presentation_ == DatePickerPresentation::Menu);
    if (presentation_ == DatePickerPresentation::ActionMenu) {
        button_->setMinimumHeight(large_control_height);
    }
    if (presentation_ == DatePickerPresentation::Toolbar) {
        follow_window_label_style(*button_);
    }
    button_->setMenu(menu_);
    layout->addWidget(button_);
    layout->addStretch();
    // Focus given to the picker as a whole lands on its button.
    setFocusProxy(button_);
}

void DatePickerView::apply(const view::components::date::DatePickerViewModel& model,
                           std::optional<std::string> label,
                           std::optional<view::icon::AppIcon> icon) {
    const auto control_label = QString::fromStdString(label.value_or(model.label));
    // Form and Control put the current choice on the button; the other three presentations put the
    // picker's name there.
    const bool shows_choice = presentation_ == DatePickerPresentation::Form ||
                              presentation_ == DatePickerPresentation::Control;
    const auto text = shows_choice ? selected_label(model) : control_label;
    if (button_->text() != text) {
        button_->setText(text);
    }
    // Asks for visibility relative to this widget, because before the window is shown a plain
    // isVisible() would be false and the caption would stay empty.
    if (caption_->isVisibleTo(this) && caption_->text() != control_label) {
        caption_->setText(control_label);
    }
    // The first apply has to pass even without an icon, when both optionals are empty and compare
    // equal; a missing model_ marks that call.
    if (icon != icon_ || !model_) {
        icon_ = icon;
        // The form row's label carries the icon; the menus and the toolbar show it on the button.
        const bool on_button = !shows_choice && icon.has_value();
        button_->setIcon(on_button ? style::icon(*icon) : QIcon());
        // In the toolbar the window's label style decides, as for every toolbar button.
        if (presentation_ != DatePickerPresentation::Toolbar) {
            button_->setToolButtonStyle(on_button ? Qt::ToolButtonTextBesideIcon
                                                  : Qt::ToolButtonTextOnly);
        }
        const bool captioned = presentation_ == DatePickerPresentation::Form && icon;
        // An empty pixmap removes the former icon when the row no longer has one.
        caption_icon_->setPixmap(captioned ? style::icon(*icon).pixmap(caption_icon_size)
                                           : QPixmap());
        caption_icon_->setVisible(captioned);
    }
    if (button_->accessibleName() != control_label) {
        button_->setAccessibleName(control_label);
        button_->setToolTip(control_label);
    }
    // The choice is read out as the description in every presentation, also where the button shows
    // only the picker's name or icon.
    const auto value = selected_label(model);
    if (button_->accessibleDescription() != value) {
        button_->setAccessibleDescription(value);
    }
    // Compared before model_ is overwritten below, which would make the two equal. Unchanged
    // options leave the menu's actions alone, so a menu that is open keeps its entries.
    const bool options_changed = !model_ || model_->options != model.options;
    model_ = model;
    if (options_changed) {
        rebuild_menu();
    }
    // A picker drawn twice for one command lets only one of its drawings open the editor.
    editor_->apply(hosts_editor_ ? model.custom : std::nullopt);
}

void DatePickerView::rebuild_menu() {
    // Reads model_, so apply has to store the new model before calling this.
    fill_date_options(*menu_, *model_, identifier_, updater_);
}

void fill_date_options(QMenu& menu, const view::components::date::DatePickerViewModel& model,
                       const QString& identifier, CoreUpdater& updater) {
    // Clearing deletes the actions the menu owns, and their connections go with them.
    menu.clear();
    for (const auto& option : model.options) {
        auto* action = menu.addAction(QString::fromStdString(option.label));
        action->setObjectName(identifier + QStringLiteral(".option.") +
                              QString::fromStdString(option.id) + QStringLiteral(".button"));
        action->setCheckable(true);
        action->setChecked(option.selected);
        // The selected state and the event are copied into the handler, because the model need not
        // outlive this call. The updater is held by reference and must outlive the menu's actions.
        // A click toggles a checkable action by itself, so the handler first puts the mark back to
        // what the core last said and then sends the event.
        QObject::connect(action, &QAction::triggered, &menu,
                         [&updater, action, selected = option.selected, select = option.select] {
                             // The check marks follow the core.
                             action->setChecked(selected);
                             if (auto event = root_event(select)) {
                                 updater(*event);
                             }
                         });
    }
}

CustomDateEditor::CustomDateEditor(CoreUpdater& updater, const QString& identifier,
                                   std::function<void(QDate)> picked, QWidget* parent)
    : Sheet(parent, Qt::Sheet),
      updater_(updater),
      picked_(std::move(picked)),
      title_(new QLabel),
      calendar_(new QCalendarWidget),
      cancel_(new CommandButton(updater, identifier + QStringLiteral(".custom.cancel.button"))),
      submit_(new CommandButton(updater, identifier + QStringLiteral(".custom.submit.button"))) {
    setObjectName(identifier + QStringLiteral(".custom"));
    setWindowModality(Qt::WindowModal);
    title_->setFont(style::headline(title_->font()));
    calendar_->setObjectName(identifier + QStringLiteral(".custom.input"));
    calendar_->setGridVisible(false);
    // Return presses submit while no other button of the dialog has the focus.
    submit_->setDefault(true);
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(style::spacing::form);
    // The sheet keeps the size its content asks for and cannot be resized by the user.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(title_);
    layout->addWidget(calendar_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->setSpacing(style::spacing::form);
    buttons->addWidget(cancel_);
    buttons->addWidget(submit_);
    layout->addLayout(buttons);
    // Every day picked goes to the core at once; Return in the calendar submits.
    connect(calendar_, &QCalendarWidget::selectionChanged, this, [this] {
        describe_date();
        picked_(calendar_->selectedDate());
    });
    // The day itself has already gone out through selectionChanged, so this only has to submit;
    // trigger() sends nothing while the submit command is disabled.
    connect(calendar_, &QCalendarWidget::activated, this, [this] { submit_->trigger(); });
}

void CustomDateEditor::apply(
    const std::optional<view::components::date::CustomDateWorkflowViewModel>& model) {
    // True on opening, since model_ was emptied when the workflow last closed: reopening sets the
    // calendar again even for the same value. While the sheet is open, an update with an equal
    // value leaves the calendar as it is.
    const bool value_changed = !model_ || !model || model_->value != model->value;
    model_ = model;
    if (!model) {
        if (isVisible()) {
            // Hides directly, because going through reject() would send a cancel event for a
            // workflow the core has already closed.
            hide();
        }
        return;
    }
    const auto title = QString::fromStdString(model->label);
    if (title_->text() != title) {
        title_->setText(title);
        setWindowTitle(title);
        calendar_->setAccessibleName(title);
    }
    if (value_changed) {
        // Setting the date would otherwise emit selectionChanged and send the core's own value
        // back to it as a pick. The handler is silenced too, so the description is refreshed by
        // hand below.
        const QSignalBlocker block(calendar_);
        // A value that is not a date shows today.
        calendar_->setSelectedDate(
            persisted_date(QString::fromStdString(model->value)).value_or(QDate::currentDate()));
        describe_date();
    }
    cancel_->apply(model->cancel);
    submit_->apply(model->submit);
    // Each picked day can bring another apply while the sheet is open, so it is opened only when
    // hidden.
    if (!isVisible()) {
        open();
    }
}

void CustomDateEditor::describe_date() {
    // The day as the user's locale writes it, read out as the calendar's value.
    const auto value = QLocale().toString(calendar_->selectedDate(), QLocale::ShortFormat);
    if (calendar_->accessibleDescription() != value) {
        calendar_->setAccessibleDescription(value);
    }
}

// Does not call the base class, so the sheet stays up until the core drops the workflow and apply
// hides it. Without a model there is nothing to cancel and nothing is sent.
void CustomDateEditor::reject() {
    if (model_) {
        if (auto event = command_event(model_->cancel)) {
            updater_(*event);
        }
    }
}

}  // namespace orvella::kit
