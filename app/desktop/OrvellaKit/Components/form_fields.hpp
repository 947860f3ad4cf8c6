// The form's own field widgets: text with its validation message, choice, sentiment, date,
// recurrence and avatar.
#pragma once

#include <QLabel>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "app/desktop/OrvellaKit/Components/date_picker_view.hpp"
#include "app/desktop/OrvellaKit/Components/form_view.hpp"
#include "app/desktop/OrvellaKit/Components/picker_choice_view.hpp"
#include "app/desktop/OrvellaKit/Components/prose_text.hpp"
#include "app/desktop/OrvellaKit/Components/recurrence_editor_view.hpp"
#include "app/desktop/OrvellaKit/Components/segmented_choice_view.hpp"
#include "app/desktop/OrvellaKit/Components/sentiment_picker.hpp"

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

// A sentiment: the sentiment picker, its label drawn by the form.
class SentimentField final : public FormFieldWidget {
  public:
    SentimentField(CoreUpdater& updater, const QString& identifier);
    void apply(const view::components::form::FormFieldViewModel& field) override;

  protected:
    int first_line_height() const override { return picker_->heightForWidth(picker_->width()); }

  private:
    SentimentPicker* picker_;
};

// A choice: a row of segments for few options, a pop-up menu for many.
class ChoiceField final : public FormFieldWidget {
  public:
    ChoiceField(CoreUpdater& updater, const QString& identifier,
                view::components::form::FormChoiceCardinality cardinality);
    void apply(const view::components::form::FormFieldViewModel& field) override;

  protected:
    // The segments' row or the menu, without the room the control keeps below it.
    int first_line_height() const override {
        return segments_ != nullptr ? segments_->first_line_height()
                                    : menu_->menu()->sizeHint().height();
    }

  private:
    SegmentedChoiceView* segments_ = nullptr;
    PickerChoiceView* menu_ = nullptr;
};

// A date: the date picker showing the current choice; a custom date goes out as the form's date
// edit.
class DateField final : public FormFieldWidget {
  public:
    DateField(CoreUpdater& updater, const FormOptions& options,
              view::components::form::FormFieldId id);
    void apply(const view::components::form::FormFieldViewModel& field) override;

  protected:
    int first_line_height() const override { return picker_->button()->sizeHint().height(); }

  private:
    DatePickerView* picker_;
};

// A recurrence: the menu of its options, the open expression workflow's editor (when the form can
// send its interval), cancel and submit, and the summary of when it starts and ends.
class RecurrenceField final : public FormFieldWidget {
  public:
    RecurrenceField(CoreUpdater& updater, const FormOptions& options,
                    view::components::form::FormFieldId id);
    void apply(const view::components::form::FormFieldViewModel& field) override;

  protected:
    int first_line_height() const override { return menu_->menu()->sizeHint().height(); }

  private:
    RecurrenceField(CoreUpdater& updater, const QString& identifier);

    PickerChoiceView* menu_;
    RecurrenceEditorView* editor_ = nullptr;
    QWidget* buttons_;
    CommandButton* cancel_;
    CommandButton* submit_;
    QLabel* summary_;
};

// An avatar: the avatar editor, its edits sent at once as the form's avatar edits.
class AvatarField final : public FormFieldWidget {
  public:
    AvatarField(CoreUpdater& updater, const FormOptions& options,
                view::components::form::FormFieldId id);
    void apply(const view::components::form::FormFieldViewModel& field) override;
    bool full_width() const override { return true; }

  private:
    AvatarEditorView* editor_;
};

}  // namespace orvella::kit::form_fields
