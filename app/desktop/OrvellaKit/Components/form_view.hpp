// A form drawn from a form view model: its sections (heading, help, fields) and each field by
// kind: text fields with their validation message, choices as a row of segments (few) or a pop-up
// menu (many), sentiments as buttons, dates as the date picker, recurrences as a menu of their
// options with the summary under it, avatars as the avatar editor. The labels stand in a
// right-aligned column beside their controls while the form is wide enough for that column and a
// 256-wide control, above them otherwise; a multi-line text and an avatar always have their label
// above. Fields are kept by their id across renders, so typing, focus and the caret survive. A
// recurrence field's editor comes from the factory the form is given, since it lives elsewhere.
// While the form's submit command is refused, the command's tooltip names what the form still
// lacks from the start, and a line under the fields names it too once the person has changed a
// field of the form or pressed the refused command (Return in a field, or the button itself), as
// desktop forms do: a form nobody has touched is not marked wrong.
#pragma once

#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/core/commands/avatar.hpp"
#include "app/core/view/components/form/form.hpp"
#include "app/core/workspace_activity/workflows/action/action_form_event.hpp"
#include "app/desktop/OrvellaKit/Components/avatar_editor_view.hpp"
#include "app/desktop/OrvellaKit/Components/command_button.hpp"
#include "app/desktop/OrvellaKit/Components/form_changes.hpp"
#include "app/desktop/OrvellaKit/Components/form_field_widget.hpp"
#include "app/desktop/OrvellaKit/Components/keyed_list.hpp"
#include "app/desktop/OrvellaKit/Components/missing_fields.hpp"
#include "app/desktop/OrvellaKit/Components/text_input_editor.hpp"

namespace orvella::kit {

// An edit of an avatar field: the chosen image, or none to remove the picture.
struct AvatarFormEdit {
    std::optional<commands::avatar::AvatarContent> select;
};

struct FormOptions {
    // The event that carries a text field's new text.
    std::function<app::Event(view::components::form::FormFieldId,
                             forms::forms::text::content::TextContent)>
        text_edit;
    // The accessibility identifier of each field's control.
    std::function<QString(view::components::form::FormFieldId)> identifier;
    // The height rule of each multi-line text field; absent, every one is bounded, at least 120
    // high.
    std::function<MultilineSizing(view::components::form::FormFieldId)> multiline_sizing;
    // What Return in a text field sends; nothing when absent.
    std::optional<view::components::command::Command> submit;
    // The event that carries a custom date typed or picked in a date field, written "yyyy-MM-dd".
    std::function<app::Event(view::components::form::FormFieldId, std::string)> date_edit;
    // The event that carries an avatar field's new picture or its removal; sent at once.
    std::function<app::Event(view::components::form::FormFieldId, AvatarFormEdit)> avatar_edit;
    // The identifiers of an avatar field's parts; needed by forms that can hold one.
    std::function<AvatarEditorIdentifiers(view::components::form::FormFieldId)> avatar_identifiers;
    // The event that carries an edit of a recurrence field's section: the recurrence editor's
    // typed interval. Without it a recurrence field shows no editor.
    std::function<app::Event(view::components::form::FormFieldId,
                             workspace_activity::workflows::action::RecurrenceSectionEvent)>
        recurrence_edit;
    // A field the form draws otherwise (a recurrence with its editor); null for the form's own.
    std::function<FormFieldWidget*(const view::components::form::FormFieldViewModel&, CoreUpdater&)>
        other_field;
};

class FormView final : public QWidget {
  public:
    FormView(CoreUpdater& updater, FormOptions options, QWidget* parent = nullptr);
    void apply(const view::components::form::FormViewModel& model);
    // Replaces what Return in a text field sends; the form's command, whose refusal it explains.
    void set_submit(std::optional<view::components::command::Command> submit);
    // The labels of the fields the form still lacks, as one line; empty when none is missing.
    const QString& missing() const { return missing_; }
    // The person pressed the form's command while it was refused: the line shows from now on.
    void reveal_missing();
    // True once the person changed a field or pressed the refused command: a line that names what
    // the form lacks shows from then on, this form's own or one a view keeps elsewhere.
    bool missing_revealed() const { return revealed_; }
    // The form is shown for a new workflow: untouched again, whatever the last one saw.
    void start_afresh();
    // True while the labels stand beside their controls.
    bool labels_beside() const { return labels_beside_; }

    class Section;

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    // Puts every field's label beside or above its control for the form's width.
    void arrange();
    // The missing fields' line, shown while the command is refused, something is missing and the
    // person has changed a field or pressed the command.
    void show_missing();

    CoreUpdater& updater_;
    std::shared_ptr<FormOptions> options_;
    QVBoxLayout* layout_;
    KeyedList<std::size_t, Section> sections_;
    MissingFieldsLine* missing_line_;
    QString missing_;
    FormChanges changes_;
    // Every field the form can lack, whose line a form with a command keeps room for.
    QString missable_;
    bool refused_ = false;
    bool revealed_ = false;
    bool labels_beside_ = true;
};

// The id of a field, whatever its kind.
view::components::form::FormFieldId form_field_id(
    const view::components::form::FormFieldViewModel& field);

// The key that keeps a field's widget: its id and its kind (a choice's cardinality included).
using FormFieldKey = std::pair<std::uint32_t, std::size_t>;
FormFieldKey form_field_key(const view::components::form::FormFieldViewModel& field);

class FormView::Section final : public QWidget {
  public:
    Section(FormView& form, CoreUpdater& updater, std::shared_ptr<FormOptions> options);
    // `follows`: a section stands above this one. A section of its own heading or help stands
    // apart from it; one without either goes on at the spacing of the fields.
    void apply(const view::components::form::FormSectionViewModel& section, bool follows);
    template <class Visit>
    void for_each_field(Visit visit) const {
        fields_.for_each(visit);
    }

  private:
    FormFieldWidget* make_field(const view::components::form::FormFieldViewModel& field);

    FormView& form_;
    CoreUpdater& updater_;
    std::shared_ptr<FormOptions> options_;
    QLabel* heading_;
    QLabel* help_;
    QVBoxLayout* fields_layout_;
    KeyedList<FormFieldKey, FormFieldWidget> fields_;
};

}  // namespace orvella::kit
