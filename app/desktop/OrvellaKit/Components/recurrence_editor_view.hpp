// The custom recurrence editor inside a recurrence field: each group of choices beside its heading,
// the headings in a column of their own, several-at-once groups as a grid of cells (seven to a
// row, months four) and single groups as a menu, with the interval row (caption, field, unit)
// after the frequency. Beside rather than under their headings, the groups keep the form short
// enough for its window. Every choice sends the
// event the core gave it; the only text the shell builds is the typed interval, which goes out
// through the caller's function as a live text edit. Identifiers: the base, ".", the group's key
// ("frequency", "weekdays", "months", "mode", "ordinal", "day_kind", "month_days"), ".", the
// choice's id; the interval field is the base followed by ".interval".
#pragma once

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "app/core/view/authenticated/active/ready/workspace_activity/active/recurrence/editor.hpp"
#include "app/desktop/OrvellaKit/Components/keyed_list.hpp"
#include "app/desktop/OrvellaKit/Components/picker_choice_view.hpp"
#include "app/desktop/OrvellaKit/Components/text_input_editor.hpp"

namespace orvella::kit {

namespace recurrence_model =
    view::authenticated::active::ready::workspace_activity::active::recurrence;

// The fixed key of a group in identifiers.
QString recurrence_group_key(recurrence_model::RecurrenceEditorGroupKind kind);

class RecurrenceEditorGroupView final : public QWidget {
  public:
    RecurrenceEditorGroupView(CoreUpdater& updater, QString identifier, bool multiple,
                              recurrence_model::RecurrenceEditorGroupKind kind);
    void apply(const recurrence_model::RecurrenceEditorGroupViewModel& group);
    // The heading's own width, and the width of the column the headings share.
    int heading_width() const;
    void set_heading_column(int width);

  private:
    void apply_cells(const std::vector<recurrence_model::RecurrenceEditorChoiceViewModel>& choices);

    CoreUpdater& updater_;
    QString identifier_;
    int columns_;
    QLabel* heading_;
    QGridLayout* grid_ = nullptr;
    std::vector<QPushButton*> cells_;
    std::vector<recurrence_model::RecurrenceEditorChoiceViewModel> choices_;
    PickerChoiceView* menu_ = nullptr;
};

class RecurrenceEditorView final : public QWidget {
  public:
    using IntervalEdit = std::function<app::Event(std::string)>;

    RecurrenceEditorView(CoreUpdater& updater, QString identifier, IntervalEdit edit_interval,
                         QWidget* parent = nullptr);
    void apply(const recurrence_model::RecurrenceEditorViewModel& editor);

  private:
    CoreUpdater& updater_;
    QString identifier_;
    QVBoxLayout* layout_;
    // The frequency group with the interval row under it, then every other group.
    QVBoxLayout* head_;
    KeyedList<std::pair<std::uint32_t, bool>, RecurrenceEditorGroupView> frequency_;
    KeyedList<std::pair<std::uint32_t, bool>, RecurrenceEditorGroupView> groups_;
    QWidget* interval_row_;
    QLabel* interval_caption_;
    TextInputEditor* interval_;
    QLabel* unit_;
};

}  // namespace orvella::kit
