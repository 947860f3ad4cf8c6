/*
 * Shows the core's filter model as a button with a menu, and sends the chosen entry's event back.
 * apply stores each changed model and rebuild makes the menu anew from it, so entries hold no
 * filter state of their own: a click sends an event, and the tick moves only when a new model
 * arrives. The submenu of individuals is the exception to the rebuilding: it is kept, and filled
 * when it opens. The date range is edited in a separate sheet, which gets every model, changed or
 * not.
 */
#include "app/desktop/OrvellaKit/Views/Tasks/tasks_filter_control.hpp"

#include <QFormLayout>
#include <QVBoxLayout>
#include <algorithm>
#include <array>

#include "app/desktop/OrvellaKit/Components/command_event.hpp"
#include "app/desktop/OrvellaKit/Components/eliding_menu.hpp"
#include "app/desktop/OrvellaKit/Components/identifier.hpp"
#include "app/desktop/OrvellaKit/Components/shown_label.hpp"
#include "app/desktop/OrvellaKit/Style/fonts.hpp"
#include "app/desktop/OrvellaKit/Style/icons.hpp"
#include "app/desktop/OrvellaKit/Style/layout.hpp"
#include "app/desktop/OrvellaKit/Views/Tasks/tasks_events.hpp"
#include "app/desktop/OrvellaRegressionIdentifiers/identifier_builders.hpp"
#include "app/desktop/OrvellaRegressionIdentifiers/identifiers.hpp"

namespace orvella::kit::tasks {

namespace {

namespace ids = identifiers::tasks;
using task_models::filter::TaskSummaryStatusFilterViewModel;
using workspace_activity::screens::tasks::TaskKindFilter;
using Scope = task_models::screen::TasksScopeFilterChoiceViewModel;

// These words become part of the entries' object names through the identifier builders, so
// changing one renames the entry for whatever looks it up. The views point at literals and stay
// valid.
std::string_view status_name(TaskSummaryStatusFilterViewModel value) {
    switch (value) {
        case TaskSummaryStatusFilterViewModel::Open:
            return "open";
        case TaskSummaryStatusFilterViewModel::Completed:
            return "completed";
        case TaskSummaryStatusFilterViewModel::All:
            return "all";
    }
    return "open";
}

std::string_view kind_name(TaskKindFilter value) {
    switch (value) {
        case TaskKindFilter::All:
            return "all";
        case TaskKindFilter::Schedule:
            return "schedule";
        case TaskKindFilter::Journal:
            return "journal";
    }
    return "all";
}

// The choice itself, or the one a shared row holds.
template <class Choice>
const Choice& choice_of(const Choice& choice) {
    return choice;
}

// The more specialised overload, so it is chosen for a shared row. It lets first_selected read
// lists of plain choices and lists of shared ones with the same code.
template <class Choice>
const Choice& choice_of(const wire::Shared<Choice>& choice) {
    return *choice;
}

// The label of the first selected choice of the lists, when one is.
template <class... Choices>
std::optional<std::string> first_selected(const Choices&... lists) {
    std::optional<std::string> label;
    // The lists are searched in the order given, and once a label is found the later lists are
    // skipped. The label is copied out, so a list may be a temporary.
    const auto look = [&](const auto& choices) {
        if (label) {
            return;
        }
        const auto found = std::ranges::find_if(
            choices, [](const auto& choice) { return choice_of(choice).selected; });
        if (found != std::ranges::end(choices)) {
            label = choice_of(*found).label;
        }
    };
    (look(lists), ...);
    return label;
}

}  // namespace

QString filter_selection(const FilterControlModel& model) {
    // The scope is spread over four places in the model but gives one part: everyone, the user,
    // the groups and the individuals are searched in turn. The date summary is a plain string, so
    // its part is present even when no choice is selected.
    const std::pair<std::string, std::optional<std::string>> pairs[] = {
        {model.status_label, first_selected(model.status_choices)},
        {model.kind_label, first_selected(model.kind_choices)},
        {model.scope_label,
         first_selected(std::array{model.everyone, model.user}, model.groups, model.individuals)},
        {model.owner_label, first_selected(model.owner_choices)},
        {model.sentiment.label, first_selected(model.sentiment.choices)},
        {model.dates.label, model.dates.summary},
    };
    QStringList parts;
    for (const auto& [title, value] : pairs) {
        if (value) {
            // A title "Status" with the choice "Open" reads "Status, Open"; a list with nothing
            // selected is left out altogether.
            parts << QString::fromStdString(title + ", " + *value);
        }
    }
    return parts.join(QStringLiteral(". "));
}

DateRangeEditor::DateRangeEditor(CoreUpdater& updater, QWidget* parent)
    : Sheet(parent,
            Qt::Sheet | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      title_(new QLabel),
      start_caption_(new QLabel),
      start_(new DatePickerView(updater, qid(ids::from_date_input), DatePickerPresentation::Control,
                                filter_start_date_event)),
      end_caption_(new QLabel),
      end_(new DatePickerView(updater, qid(ids::to_date_input), DatePickerPresentation::Control,
                              filter_end_date_event)),
      done_(new QPushButton) {
    setObjectName(qid(ids::date_filter_editor));
    // Blocks only the window the sheet belongs to, and has to be set before the sheet is shown to
    // take effect.
    setWindowModality(Qt::WindowModal);
    setMinimumWidth(style::field_beside_label_width + 2 * style::spacing::margin);
    title_->setFont(style::headline(title_->font()));
    done_->setObjectName(qid(ids::close_date_filter_button));
    // As the default button, Done is also pressed by Enter.
    done_->setDefault(true);
    // Done only closes: every date chosen has reached the core already.
    connect(done_, &QPushButton::clicked, this, &QDialog::accept);
    // The labels, pickers and button were created without a parent. Adding them to the layouts of
    // this sheet makes them its children, so Qt deletes them with it.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(style::spacing::margin, style::spacing::form, style::spacing::margin,
                               style::spacing::form);
    layout->setSpacing(style::spacing::form);
    layout->addWidget(title_);
    // The captions in one column and the pickers in the next, so the two pickers line up.
    start_caption_->setObjectName(qid(ids::from_date_input) + QStringLiteral(".caption"));
    // The buddy link ties each caption to its picker for assistive tools, which otherwise see two
    // unrelated widgets.
    start_caption_->setBuddy(start_);
    end_caption_->setObjectName(qid(ids::to_date_input) + QStringLiteral(".caption"));
    end_caption_->setBuddy(end_);
    auto* fields = new QFormLayout;
    fields->setContentsMargins(0, 0, 0, 0);
    fields->setSpacing(style::spacing::form);
    fields->setLabelAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    fields->addRow(start_caption_, start_);
    fields->addRow(end_caption_, end_);
    layout->addLayout(fields);
    layout->addSpacing(style::spacing::label);
    layout->addWidget(done_, 0, Qt::AlignRight);
}

// Called for each model, even while the sheet is hidden, so it is up to date whenever it opens.
void DateRangeEditor::apply(const FilterControlModel& model) {
    const auto& dates = model.dates;
    setWindowTitle(QString::fromStdString(dates.label));
    show_label(*title_, dates.label);
    show_label(*start_caption_, dates.start.label);
    start_->apply(dates.start);
    show_label(*end_caption_, dates.end.label);
    end_->apply(dates.end);
    const auto done = QString::fromStdString(dates.done_label);
    if (done_->text() != done) {
        done_->setText(done);
    }
}

// individuals_ takes menu_ as its parent, so menu_ has to be declared before it in the class.
// Being a direct child is also why rebuild must leave it out when it deletes the submenus.
TasksFilterControl::TasksFilterControl(CoreUpdater& updater, QWidget* parent)
    : QToolButton(parent),
      updater_(updater),
      menu_(new QMenu(this)),
      individuals_(new QMenu(menu_)),
      dates_(new DateRangeEditor(updater, this)) {
    // The people and groups the tasks can be narrowed to are named, however long their names.
    elide_long_entries(*menu_);
    elide_long_entries(*individuals_);
    individuals_->setObjectName(qid(ids::individual_filter_menu));
    individuals_->menuAction()->setObjectName(qid(ids::individual_filter_menu));
    // The entries for people are made when the submenu is about to open, so a model with many
    // individuals costs nothing while the menu stays closed.
    connect(individuals_, &QMenu::aboutToShow, this, &TasksFilterControl::fill_individuals);
    setObjectName(qid(ids::task_filter));
    setPopupMode(QToolButton::InstantPopup);
    setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    setIcon(style::icon(style::ShellIcon::Filter));
    setAutoRaise(true);
    setFocusPolicy(Qt::StrongFocus);
    setMenu(menu_);
}

void TasksFilterControl::apply(const FilterControlModel& model) {
    const auto label = QString::fromStdString(model.label);
    if (text() != label) {
        setText(label);
        setToolTip(label);
        setAccessibleName(label);
    }
    const auto selection = filter_selection(model);
    if (accessibleDescription() != selection) {
        setAccessibleDescription(selection);
    }
    // Stands before the comparison below, so the pickers are given the model even when it equals
    // the last one.
    dates_->apply(model);
    // An equal model leaves the menu alone, so an open one does not lose its entries under the
    // pointer. model_ is empty before the first call, which therefore always builds the menu.
    if (model_ == model) {
        return;
    }
    // Stored before the rebuild, since rebuild and fill_individuals read model_ and not a
    // parameter.
    model_ = model;
    rebuild();
}

void TasksFilterControl::rebuild() {
    const auto& model = *model_;
    // clear() deletes the menu's own actions but not its submenus, which are its children: each
    // rebuild left the last ones behind, with an action a person, for as long as the screen lived.
    for (auto* submenu : menu_->findChildren<QMenu*>(Qt::FindDirectChildrenOnly)) {
        // individuals_ is spared because it is a member used across rebuilds, with its aboutToShow
        // connection and the entries already made. findChildren returned a list of its own, so
        // deleting children during the loop does not disturb it.
        if (submenu != individuals_) {
            delete submenu;
        }
    }
    // The entry for individuals_ belongs to that submenu, not to menu_, so clear() only takes it
    // out and it can be added again below.
    menu_->clear();
    const auto section = [this](const std::string& title) {
        menu_->addSection(QString::fromStdString(title));
    };
    section(model.status_label);
    for (const auto& choice : model.status_choices) {
        add_toggle(*menu_, choice.label, choice.selected, choice.select,
                   ids::status_filter_button(status_name(choice.value)));
    }
    section(model.kind_label);
    for (const auto& choice : model.kind_choices) {
        add_toggle(*menu_, choice.label, choice.selected, choice.select,
                   ids::kind_filter_button(kind_name(choice.value)));
    }
    section(model.scope_label);
    for (const auto* choice : {&model.everyone, &model.user}) {
        add_toggle(*menu_, choice->label, choice->selected, choice->select,
                   ids::scope_filter_button(choice->id));
    }
    const auto submenu = [&](const std::string& title, bool selected,
                             const std::vector<Scope>& choices, std::string_view identifier) {
        // Without groups there is no entry at all, rather than a submenu that opens empty.
        if (choices.empty()) {
            return;
        }
        auto* sub = menu_->addMenu(QString::fromStdString(title));
        elide_long_entries(*sub);
        sub->setObjectName(qid(identifier));
        sub->menuAction()->setObjectName(qid(identifier));
        // The tick on the parent entry shows that a choice inside is selected without the submenu
        // being opened.
        sub->setIcon(selected ? style::icon(style::ShellIcon::Checkmark) : QIcon());
        for (const auto& choice : choices) {
            add_toggle(*sub, choice.label, choice.selected, choice.select,
                       ids::scope_filter_button(choice.id));
        }
    };
    submenu(model.groups_label, model.groups_selected, model.groups, ids::group_filter_menu);
    // With no individuals the submenu is not added again after clear(), so it vanishes from the
    // menu though the object lives on.
    if (!model.individuals.empty()) {
        individuals_->setTitle(QString::fromStdString(model.individuals_label));
        individuals_->setIcon(model.individuals_selected ? style::icon(style::ShellIcon::Checkmark)
                                                         : QIcon());
        menu_->addMenu(individuals_);
        // An open submenu has already sent aboutToShow and will not send it again, so its entries
        // are brought up to date here.
        if (individuals_->isVisible()) {
            fill_individuals();
        }
    }
    section(model.owner_label);
    for (const auto& choice : model.owner_choices) {
        add_toggle(*menu_, choice.label, choice.selected, choice.select,
                   ids::owner_filter_button(choice.id));
    }
    section(model.sentiment.label);
    for (const auto& choice : model.sentiment.choices) {
        add_toggle(*menu_, choice.label, choice.selected, choice.select,
                   ids::sentiment_filter_button(choice.id));
    }
    section(model.dates.label);
    auto* edit = menu_->addAction(QString::fromStdString(model.dates.label));
    edit->setObjectName(qid(ids::edit_date_filter_button));
    connect(edit, &QAction::triggered, this, [this] {
        // The size has to be settled before the position, which is worked out from it. In a window
        // of 1000 by 700, a sheet of 400 by 300 gets its corner at 300, 200 from the window's own.
        dates_->adjustSize();
        // Centred over the window, as the other sheets are.
        const auto* top = window();
        dates_->move(top->mapToGlobal(top->rect().center()) - dates_->rect().center());
        // If the sheet is open already, show() changes nothing and the next two calls bring it to
        // the front.
        dates_->show();
        dates_->raise();
        dates_->activateWindow();
    });
    // Nothing is connected to this entry: it only states the dates in force.
    auto* summary = menu_->addAction(style::icon(style::ShellIcon::Checkmark),
                                     QString::fromStdString(model.dates.summary));
    summary->setObjectName(qid(ids::date_filter_summary));
    // The entry exists only while the core offers an event to clear the dates. The event is
    // captured by copy, so it does not refer into model_, which apply overwrites.
    if (model.dates.clear) {
        auto* clear = menu_->addAction(QString::fromStdString(model.dates.clear_label));
        clear->setObjectName(qid(ids::clear_date_filter_button));
        connect(clear, &QAction::triggered, this, [this, event = *model.dates.clear] {
            if (auto sent = root_event(event)) {
                updater_(*sent);
            }
        });
    }
}

// Adds an entry whose tick mirrors the core. It takes the menu as a parameter because the main
// menu and both kinds of submenu are filled through it.
void TasksFilterControl::add_toggle(QMenu& menu, const std::string& label, bool selected,
                                    const std::optional<wire::Boxed<model::Event>>& select,
                                    const std::string& identifier) {
    auto* action = menu.addAction(QString());
    set_entry_text(*action, QString::fromStdString(label));
    action->setObjectName(QString::fromStdString(identifier));
    action->setCheckable(true);
    action->setChecked(selected);
    // A choice without an event is shown greyed, still with its tick, so the state stays readable.
    action->setEnabled(select.has_value());
    connect(action, &QAction::triggered, this, [this, action, selected, select] {
        // Qt flips a checkable action before it emits triggered, so the tick is first put back to
        // the core's value. Choosing an unticked entry unticks it again and sends the event; the
        // tick appears when the core answers with a model that has it selected. setChecked does
        // not emit triggered, so this does not call itself.
        action->setChecked(selected);
        if (select) {
            if (auto event = root_event(*select)) {
                updater_(*event);
            }
        }
    });
}

void TasksFilterControl::fill_individuals() {
    // Nothing is done before the first model, or when the entries already show these individuals,
    // so opening the submenu again does not build them again.
    if (!model_ || (individuals_shown_ && *individuals_shown_ == model_->individuals)) {
        return;
    }
    individuals_->clear();
    for (const auto& shared : model_->individuals) {
        const auto& choice = *shared;
        add_toggle(*individuals_, choice.label, choice.selected, choice.select,
                   ids::scope_filter_button(choice.id));
    }
    // Recorded once the entries are in place. Since rebuild leaves this submenu's entries alone,
    // this copy is what tells whether they still match the model.
    individuals_shown_ = model_->individuals;
}

}  // namespace orvella::kit::tasks
