/*
 * Mirrors a list of options in a labelled combo box. apply stores the options, rebuilds the
 * entries only when their labels differ, then updates each entry's state and the selection. A pick
 * by the person goes to choose, which first restores the menu and then hands the option's event to
 * the updater; the new selection arrives with a later apply. The stored options and the menu's
 * entries run in parallel, so a position in one is the same position in the other.
 */
#include "app/desktop/OrvellaKit/Components/picker_choice_view.hpp"

#include <QStandardItemModel>
#include <QVBoxLayout>

#include "app/desktop/OrvellaKit/Components/command_event.hpp"
#include "app/desktop/OrvellaKit/Style/fonts.hpp"
#include "app/desktop/OrvellaKit/Style/layout.hpp"

namespace orvella::kit {

PickerChoiceView::PickerChoiceView(CoreUpdater& updater, QString identifier, bool shows_label,
                                   QWidget* parent)
    : QWidget(parent),
      updater_(updater),
      identifier_(std::move(identifier)),
      label_(new QLabel),
      menu_(new ElidingComboBox) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(style::spacing::label);
    label_->setFont(style::headline(label_->font()));
    label_->setVisible(shows_label);
    label_->setBuddy(menu_);
    menu_->setObjectName(identifier_);
    layout->addWidget(label_);
    layout->addWidget(menu_);
    // Focus given to this widget lands on the menu.
    setFocusProxy(menu_);
    // activated comes from the person's picks only, not from setCurrentIndex, so showing the
    // core's selection never sends an event.
    connect(menu_, &QComboBox::activated, this, [this](int position) { choose(position); });
}

void PickerChoiceView::apply(const std::string& label, std::vector<ChoiceOption> options) {
    const auto caption = QString::fromStdString(label);
    if (label_->text() != caption) {
        label_->setText(caption);
        menu_->setAccessibleName(caption);
    }
    options_ = std::move(options);
    const QSignalBlocker block(menu_);
    // The count is compared first, so the loop indexes both lists within range. Old labels A, B
    // against new A, C stop at index 1 and cause a rebuild.
    bool same = menu_->count() == static_cast<int>(options_.size());
    for (int index = 0; same && index < menu_->count(); ++index) {
        same =
            menu_->itemText(index).toStdString() == options_[static_cast<std::size_t>(index)].label;
    }
    if (!same) {
        menu_->clear();
        for (const auto& option : options_) {
            menu_->addItem(QString::fromStdString(option.label));
        }
    }
    // Enabling single entries needs access to the items, so this relies on the menu keeping a
    // QStandardItemModel, which is QComboBox's default.
    auto* items = qobject_cast<QStandardItemModel*>(menu_->model());
    for (std::size_t index = 0; index < options_.size(); ++index) {
        const auto& option = options_[index];
        auto* item = items->item(static_cast<int>(index));
        item->setEnabled(option.enabled);
        const auto entry =
            identifier_ + QLatin1Char('.') + QString::fromStdString(option.identifier);
        if (item->data(entry_identifier_role).toString() != entry) {
            item->setData(entry, entry_identifier_role);
        }
        item->setToolTip(option.help ? QString::fromStdString(*option.help) : QString());
    }
    menu_->setEnabled(any_enabled(options_));
    // Filling an emptied combo box makes its first entry current, so the selection is set only
    // once the entries stand.
    show_selection();
    menu_->set_caption(caption);
}

void PickerChoiceView::show_selection() {
    const auto selected = selected_position(options_);
    // Position -1 leaves the menu with no current entry.
    const int position = selected ? static_cast<int>(*selected) : -1;
    if (menu_->currentIndex() != position) {
        const QSignalBlocker block(menu_);
        menu_->setCurrentIndex(position);
    }
}

void PickerChoiceView::choose(int position) {
    // The core decides what is selected: the menu goes back to its choice until it answers.
    show_selection();
    if (position < 0 || static_cast<std::size_t>(position) >= options_.size()) {
        return;
    }
    const auto& option = options_[static_cast<std::size_t>(position)];
    if (!option.enabled || !option.select) {
        return;
    }
    if (auto event = root_event(*option.select)) {
        // Nothing reads `option` after this call: it refers into options_, which a new apply
        // replaces.
        updater_(*event);
    }
}

}  // namespace orvella::kit
