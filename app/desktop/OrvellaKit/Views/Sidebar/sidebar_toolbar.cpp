/*
 * Builds the toolbar's widgets once and then brings them in line with each sidebar model. apply
 * refreshes the title, the add-contact button and the search field on every call, but rebuilds the
 * filter menu through show_choices only when its labels or choices differ from shown_filter_, the
 * filter kept from the call before. Input leaves through the updater: a menu action sends the
 * event stored with its choice, and search_event wraps the typed text for the search field.
 */
#include "app/desktop/OrvellaKit/Views/Sidebar/sidebar_toolbar.hpp"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

#include "app/desktop/OrvellaKit/Components/command_event.hpp"
#include "app/desktop/OrvellaKit/Components/identifier.hpp"
#include "app/desktop/OrvellaKit/Components/shown_label.hpp"
#include "app/desktop/OrvellaKit/Components/window_toolbar.hpp"
#include "app/desktop/OrvellaKit/Core/event_conversions.hpp"
#include "app/desktop/OrvellaKit/Style/fonts.hpp"
#include "app/desktop/OrvellaKit/Style/icons.hpp"
#include "app/desktop/OrvellaKit/Style/layout.hpp"
#include "app/desktop/OrvellaRegressionIdentifiers/identifier_builders.hpp"
#include "app/desktop/OrvellaRegressionIdentifiers/identifiers.hpp"

namespace orvella::kit::sidebar {

namespace {

using workspace_activity::activity::SidebarContactsEvent;
using LifecycleFilter = models::ContactLifecycleFilterViewModel;

// The segment becomes part of the menu action's object name, so it stays the same whatever label
// the choice shows. The return after the switch covers a value outside the three enumerators.
std::string_view lifecycle_segment(LifecycleFilter value) {
    switch (value) {
        case LifecycleFilter::Active:
            return "active";
        case LifecycleFilter::Inactive:
            return "inactive";
        case LifecycleFilter::All:
            return "all";
    }
    return "all";
}

// The result points into the given vector, so it holds only while that vector lives unchanged;
// null when no choice is selected.
template <class Choice>
const Choice* first_selected_choice(const std::vector<Choice>& choices) {
    for (const auto& choice : choices) {
        if (choice.selected) {
            return &choice;
        }
    }
    return nullptr;
}

app::Event search_event(forms::forms::text::content::TextContent text) {
    return into(SidebarContactsEvent{SidebarContactsEvent::Search{std::move(text)}});
}

}  // namespace

// With the labels "Status" and "Group" and the choices "Active" and "Partner" selected, this gives
// "Status, Active. Group, Partner". With only the group choice selected it gives "Group, Partner",
// and with none an empty string.
std::string filter_selection(const FilterModel& filter) {
    std::vector<std::string> parts;
    if (const auto* lifecycle = first_selected_choice(filter.lifecycle_choices)) {
        parts.push_back(filter.lifecycle_label + ", " + lifecycle->label);
    }
    if (const auto* group = first_selected_choice(filter.group_choices)) {
        parts.push_back(filter.group_label + ", " + group->label);
    }
    std::string joined;
    for (const auto& part : parts) {
        joined += (joined.empty() ? "" : ". ") + part;
    }
    return joined;
}

// The layouts below adopt the widgets made here without a parent. The menu stands in no layout and
// a tool button does not take ownership of its menu, so it gets the toolbar as its parent here.
SidebarToolbar::SidebarToolbar(CoreUpdater& updater, QWidget* parent)
    : QWidget(parent),
      updater_(updater),
      title_(new QLabel),
      add_contact_(
          new ToolbarCommandButton(updater, qid(identifiers::sidebar::add_contact_button))),
      filter_(new QToolButton),
      filter_menu_(new QMenu(this)),
      search_(
          new TextInputEditor(updater, qid(identifiers::sidebar::contacts_search), &search_event)) {
    title_->setFont(style::headline(title_->font()));
    add_contact_->setToolButtonStyle(Qt::ToolButtonIconOnly);
    add_contact_->setAutoRaise(true);
    follow_window_label_style(*add_contact_);
    filter_->setObjectName(qid(identifiers::sidebar::contacts_filter));
    filter_->setIcon(style::icon(style::ShellIcon::Filter));
    filter_->setAutoRaise(true);
    filter_->setPopupMode(QToolButton::InstantPopup);
    filter_->setMenu(filter_menu_);
    follow_window_label_style(*filter_);
    mark_toolbar_row(*this);
    search_->hide_caption();
    // The clear button exists only on a QLineEdit; a field of another type is left as it is.
    if (auto* line = qobject_cast<QLineEdit*>(search_->field())) {
        line->setClearButtonEnabled(true);
    }
    auto* heading = new QHBoxLayout;
    heading->setContentsMargins(0, 0, 0, 0);
    heading->setSpacing(0);
    heading->addWidget(title_, 1);
    // However narrow the sidebar, the title stands clear of the commands.
    heading->addSpacing(style::spacing::label);
    heading->addWidget(add_contact_);
    heading->addWidget(filter_);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(style::spacing::form, style::spacing::label, style::spacing::label,
                               style::spacing::label);
    column->setSpacing(style::spacing::tight);
    column->addLayout(heading);
    column->addWidget(search_);
}

// Clearing the menu deletes the actions it made earlier, and their connections go with them, so a
// rebuild leaves no old choice behind that could still send.
void SidebarToolbar::show_choices(const FilterModel& filter) {
    filter_menu_->clear();
    const auto add = [this](const std::string& label, bool selected, const std::string& identifier,
                            const wire::Boxed<model::Event>& select) {
        auto* action = filter_menu_->addAction(QString::fromStdString(label));
        action->setObjectName(QString::fromStdString(identifier));
        action->setCheckable(true);
        action->setChecked(selected);
        // Qt has toggled the check mark by the time triggered arrives, so the handler sets it
        // back; setChecked does not emit triggered, so this cannot loop. The flag and the event
        // are captured by value because the handler runs long after the filter passed in may be
        // gone.
        connect(action, &QAction::triggered, this, [this, action, selected, select] {
            // The check mark stays the core's until its next view model.
            action->setChecked(selected);
            if (auto event = root_event(select)) {
                updater_(*event);
            }
        });
    };
    filter_menu_->addSection(QString::fromStdString(filter.lifecycle_label));
    for (const auto& choice : filter.lifecycle_choices) {
        add(choice.label, choice.selected,
            identifiers::sidebar::lifecycle_filter(lifecycle_segment(choice.value)), choice.select);
    }
    filter_menu_->addSection(QString::fromStdString(filter.group_label));
    for (const auto& choice : filter.group_choices) {
        // The choice that carries no group takes "all" as its identifier segment.
        add(choice.label, choice.selected,
            identifiers::sidebar::group_filter(
                choice.group ? documents::people::group::to_string(*choice.group) : "all"),
            choice.select);
    }
}

void SidebarToolbar::apply(const SidebarModel& model) {
    show_label(*title_, model.title);
    if (model.add_contact) {
        add_contact_->apply(*model.add_contact);
    }
    // isHidden tells whether the button itself was hidden, while isVisible would also be false as
    // long as the window is not shown. Both sides equal means a mismatch: hidden although there is
    // a command, or showing without one.
    if (add_contact_->isHidden() == model.add_contact.has_value()) {
        add_contact_->setVisible(model.add_contact.has_value());
    }
    const auto& filter = model.contact_filter;
    // The search model is left out of this comparison, so a change of the search alone does not
    // clear and refill a menu that may be open.
    if (!shown_filter_ || shown_filter_->label != filter.label ||
        shown_filter_->lifecycle_label != filter.lifecycle_label ||
        shown_filter_->group_label != filter.group_label ||
        shown_filter_->lifecycle_choices != filter.lifecycle_choices ||
        shown_filter_->group_choices != filter.group_choices) {
        const auto label = QString::fromStdString(filter.label);
        filter_->setText(label);
        filter_->setToolTip(label);
        filter_->setAccessibleName(label);
        filter_->setAccessibleDescription(QString::fromStdString(filter_selection(filter)));
        show_choices(filter);
    }
    // The field's prompt is its label.
    auto search = filter.search;
    // The constructor hides the field's caption, so without this its label would not be seen. The
    // change is made on a copy; shown_filter_ keeps the filter as the model gave it.
    if (!search.placeholder) {
        search.placeholder = search.label;
    }
    search_->apply(search);
    shown_filter_ = filter;
}

}  // namespace orvella::kit::sidebar
