// The two account workflows that ask for passphrases, locking and changing the passphrase: a form
// of masked fields under labels of their own (Return submits while the core enables it), then a
// progress message, or a failure with dismiss and retry. The workflows differ only in their fields,
// identifiers and events; each adapts its view model to this shape.
#pragma once

#include <QLabel>
#include <QStackedWidget>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "app/desktop/OrvellaKit/Components/labelled_fields.hpp"
#include "app/desktop/OrvellaKit/Components/screen_frame.hpp"
#include "app/desktop/OrvellaKit/Components/text_input_editor.hpp"
#include "app/desktop/OrvellaKit/Components/waiting_layout.hpp"

namespace orvella::kit::account {

// One field of the form: its identifier and the event that carries its new text.
struct PassphraseField {
    QString identifier;
    TextInputEditor::EventMaker make_event;
};

struct PassphraseWorkflowIdentifiers {
    QString root;
    QString submit;
    QString dismiss;
    QString retry;
};

// Where the two workflows differ in their frame: locking stands in a column of its own without
// the brand.
struct PassphraseWorkflowLook {
    bool shows_brand = true;
};

struct PassphraseFormContent {
    std::string message;
    // One per field, in the fields' order; an absent one hides its field.
    std::vector<std::optional<view::components::text::TextInputViewModel>> inputs;
    std::optional<std::string> error;
    view::components::command::Command submit;
};

struct PassphraseWorkflowContent {
    std::string heading;
    // Exactly one of the three stages: the form, a progress message or a failure message.
    std::optional<PassphraseFormContent> form;
    std::optional<std::string> progress;
    std::optional<std::string> failure;
    std::optional<view::components::command::Command> retry;
    std::optional<view::components::command::Command> dismiss;
};

// The large warning symbol above a failure's message; decoration, so nothing reads it out.
QLabel* failure_symbol();
// The large mark of a finished workflow, in the positive colour of `palette`; decoration too.
QLabel* finished_symbol(const QPalette& palette);

class PassphraseWorkflowView final : public ScreenFrame {
  public:
    PassphraseWorkflowView(CoreUpdater& updater, PassphraseWorkflowIdentifiers identifiers,
                           std::vector<PassphraseField> fields, PassphraseWorkflowLook look,
                           QWidget* parent = nullptr);
    void apply(const PassphraseWorkflowContent& content);
    // The work succeeded: its finished mark in place of the wait, until the next content.
    void show_finished();

  private:
    // In the secondary colour, above the fields.
    ProseText* message_;
    LabelledFields* fields_;
    std::vector<TextInputEditor*> inputs_;
    ProseText* error_;
    WaitingLayout* progress_;
    QLabel* finished_;
    QLabel* failure_symbol_;
    ProseText* failure_;
    CommandButton* dismiss_;
    CommandButton* retry_;
    CommandButton* submit_;
};

}  // namespace orvella::kit::account
