// Fields under labels of their own, in the headline font: beside their fields in a grid (the
// labels right-aligned in a column of at least a given width) while the width holds a label and a
// 256-wide field, above their fields otherwise. The switch follows the width the window gives, with
// no breakpoint of its own.
#pragma once

#include <QGridLayout>
#include <QLabel>
#include <QWidget>
#include <string>
#include <vector>

namespace orvella::kit {

class LabelledFields final : public QWidget {
  public:
    explicit LabelledFields(int minimum_label_width = 0, QWidget* parent = nullptr);

    // Adds a row for the field; its label is set by `apply_row`.
    void add_row(QWidget* field);
    // The row's label text and whether the row is shown.
    void apply_row(std::size_t row, const std::string& label, bool shown = true);
    // True while the labels stand beside their fields.
    bool side_by_side() const { return side_by_side_; }

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    struct Row {
        QLabel* label;
        QWidget* field;
        // The field's height alone, which the label beside it is centred on.
        int line_height;
    };
    // The width the side-by-side layout needs.
    int side_by_side_width() const;
    void arrange(bool side_by_side);

    int minimum_label_width_;
    QGridLayout* grid_;
    std::vector<Row> rows_;
    bool side_by_side_ = true;
};

}  // namespace orvella::kit
