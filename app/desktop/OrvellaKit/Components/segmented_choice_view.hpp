// A choice of few options as a row of segments, the selected one tinted with its option's colour
// role; when the row is wider than the room it has, the same options as a pop-up menu. A click
// (or Space on the focused segment) sends the option's event once; the segment shown selected is
// always the one the latest view model marks selected. A segment whose option cannot be chosen is
// disabled; Left and Right move the focus between the segments that can be. Segments carry the
// control's identifier, ".", and their option's identifier, and their option's help as tool tip.
#pragma once

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QWidget>
#include <vector>

#include "app/desktop/OrvellaKit/Components/choice_option.hpp"
#include "app/desktop/OrvellaKit/Components/picker_choice_view.hpp"
#include "app/desktop/OrvellaKit/Core/core_updater.hpp"

namespace orvella::kit {

class SegmentedChoiceView final : public QWidget {
  public:
    SegmentedChoiceView(CoreUpdater& updater, QString identifier, bool shows_label,
                        QWidget* parent = nullptr);
    void apply(const std::string& label, std::vector<ChoiceOption> options);
    // True while the options show as a menu, the row not fitting.
    bool shows_menu() const { return showing_menu_; }
    // The height of the row of segments, or of the menu in its place: the control's first line.
    int first_line_height() const;
    QSize minimumSizeHint() const override;

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void choose(std::size_t position);
    void show_segments();
    void fit();
    // Moves the focus `step` segments on, skipping disabled ones; false at either end.
    bool move_focus(QToolButton* from, int step);

    CoreUpdater& updater_;
    QString identifier_;
    QLabel* label_;
    QWidget* row_;
    QHBoxLayout* row_layout_;
    PickerChoiceView* menu_;
    std::vector<QToolButton*> segments_;
    std::vector<ChoiceOption> options_;
    bool showing_menu_ = false;
};

}  // namespace orvella::kit
