// A journal task's entry. While it is written, or edited again, the journal entry form: its
// fields by the journal's identifiers, the observations and comments sent as live text of the
// form's attachment, the next action's name and custom date as edits of the entry, every other
// choice sending the core's own event; the form is made anew for another entry, so one entry's
// typing never shows in another's fields. Once completed, the recorded observations, reaction and
// comments as selectable text.
#pragma once

#include <QLabel>
#include <QStackedWidget>
#include <QWidget>
#include <optional>
#include <string>

#include "app/desktop/OrvellaKit/Components/form_view.hpp"
#include "app/desktop/OrvellaKit/Components/long_words.hpp"
#include "app/desktop/OrvellaKit/Views/Tasks/tasks_models.hpp"

namespace orvella::kit::tasks {

// The journal form's options: identifiers, sizing and the events of its texts and custom date.
// An observations or comments edit without an attachment goes to no live form the core holds:
// it is sent with attachment 0, which the core ignores.
FormOptions journal_entry_form_options(std::string entry_id,
                                       std::optional<std::uint64_t> attachment);

// The identifier of a journal form's field; an unknown field is taken for the observations.
QString journal_field_identifier(view::components::form::FormFieldId field);

class CompletedEntryView final : public QWidget {
  public:
    explicit CompletedEntryView(QWidget* parent = nullptr);
    void apply(const CompletedEntryModel& model);

  private:
    QLabel* observations_label_;
    LongWordsLabel* observations_;
    QWidget* sentiment_;
    QLabel* sentiment_label_;
    QWidget* sentiment_value_;
    QLabel* sentiment_symbol_;
    QLabel* sentiment_text_;
    QLabel* comments_label_;
    LongWordsLabel* comments_;
};

class JournalEntryDetailsView final : public QWidget {
  public:
    explicit JournalEntryDetailsView(CoreUpdater& updater, QWidget* parent = nullptr);
    void apply(const EntryDetailsModel& model);
    FormView* form() const { return form_; }

  private:
    CoreUpdater& updater_;
    QStackedWidget* pages_;
    FormView* form_ = nullptr;
    CompletedEntryView* completed_;
    // The entry and attachment the form was made for.
    std::optional<std::pair<std::string, std::optional<std::uint64_t>>> form_for_;
};

}  // namespace orvella::kit::tasks
