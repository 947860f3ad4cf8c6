// The form's own field widgets: text with its validation message, choice and sentiment.
#pragma once

#include <QButtonGroup>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "app/desktop/OrvellaKit/Components/form_view.hpp"
#include "app/desktop/OrvellaKit/Components/prose_text.hpp"

namespace orvella::kit::form_fields {

class TextField final : public FormFieldWidget {
  public:
    TextField(CoreUpdater& updater, const FormOptions& options,
              view::components::form::FormFieldId id);
    void apply(const view::components::form::FormFieldViewModel& field) override;
    bool full_width() const override { return multiline_; }
    void set_submit(std::function<void()> submit) { editor_->on_submit(std::move(submit)); }

  protected:
    int first_line_height() const override { return editor_->field()->sizeHint().height(); }

  private:
    TextInputEditor* editor_;
    ProseText* error_;
    view::components::form::FormFieldId id_;
    std::function<MultilineSizing(view::components::form::FormFieldId)> sizing_;
    bool multiline_ = false;
};

// The options of a choice or sentiment field as the buttons show them.
struct OptionLook {
    std::string label;
    std::optional<view::icon::AppIcon> icon;
    bool selected = false;
    std::optional<wire::Boxed<model::Event>> select;
};

// A row of toggle buttons, one per option; choosing one sends its select event.
class OptionRow final : public FormFieldWidget {
  public:
    OptionRow(CoreUpdater& updater, QString identifier);
    void apply(const view::components::form::FormFieldViewModel& field) override;

  private:
    void show_options(const std::string& label, const std::vector<OptionLook>& options);

    CoreUpdater& updater_;
    QString identifier_;
    QHBoxLayout* row_;
    std::vector<QToolButton*> buttons_;
    std::vector<std::optional<wire::Boxed<model::Event>>> events_;
};

// A list to pick one of many options from.
class OptionList final : public FormFieldWidget {
  public:
    OptionList(CoreUpdater& updater, QString identifier);
    void apply(const view::components::form::FormFieldViewModel& field) override;

  private:
    CoreUpdater& updater_;
    QComboBox* list_;
    std::vector<std::optional<wire::Boxed<model::Event>>> events_;
};

// A field the form cannot draw itself and was given no editor for: its label.
class LabelOnly final : public FormFieldWidget {
  public:
    LabelOnly();
    void apply(const view::components::form::FormFieldViewModel& field) override;
};

}  // namespace orvella::kit::form_fields
