// One field of a form, applied in place: its label, in the label style, and its control. The form
// arranges every field alike: the label right-aligned in a column beside the control while the form
// is wide enough, above it otherwise; a field that needs the whole width (a multi-line text) always
// has its label above.
#pragma once

#include <QGridLayout>
#include <QLabel>
#include <QWidget>
#include <optional>
#include <string>
#include <utility>

#include "app/core/view/components/form/form.hpp"

namespace orvella::kit {

class FormFieldWidget : public QWidget {
  public:
    FormFieldWidget();
    virtual void apply(const view::components::form::FormFieldViewModel& field) = 0;
    // Whether the field takes the whole width, its label above it.
    virtual bool full_width() const { return false; }

    // Beside: the label in a column `label_width` wide; otherwise above the control.
    void arrange(bool beside, int label_width);
    // The width the label asks for.
    int label_width() const;

  protected:
    // The control the label names; called once, by the constructor of the field.
    void set_control(QWidget* control);
    void show_label(const std::string& label);
    // The height of the control's first line, which a label beside it is centred on.
    virtual int first_line_height() const;

  private:
    QLabel* label_;
    QWidget* control_ = nullptr;
    QGridLayout* grid_;
    // As last arranged: beside or not, and the label column's width.
    std::optional<std::pair<bool, int>> arranged_;
};

}  // namespace orvella::kit
