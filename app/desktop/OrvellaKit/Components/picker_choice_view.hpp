// A choice of many options as a pop-up menu. Choosing an entry sends that option's event and
// nothing more: the menu shows the entry the latest view model marks selected (none when none
// is), so a choice appears only once the core has made it. Entries of options that cannot be
// chosen are disabled; with no option to choose the whole menu is. Each entry carries the menu's
// identifier, ".", and the option's identifier in the entry role below.
#pragma once

#include <QLabel>
#include <QWidget>
#include <vector>

#include "app/desktop/OrvellaKit/Components/choice_option.hpp"
#include "app/desktop/OrvellaKit/Components/eliding_combo_box.hpp"
#include "app/desktop/OrvellaKit/Core/core_updater.hpp"

namespace orvella::kit {

class PickerChoiceView final : public QWidget {
  public:
    // The item data role holding an entry's accessibility identifier.
    static constexpr int entry_identifier_role = Qt::UserRole + 1;

    PickerChoiceView(CoreUpdater& updater, QString identifier, bool shows_label,
                     QWidget* parent = nullptr);
    void apply(const std::string& label, std::vector<ChoiceOption> options);
    ElidingComboBox* menu() const { return menu_; }

  private:
    void choose(int position);
    void show_selection();

    CoreUpdater& updater_;
    QString identifier_;
    QLabel* label_;
    ElidingComboBox* menu_;
    std::vector<ChoiceOption> options_;
};

}  // namespace orvella::kit
